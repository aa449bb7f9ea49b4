/*
 * Builds a modal card dialog over a dimmed backdrop and reports which button was tapped. create()
 * builds the labels and buttons without frames. showInView() then sizes the card to its content,
 * attaches the dialog and zooms the card in. A tap marks the dialog answered, hands the button
 * index to the completion once, and fades the card out before removing the view. Unless
 * seriesAlert is set, a host that already shows an unanswered dialog refuses another one.
 */
#include "ui/CustomDialogView.h"
#include "ui/StyledLabel.h"

#include "kit/ui/Application.h"
#include "kit/ui/WeakAction.h"
#include "kit/ui/Window.h"

#include <limits>

namespace {

const kit::Color textColor = kit::Color::rgb(51, 51, 51);
const kit::Color lineColor = kit::Color::rgb(218, 219, 221);
constexpr double margin = 22;
constexpr double messageInset = 17;
constexpr double titleWidth = 150;
constexpr double hiddenScale = 0.01;

double fittingHeight(const kit::Label& label, double width) {
    return label.sizeThatFits({width, std::numeric_limits<double>::infinity()}).height;
}

}  // namespace

CustomDialogView::CustomDialogView(std::string title, std::string message, std::vector<std::string> buttonTitles)
    : title_(std::move(title)), message_(std::move(message)), buttonTitleList_(std::move(buttonTitles)) {
    // A dialog without buttons could never be closed; it gets the usual confirmation.
    if (buttonTitleList_.empty()) buttonTitleList_.push_back("确定");
}

std::shared_ptr<CustomDialogView> CustomDialogView::create(std::string title, std::string message,
                                                           std::vector<std::string> buttonTitles) {
    auto dialog = std::make_shared<CustomDialogView>(std::move(title), std::move(message), std::move(buttonTitles));
    // Building happens after make_shared, because the buttons' actions take a weak reference to
    // the dialog.
    dialog->buildCard();
    return dialog;
}

void CustomDialogView::buildCard() {
    setBackgroundColor(kit::Color::black(0.5));
    contentView_ = kit::View::create();
    contentView_->setBackgroundColor(kit::Color::rgb(232, 232, 232));
    contentView_->setCornerRadius(5);
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);

    titleLabel_ = styledLabel({}, kit::Font::bold(18), textColor, title_);
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    contentView_->addSubview(titleLabel_);

    msgLabel_ = styledLabel({}, kit::Font::system(14), textColor, message_);
    msgLabel_->setTextAlignment(kit::TextAlignment::Center);
    msgLabel_->setNumberOfLines(0);
    contentView_->addSubview(msgLabel_);

    const auto weakSelf = weakAs<CustomDialogView>();
    for (size_t i = 0; i < buttonTitleList_.size(); ++i) {
        auto button = kit::Button::create({}, buttonTitleList_[i]);
        button->setTitleFont(kit::Font::bold(16));
        button->setTitleColor(i == 0 ? kit::Color::rgb(181, 29, 35) : kit::Color::rgb(100, 100, 100));
        // layoutCard() finds each button again by its tag, with index i at buttonTagBase + i; the
        // tap passes that same index.
        button->setTag(buttonTagBase + static_cast<int>(i));
        button->onTap = kit::weakAction(weakSelf, &CustomDialogView::buttonAction, static_cast<int>(i));
        contentView_->addSubview(button);
    }
}

void CustomDialogView::setMessageFont(kit::Font font) { msgLabel_->setFont(std::move(font)); }

// The card's height is the smallest that fits its content, computed when it is shown.
void CustomDialogView::layoutCard(kit::Rect hostBounds) {
    setFrame({0, 0, hostBounds.width, hostBounds.height});
    // The heights follow from the text: the title and the message are each measured at their fixed
    // widths with unbounded height.
    const double titleHeight = fittingHeight(*titleLabel_, titleWidth);
    titleLabel_->setFrame({(cardWidth - titleWidth) / 2, margin, titleWidth, titleHeight});
    const double messageWidth = cardWidth - 2 * messageInset;
    const double messageTop = margin + titleHeight + margin;
    const double messageHeight = fittingHeight(*msgLabel_, messageWidth);
    msgLabel_->setFrame({messageInset, messageTop, messageWidth, messageHeight});

    const double lineTop = messageTop + messageHeight + margin;
    auto line = kit::View::create({0, lineTop, cardWidth, 1});
    line->setBackgroundColor(lineColor);
    contentView_->addSubview(line);

    const double buttonTop = lineTop + 1;
    const size_t count = buttonTitleList_.size();
    // With card width W and n buttons, each button gets (W - (n - 1)) / n; two buttons on a width
    // of 271 get 135 each, and the divider takes the point between them.
    const float width = static_cast<float>((cardWidth - static_cast<double>(count - 1)) / static_cast<double>(count));
    for (size_t i = 0; i < count; ++i) {
        // Each button starts one point past the end of the previous one, which leaves room for the
        // divider drawn at x - 1.
        const double x = static_cast<double>(i) * (width + 1.0);
        if (auto button = contentView_->viewWithTag(buttonTagBase + static_cast<int>(i)))
            button->setFrame({x, buttonTop, width, buttonHeight});
        if (i > 0) {
            auto divider = kit::View::create({x - 1, buttonTop, 1, buttonHeight});
            divider->setBackgroundColor(lineColor);
            contentView_->addSubview(divider);
        }
    }
    // The card is centred in the host, and its height ends at the bottom of the button row.
    const double cardHeight = buttonTop + buttonHeight;
    contentView_->setFrame(
        {(hostBounds.width - cardWidth) / 2, (hostBounds.height - cardHeight) / 2, cardWidth, cardHeight});
}

bool CustomDialogView::isShownIn(const kit::View& host) {
    // A dialog that was answered is only fading out: the next one may already be shown.
    for (const auto& view : host.subviews()) {
        auto dialog = std::dynamic_pointer_cast<CustomDialogView>(view);
        if (dialog && !dialog->isAnswered()) return true;
    }
    return false;
}

bool CustomDialogView::showWithCompletion(CompleteHandle completion) {
    auto window = kit::Application::shared().keyWindow();
    return window && showInView(window, std::move(completion));
}

bool CustomDialogView::showInView(const std::shared_ptr<kit::View>& host, CompleteHandle completion) {
    // A dialog already in a view is not shown twice, and the completion is stored only when the
    // dialog actually shows.
    if (!host || superview() || (!seriesAlert && isShownIn(*host))) return false;
    dialogViewCompleteHandle_ = std::move(completion);
    layoutCard(host->bounds());
    host->addSubview(shared_from_this());
    // The card starts transparent and scaled to 1%, then animates to full size and opacity.
    contentView_->setAlpha(0);
    contentView_->setTransform(kit::Transform::scale(hiddenScale));
    auto card = contentView_;
    kit::View::animate(animationDuration, [card] {
        card->setAlpha(1);
        card->setTransform(kit::Transform::identity());
    });
    return true;
}

void CustomDialogView::buttonAction(int index) {
    // Only the first tap counts; later taps during the fade are ignored, and isShownIn() stops
    // counting this dialog.
    if (answered_) return;
    answered_ = true;
    // Keeps the dialog alive while the completion runs, in case the completion drops the last
    // outside reference.
    auto keepAlive = shared_from_this();
    // The completion is taken out before it is called, so it is released and cannot run a second
    // time.
    auto completion = std::move(dialogViewCompleteHandle_);
    dialogViewCompleteHandle_ = nullptr;
    if (completion) completion(index);
    closeView();
}

void CustomDialogView::closeView() {
    auto card = contentView_;
    kit::View::animate(
        animationDuration,
        [card] {
            card->setAlpha(0);
            card->setTransform(kit::Transform::scale(hiddenScale));
        },
        kit::weakAction(weakAs<kit::View>(), &kit::View::removeFromSuperview));
}
