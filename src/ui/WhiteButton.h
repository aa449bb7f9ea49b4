#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Color.h"

#include <memory>
#include <string>

// The white, round-cornered button with a bold coloured title that headers, cards and result
// blocks use for a secondary action (计算公式, 查看TA的号码, 确定).
std::shared_ptr<kit::Button> makeWhiteButton(kit::Rect frame, std::string title, kit::Color titleColor,
                                             double fontSize);
