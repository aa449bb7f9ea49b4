/*
 * Builds the red header strip screens draw: create puts a back button and a centred title into a
 * strip as wide as the screen, and addCartButton can add a cart button on the right. The cart
 * button's tap reaches the owning screen through a weak pointer, pops that screen's stack to its
 * root and selects the cart tab.
 */
#include "ui/ScreenHeader.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"
#include "ui/ShopTab.h"
#include "ui/Style.h"

ScreenHeader::ScreenHeader() : kit::View({0, 0, kit::Screen::main().width(), height}) {
    setBackgroundColor(Palette::headerRed());
}

std::shared_ptr<ScreenHeader> ScreenHeader::create(std::string title) {
    auto header = std::make_shared<ScreenHeader>();
    const double width = kit::Screen::main().width();
    // The back button only gets the controller's back identifier; the screen binds what it does.
    header->backButton_ = kit::Button::create({10, 25, 33, 33});
    header->backButton_->setImage("icon_back");
    header->backButton_->setIdentifier(kit::ViewController::backIdentifier);
    header->addSubview(header->backButton_);
    // A 300-wide title centred on the screen: on a 375-wide screen it starts at x = 37.5.
    header->titleLabel_ = kit::Label::create({(width - 300) / 2, 20, 300, 44}, std::move(title));
    header->titleLabel_->setTextColor(kit::Color::white());
    header->titleLabel_->setFont(kit::Font::bold(17));
    header->titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    header->addSubview(header->titleLabel_);
    return header;
}

void ScreenHeader::addCartButton(std::weak_ptr<kit::ViewController> owner) {
    // A second call keeps the first button.
    if (cartButton_) return;
    cartButton_ = kit::Button::create({frame().width - 43, 25, 33, 33});
    cartButton_->setImage("gouwuche_logo");
    cartButton_->setIdentifier("cartButton");
    // The tap reaches the owner only through a weak pointer.
    cartButton_->onTap = kit::weakAction(std::move(owner), &ScreenHeader::returnToCart);
    addSubview(cartButton_);
}

void ScreenHeader::returnToCart(kit::ViewController& owner) {
    // Both containers are looked up before the pop, which may release the owner.
    auto tabs = owner.tabBarController();
    if (auto stack = owner.navigationController()) stack->popToRootViewController(true);
    if (tabs) selectTab(*tabs, ShopTab::cart);
}
