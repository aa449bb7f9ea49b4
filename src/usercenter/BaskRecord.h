#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Geometry.h"

#include <string>
#include <vector>

// Reading a bask post and placing its parts on the detail page, without any view.
namespace BaskRecord {

// The photo addresses of `bask_img` in order: none when it is not an array; elements that are
// not text, or are empty, are skipped.
std::vector<std::string> photosOf(const kit::Json& record);

// The detail page's photo `index` (from 0) under a text of fitted height `textHeight`, on a
// screen `screenWidth` wide: squares of the page's width less 10, 10 points apart.
kit::Rect photoFrame(int index, double textHeight, double screenWidth);

// The detail page's scrolling height: room for the text and every photo with a margin, never
// less than the screen's height less 73, and never short of the last photo's bottom.
double contentHeight(double textHeight, int photoCount, kit::Size screen);

}  // namespace BaskRecord
