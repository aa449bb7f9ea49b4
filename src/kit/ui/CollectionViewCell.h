#pragma once

#include <memory>
#include <string>

#include "kit/ui/ReusableView.h"

namespace kit {

// One item of a collection view. Created through a factory given the item's frame, so a cell
// can lay itself out for its size once.
class CollectionViewCell : public ReusableView {
public:
    CollectionViewCell(std::string reuseIdentifier, Rect frame) : ReusableView(std::move(reuseIdentifier), frame) {}

    std::string_view kind() const override { return "CollectionViewCell"; }
    bool handleTap(Point local) override;
};

}  // namespace kit
