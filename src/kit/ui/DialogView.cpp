/*
 * Builds a modal dialog: the constructor styles the dimmed cover, the card, both labels and one
 * button per title. show() sizes the dialog to a host and leaves card layout to the subclass's
 * layoutCard. A tap reaches pressButton, which detaches the dialog and hands the index to the
 * callback given to show().
 */
#include "kit/ui/DialogView.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace kit {

// The labels read the parameters before title_ and message_ take them by move. This is correct
// only because the label members are declared, and so initialised, first.
DialogView::DialogView(std::string title, std::string message, std::vector<std::string> buttonTitles)
    : titleLabel_(Label::create({}, title)),
      messageLabel_(Label::create({}, message)),
      card_(View::create()),
      title_(std::move(title)),
      message_(std::move(message)),
      buttonTitles_(std::move(buttonTitles)) {
    setBackgroundColor(Color::black(0.4));
    card_->setBackgroundColor(Color::rgb(248, 248, 248));
    card_->setClipsToBounds(true);
    titleLabel_->setFont(Font::bold(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    messageLabel_->setFont(Font::system(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    addSubview(card_);
    card_->addSubview(titleLabel_);
    card_->addSubview(messageLabel_);
    for (size_t i = 0; i < buttonTitles_.size(); ++i) {
        auto button = Button::create({}, buttonTitles_[i]);
        button->setTitleColor(Color::rgb(0, 122, 255));
        button->setTitleFont(Font::system(17));
        button->setBackgroundColor(Color::white());
        // The tag carries the index back through onTap to pressButton.
        button->setTag(static_cast<int>(i));
        button->onTap = [this](Button& b) { pressButton(b.tag()); };  // the card dies with this view
        card_->addSubview(button);
        buttons_.push_back(button);
    }
}

bool DialogView::show(std::function<void(int)> onButton, std::shared_ptr<View> host) {
    if (!host) host = Application::shared().keyWindow();
    if (!host) return false;
    onButton_ = std::move(onButton);
    setFrame(host->bounds());
    layoutCard(host->bounds().width, host->bounds().height);
    // shared_from_this requires that a shared_ptr already owns the dialog.
    host->addSubview(shared_from_this());
    return true;
}

void DialogView::pressButton(int index) {
    // Once removed, the dialog no longer counts as shown, so any further press is ignored and the
    // index is reported once.
    if (!isShown() || index < 0 || index >= static_cast<int>(buttons_.size())) return;
    // The host may hold the last reference, so this keeps the dialog alive through its removal and
    // the callback.
    auto keep = shared_from_this();
    removeFromSuperview();
    auto onButton = std::move(onButton_);
    // This is cleared explicitly because a moved-from std::function is left unspecified. A
    // callback that shows the dialog again installs its own.
    onButton_ = nullptr;
    if (onButton) onButton(index);
}

}  // namespace kit
