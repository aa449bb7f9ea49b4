#pragma once

#include <compare>

namespace kit {

// A row (table) or item (collection) within a section.
struct IndexPath {
    int section = 0;
    int row = 0;

    int item() const { return row; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace kit
