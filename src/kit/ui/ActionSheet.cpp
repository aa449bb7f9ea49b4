/*
 * Lays out a dialog as a sheet at the bottom of its host. The title and the grouped buttons share
 * one rounded, clipped group whose background shows only as hairlines between rows; with two or
 * more buttons, the last stands apart below as cancel.
 */
#include "kit/ui/ActionSheet.h"

#include <algorithm>

namespace kit {
namespace {

constexpr double kCornerRadius = 12;
// The group is opaque throughout: its background shows only in the hairlines between rows, so
// nothing under the sheet shows through the title or the separators.
const Color kSeparatorColor = Color::rgb(200, 199, 204);
const Color kTitleColor = Color::rgb(248, 248, 248);

}  // namespace

ActionSheet::ActionSheet(std::string title, std::vector<std::string> buttonTitles)
    : DialogView(std::move(title), "", std::move(buttonTitles)), group_(View::create()) {
    card_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(Font::system(13));
    titleLabel_->setTextColor(Color::gray());
    titleLabel_->setBackgroundColor(kTitleColor);
    group_->setBackgroundColor(kSeparatorColor);
    group_->setCornerRadius(kCornerRadius);
    group_->setClipsToBounds(true);
    card_->addSubview(group_);
    group_->addSubview(titleLabel_);
    for (size_t i = 0; i < groupedCount(); ++i) group_->addSubview(buttons_[i]);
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
        // The title row is 44 high; the extra point leaves a hairline below it.
        y = 45;
    }
    for (size_t i = 0; i < groupedCount(); ++i) {
        buttons_[i]->setFrame({0, y, width, rowHeight});
        y += rowHeight + 1;
    }
    // After the last row y counts one hairline too many; with no rows the height is 0.
    group_->setFrame({0, 0, width, std::max(0.0, y - 1)});
    if (groupedCount() < buttons_.size()) {
        const auto& cancel = buttons_.back();
        // y already counts a hairline. For example, a title and three buttons give a group 160
        // high, cancel at 168, and a card 226 high.
        y += gap - 1;
        cancel->setFrame({0, y, width, rowHeight});
        cancel->setCornerRadius(kCornerRadius);
        cancel->setTitleFont(Font::bold(20));
        y += rowHeight + 1;
    }
    card_->setFrame({margin, hostHeight - y - margin, width, y});
}

// A lone button stays in the group.
size_t ActionSheet::groupedCount() const { return buttons_.size() > 1 ? buttons_.size() - 1 : buttons_.size(); }

}  // namespace kit
