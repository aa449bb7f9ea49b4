/*
 * Gives a table cell the screen's width, a fixed height and a background, and turns off its
 * selection highlight.
 */
#include "ui/ScreenWideCell.h"

#include "kit/ui/Screen.h"

ScreenWideCell::ScreenWideCell(const char* reuseIdentifier, double height, kit::Color background)
    : kit::TableViewCell(reuseIdentifier, {0, 0, kit::Screen::main().width(), height}) {
    setBackgroundColor(background);
    setSelectionStyle(SelectionStyle::None);
}
