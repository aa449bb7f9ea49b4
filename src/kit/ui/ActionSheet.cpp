#include "kit/ui/ActionSheet.h"

namespace kit {

ActionSheet::ActionSheet(std::string title, std::vector<std::string> buttonTitles)
    : DialogView(std::move(title), "", std::move(buttonTitles)) {
    card_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(Font::system(13));
    titleLabel_->setTextColor(Color::gray());
}

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title, std::vector<std::string> buttonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), std::move(buttonTitles));
}

void ActionSheet::layoutCard(double hostWidth, double hostHeight) {
    constexpr double rowHeight = 57, margin = 8, gap = 8;
    double width = hostWidth - 2 * margin;
    double y = 0;
    if (!title().empty()) {
        titleLabel_->setFrame({0, 0, width, 44});
        titleLabel_->setBackgroundColor(Color::white(0.95));
        y = 45;
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        bool cancel = static_cast<int>(i) == cancelButtonIndex() && buttons_.size() > 1;
        if (cancel) y += gap - 1;
        buttons_[i]->setFrame({0, y, width, rowHeight});
        buttons_[i]->setCornerRadius(cancel ? 12 : 0);
        if (cancel) buttons_[i]->setTitleFont(Font::bold(20));
        y += rowHeight + 1;
    }
    card_->setFrame({margin, hostHeight - y - margin, width, y});
}

}  // namespace kit
