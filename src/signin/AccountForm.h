#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"

#include <memory>
#include <string>

// The pieces the account screens (sign-in, registration, password reset) are built from, laid
// out on the screen's width: input panels with centred fields and the wide buttons below them.
class AccountForm {
public:
    static const kit::Color background;

    // A panel (the "account_bgimage" picture) at `y`, inset 50 points (scaled) on both sides.
    static std::shared_ptr<kit::ImageView> panel(double y, double height);
    // A centred 15-point field at `y` inside a panel.
    static std::shared_ptr<kit::TextField> field(kit::View& panel, double y, std::string placeholder,
                                                 kit::ReturnKeyType returnKey);
    // A 190x45 button centred on the screen at `y`, with rounded corners.
    static std::shared_ptr<kit::Button> wideButton(double y);
    // A wide button with the red background pictures and a bold title.
    static std::shared_ptr<kit::Button> titledButton(double y, std::string title);
};
