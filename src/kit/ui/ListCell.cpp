/*
 * A tap that no subview handled is handed to the enclosing list, which selects the cell.
 */
#include "kit/ui/ListCell.h"

#include "kit/ui/ListView.h"

namespace kit {

bool ListCell::handleTap(Point local) {
    if (View::handleTap(local)) return true;
    if (auto list = std::dynamic_pointer_cast<ListView>(superview())) {
        list->tapCell(*this);
        return true;
    }
    return false;
}

}  // namespace kit
