#pragma once

#include "kit/ui/Geometry.h"
#include "kit/ui/IndexPath.h"

namespace kit {

// Where a list places one of its pieces, in content coordinates.
struct LayoutAttributes {
    enum class Kind { Cell, Header, Footer };
    Kind kind = Kind::Cell;
    IndexPath indexPath;  // for headers and footers only the section counts
    Rect frame;
};

}  // namespace kit
