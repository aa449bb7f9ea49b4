#include "kit/ui/TextField.h"

namespace kit {

TextField::TextField(Rect frame) : TextInput(frame) {}

std::shared_ptr<TextField> TextField::create(Rect frame) { return std::make_shared<TextField>(frame); }

void TextField::pressReturn() {
    auto keep = weak_from_this().lock();
    if (shouldReturn) shouldReturn();
}

}  // namespace kit
