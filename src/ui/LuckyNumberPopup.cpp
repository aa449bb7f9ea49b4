/*
 * Shows a popup card listing one user's lucky numbers for one period. create builds it once and
 * each open refills it. open stores the record, fills the title and share count, and sends a
 * signed request keyed by user and period. The answer comes back through a weak action to
 * answerArrived, which drops it unless that key is still the one shown. The set of in-flight keys
 * stops a repeated open of the same record from sending again, and onBusyChanged tells the owner
 * when a new request for the card starts and when the shown card's request ends.
 */
#include "ui/LuckyNumberPopup.h"

#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "ui/TextMarker.h"

namespace {

constexpr double kCardSide = 300;
const kit::Color kMarkColor = kit::Color::rgb(217, 24, 37);
const kit::Rect kNumbersFrame{10, 62, 280, 180};

}  // namespace

std::shared_ptr<LuckyNumberPopup> LuckyNumberPopup::create(const std::shared_ptr<kit::View>& rootView) {
    auto popup = std::make_shared<LuckyNumberPopup>();
    popup->build(rootView);
    return popup;
}

void LuckyNumberPopup::build(const std::shared_ptr<kit::View>& rootView) {
    popupCard_ = PopupCard::create(rootView, {kCardSide, kCardSide});
    const auto& card = popupCard_->card();
    ruleTitleLabel_ = kit::Label::create({10, 0, 280, PopupCard::titleHeight});
    ruleTitleLabel_->setBackgroundColor(kit::Color::white());
    ruleTitleLabel_->setFont(kit::Font::system(13));
    ruleTitleLabel_->setNumberOfLines(2);
    card->addSubview(ruleTitleLabel_);

    ruleJoinNumLabel_ = kit::Label::create({10, 44, 280, 20}, "参与 10 次 幸运号码");
    ruleJoinNumLabel_->setFont(kit::Font::system(12));
    card->addSubview(ruleJoinNumLabel_);

    allNumLabel_ = kit::TextScrollView::create(kNumbersFrame);
    allNumLabel_->setBackgroundColor(kit::Color::white());
    allNumLabel_->setTextColor(kit::Color::black(0.5));
    allNumLabel_->setTextAlignment(kit::TextAlignment::Center);
    allNumLabel_->setFont(kit::Font::named("Arial", 13));
    card->addSubview(allNumLabel_);
}

void LuckyNumberPopup::open(const Card& card) {
    // Clears the numbers left from the previous record before the card appears.
    showNumbers("");
    popupCard_->open();
    // card_ must be set before requestUserJackpot, which reads its userId, and before any answer
    // is compared against shownKey.
    card_ = card;
    ruleTitleLabel_->setText(card.title);
    ruleJoinNumLabel_->setAttributedText(
        changeContentWithString("参与 " + card.shareCount + "次 幸运号码", card.shareCount));
    requestUserJackpot(card.periodId);
}

void LuckyNumberPopup::closeButtonClick() { popupCard_->close(); }

bool LuckyNumberPopup::isRequestLucky() const { return inFlight_.contains(shownKey()); }

void LuckyNumberPopup::requestUserJackpot(const std::string& periodId) {
    const RequestKey key{card_.userId, periodId};
    if (inFlight_.contains(key)) return;  // its answer will fill the card
    inFlight_.insert(key);
    // Busy is signalled only when a new key is sent; reopening a record that is already in flight
    // sends nothing and signals nothing.
    if (onBusyChanged) onBusyChanged(true);

    SignedRequest::send(endpoints::USER_JACKPOT, {.values = {{"u_id", key.first}, {"pn_id", key.second}}},
                        kit::weakAction(weak_from_this(), &LuckyNumberPopup::answerArrived, key));
}

void LuckyNumberPopup::answerArrived(const RequestKey& key, const Answer& reply) {
    const kit::Json* answer = reply.json();
    // The key leaves the set whether or not the answer is still wanted, so a later open of that
    // record asks again.
    inFlight_.erase(key);
    if (key != shownKey()) return;  // asked for a record the card no longer shows
    // Busy ends only for the record still shown. An answer that is not an array leaves the numbers
    // area empty.
    if (onBusyChanged) onBusyChanged(false);
    if (answer && answer->is_array()) showNumbers(numbersText(*answer));
}

void LuckyNumberPopup::showNumbers(const std::string& numbers) {
    allNumLabel_->setAttributedText(changeContentWithString(numbers, card_.winningNumber));
}

kit::AttributedText LuckyNumberPopup::changeContentWithString(const std::string& text, const std::string& redStr) {
    kit::AttributedText attributed = TextMarker::colorFirst(text, redStr, kMarkColor);
    attributed.setLineSpacing(5);
    return attributed;
}

std::string LuckyNumberPopup::numbersText(const kit::Json& answer) {
    std::string text;
    if (!answer.is_array()) return text;
    // Each number is followed by two spaces: [3, 17] gives "3  17  ".
    for (const auto& number : answer) text += kit::displayText(number) + "  ";
    return text;
}
