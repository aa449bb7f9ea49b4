#pragma once

#include <string_view>

#include "kit/ui/Window.h"

// Whether `text` is painted where a person sees it in `window`: inside a label seen on screen, in
// the part of its laid-out text (as painters show it, cut or not) that lies in the label's seen
// part. A label's own text may hold more than its layout shows.
bool textOnScreen(kit::Window& window, std::string_view text);
