#include "kit/ui/TextView.h"

#include "kit/ui/WeakAction.h"

namespace kit {

TextView::TextView(Rect frame) : TextInput(frame) { setFont(Font::system(12)); }

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::make_shared<TextView>(frame); }

void TextView::pressReturn() { insertText("\n"); }

void TextView::resignOnReturn() {
    shouldChangeCharacters = [resign = weakAction(weakAs<TextView>(), &TextView::resignFirstResponder)](
                                 TextRange, const std::string& typed) {
        if (typed != "\n") return true;
        resign();
        return false;
    };
}

}  // namespace kit
