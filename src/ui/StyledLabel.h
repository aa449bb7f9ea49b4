#pragma once

#include "kit/ui/Color.h"
#include "kit/ui/Font.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Label.h"

#include <memory>
#include <string>

// A label in the given font and colour, as screens and cells make most of their texts.
std::shared_ptr<kit::Label> styledLabel(kit::Rect frame, kit::Font font, kit::Color color, std::string text = {});
