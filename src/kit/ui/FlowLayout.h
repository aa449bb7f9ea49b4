#pragma once

#include "kit/ui/Geometry.h"

namespace kit {

// The defaults of a collection view's flow layout: items fill lines from left to right, as many
// as fit the width between the section insets with at least the item spacing between them;
// lines follow each other with the line spacing. The delegate may override each per section or
// item.
struct FlowLayout {
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    double headerHeight = 0;
    double footerHeight = 0;
};

}  // namespace kit
