#include "kit/ui/TextView.h"

namespace kit {

TextView::TextView(Rect frame) : TextInput(frame) { setFont(Font::system(12)); }

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::make_shared<TextView>(frame); }

void TextView::pressReturn() { insertText("\n"); }

}  // namespace kit
