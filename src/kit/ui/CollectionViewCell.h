#pragma once

#include <memory>
#include <string>

#include "kit/ui/ListCell.h"

namespace kit {

// One item of a collection view. Created through a factory given the item's frame, so a cell
// can lay itself out for its size once.
class CollectionViewCell : public ListCell {
public:
    CollectionViewCell(std::string reuseIdentifier, Rect frame) : ListCell(std::move(reuseIdentifier), frame) {}

    std::string_view kind() const override { return "CollectionViewCell"; }
};

}  // namespace kit
