/*
 * Sets up a screen's red header once its view loads: the background colour, then the titled header
 * with its back button bound weakly to leftItemClick, then the subclass's initUI. addHeaderButton
 * places a 50x30 button either 10 points from the left or 60 points from the screen's right edge.
 */
#include "ui/HeaderScreen.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

HeaderScreen::HeaderScreen(std::string title, kit::Color background)
    : title_(std::move(title)), background_(background) {}

void HeaderScreen::viewDidLoad() {
    view()->setBackgroundColor(background_);
    header_ = ScreenHeader::create(title_);
    header_->backButton()->onTap = kit::weakAction(weakAs<HeaderScreen>(), &HeaderScreen::leftItemClick);
    view()->addSubview(header_);
    // initUI runs after the header is added, so the body can be placed beneath it.
    initUI();
}

void HeaderScreen::leftItemClick() {
    // Ends editing first so that an open keyboard closes before the pop.
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

std::shared_ptr<kit::Button> HeaderScreen::addHeaderButton(End end, const char* title, const char* identifier) {
    const double x = end == End::left ? 10 : kit::Screen::main().width() - 60;
    auto button = kit::Button::create({x, 27, 50, 30}, title);
    button->setTitleFont(kit::Font::bold(15));
    button->setTitleColor(kit::Color::white());
    if (identifier) button->setIdentifier(identifier);
    header_->addSubview(button);
    return button;
}
