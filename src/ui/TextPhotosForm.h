#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "ui/PhotoSlots.h"

#include <memory>

// The body of the screens that send a text with photos: a white panel holding the text and a grey
// hint shown while the text is empty, a caption about the photos under it, the photo slots, and
// the "确定" button along the bottom. A tap elsewhere on the screen ends editing. The screen adds
// its own header and sets what the button does.
struct TextPhotosForm {
    struct Wording {
        const char* textIdentifier;
        const char* hint;
        const char* caption;
        const char* photoFileStem;
        const char* confirmIdentifier;
    };

    // Lays the form out on `owner`'s view; the photo slots ask for photos over `owner`.
    static TextPhotosForm build(kit::ViewController& owner, const Wording& wording);

    std::shared_ptr<kit::TextView> text;
    std::shared_ptr<kit::Label> hint;
    std::shared_ptr<PhotoSlots> photoSlots;
    std::shared_ptr<kit::Button> confirmButton;
};
