#pragma once

#include <memory>

#include "kit/ui/View.h"

// Views that painted test trees are built of.
namespace TestViews {

// A plain view filled with `color`.
inline std::shared_ptr<kit::View> box(kit::Rect frame, kit::Color color) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(color);
    return view;
}

}  // namespace TestViews
