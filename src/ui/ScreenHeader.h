#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The red bar every screen draws instead of the platform's navigation bar: a back button, a
// centred white title and, on some screens, a cart button. The screen binds the back button
// (usually its `leftItemClick`); the cart button returns the screen's stack to its root and
// selects the cart tab.
class ScreenHeader : public kit::View {
public:
    static constexpr double height = 64;

    ScreenHeader();
    static std::shared_ptr<ScreenHeader> create(std::string title);

    void addCartButton(std::weak_ptr<kit::ViewController> owner);
    static void returnToCart(kit::ViewController& owner);

    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    // Null unless addCartButton was called.
    const std::shared_ptr<kit::Button>& cartButton() const { return cartButton_; }

private:
    std::shared_ptr<kit::Button> backButton_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> cartButton_;
};
