/*
 * Lays out an alert's title, message and buttons from top to bottom inside a 270-point card, then
 * centres the card in its host.
 */
#include "kit/ui/AlertView.h"

namespace kit {

AlertView::AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles)
    : DialogView(std::move(title), std::move(message), std::move(buttonTitles)) {
    card_->setCornerRadius(12);
}

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::vector<std::string> buttonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(buttonTitles));
}

void AlertView::layoutCard(double hostWidth, double hostHeight) {
    constexpr double width = 270, buttonHeight = 44;
    // Text is inset 16 points on each side, so labels are 238 points wide.
    double textWidth = width - 32;
    double y = 20;
    if (!title().empty()) {
        double h = titleLabel_->sizeThatFits({textWidth, 0}).height;
        titleLabel_->setFrame({16, y, textWidth, h});
        y += h + 4;
    }
    if (!message().empty()) {
        double h = messageLabel_->sizeThatFits({textWidth, 0}).height;
        messageLabel_->setFrame({16, y, textWidth, h});
        y += h;
    }
    // 20 points of padding below the text; each button row then starts one point lower, leaving a
    // one-point gap as its separator.
    y += 20;
    size_t n = buttons_.size();
    if (n == 2) {
        // Two buttons split the width around a one-point gap: (270 − 1) / 2 = 134.5 points each.
        double half = (width - 1) / 2;
        buttons_[0]->setFrame({0, y + 1, half, buttonHeight});
        buttons_[1]->setFrame({half + 1, y + 1, half, buttonHeight});
        y += buttonHeight + 1;
    } else {
        for (auto& b : buttons_) {
            b->setFrame({0, y + 1, width, buttonHeight});
            y += buttonHeight + 1;
        }
    }
    // The card is as tall as the final y; a 20-point title with one button gives 20 + 20 + 4 + 20
    // + 45 = 109.
    card_->setFrame({(hostWidth - width) / 2, (hostHeight - y) / 2, width, y});
}

}  // namespace kit
