#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// What the platform's alert and action sheet share: a dimmed cover over the window, a card
// with a title, a message and buttons; a button press closes the dialog and reports the
// button's index (0 for the first title) once.
class DialogView : public View {
public:
    DialogView(std::string title, std::string message, std::vector<std::string> buttonTitles);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<View>& card() const { return card_; }

    // Shows the dialog over the application's key window (or `host` when given). Answers false
    // when there is nowhere to show it.
    bool show(std::function<void(int index)> onButton = {}, std::shared_ptr<View> host = nullptr);
    bool isShown() const { return superview() != nullptr; }
    // What a press on button `index` does: closes the dialog, then reports the index.
    void pressButton(int index);

protected:
    virtual void layoutCard(double hostWidth, double hostHeight) = 0;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::shared_ptr<View> card_;
    std::vector<std::shared_ptr<Button>> buttons_;

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    std::function<void(int)> onButton_;
};

}  // namespace kit
