#pragma once

#include <cairo.h>

#include "kit/ui/Geometry.h"

namespace kit {

class ActivityIndicator;
class PageControl;
class Picker;
class TabBarButton;
class TableViewCell;

// Draws the small platform controls that have a look of their own: tab items with their
// badges, page dots, the busy spinner, the picker's columns and a table row's accessory.
class IndicatorPainter {
public:
    static void paintTabItem(cairo_t* cr, const TabBarButton& item, Rect box);
    static void paintPageDots(cairo_t* cr, const PageControl& dots, Rect box);
    static void paintSpinner(cairo_t* cr, const ActivityIndicator& spinner, Rect box);
    static void paintPicker(cairo_t* cr, const Picker& picker, Rect box);
    // The disclosure arrow or check mark at the row's right edge.
    static void paintAccessory(cairo_t* cr, const TableViewCell& cell, Rect box);
};

}  // namespace kit
