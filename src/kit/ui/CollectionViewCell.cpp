/*
 * A tap that no subview takes is reported to the enclosing list view as a tap on this cell.
 */
#include "kit/ui/CollectionViewCell.h"

#include "kit/ui/ListView.h"

namespace kit {

bool CollectionViewCell::handleTap(Point local) {
    if (View::handleTap(local)) return true;
    if (auto list = std::dynamic_pointer_cast<ListView>(superview())) {
        list->tapCell(*this);
        return true;
    }
    return false;
}

}  // namespace kit
