#pragma once

#include <string_view>

#include "kit/ui/ReusableView.h"

namespace kit {

// A cell of a list, a table's row or a collection view's item: a tap that no view inside it
// used selects it in its list.
class ListCell : public ReusableView {
public:
    using ReusableView::ReusableView;

    std::string_view kind() const override { return "ListCell"; }
    bool handleTap(Point local) override;
};

}  // namespace kit
