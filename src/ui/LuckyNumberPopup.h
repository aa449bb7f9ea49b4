#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextScrollView.h"
#include "kit/ui/View.h"
#include "net/Answer.h"
#include "ui/PopupCard.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

// The card that lists every lucky number one user holds in one period, with the period's title
// and the user's share count, the winning number marked in red. The draw page, the purchase
// records and another user's page each own one; they differ only in where the card's values
// come from.
//
// Each answer belongs to the card it was asked for: an answer for a user and period that the
// card no longer shows changes nothing, and opening the card for another record asks for that
// record's numbers even while an earlier request is still out.
class LuckyNumberPopup : public std::enable_shared_from_this<LuckyNumberPopup> {
public:
    struct Card {
        std::string title;
        std::string shareCount;     // shown in "参与 %@次 幸运号码" and marked there
        std::string userId;         // `u_id` sent
        std::string periodId;       // `pn_id` sent
        std::string winningNumber;  // marked among the numbers; "" marks nothing
    };

    // Builds the backdrop and the card, both hidden, on top of `rootView` (the screen's view).
    static std::shared_ptr<LuckyNumberPopup> create(const std::shared_ptr<kit::View>& rootView);

    // Empties the numbers, shows the card with its pop animation and asks for the numbers.
    void open(const Card& card);
    void closeButtonClick();

    // Runs with true when a numbers request for the shown card leaves and false when it ends,
    // so that the owning screen can drive its busy indicator.
    std::function<void(bool busy)> onBusyChanged;

    // Line spacing 5 and the first occurrence of `redStr` in (217,24,37).
    static kit::AttributedText changeContentWithString(const std::string& text, const std::string& redStr);
    // The numbers of an answer, each followed by two blanks; "" for anything but an array.
    static std::string numbersText(const kit::Json& answer);

    bool isRequestLucky() const;
    bool isOpen() const { return popupCard_->isOpen(); }
    const std::shared_ptr<kit::View>& blackbgView() const { return popupCard_->backdrop(); }
    const std::shared_ptr<kit::View>& rulebgView() const { return popupCard_->card(); }
    const std::shared_ptr<kit::Label>& ruleTitleLabel() const { return ruleTitleLabel_; }
    const std::shared_ptr<kit::Label>& ruleJoinNumLabel() const { return ruleJoinNumLabel_; }
    // The numbers area: every number, scrolling when they do not fit.
    const std::shared_ptr<kit::TextScrollView>& allNumLabel() const { return allNumLabel_; }

private:
    using RequestKey = std::pair<std::string, std::string>;  // user, period

    void build(const std::shared_ptr<kit::View>& rootView);
    void requestUserJackpot(const std::string& periodId);
    void answerArrived(const RequestKey& key, const Answer& answer);
    void showNumbers(const std::string& numbers);
    RequestKey shownKey() const { return {card_.userId, card_.periodId}; }

    Card card_;
    std::set<RequestKey> inFlight_;
    std::shared_ptr<PopupCard> popupCard_;
    std::shared_ptr<kit::Label> ruleTitleLabel_;
    std::shared_ptr<kit::Label> ruleJoinNumLabel_;
    std::shared_ptr<kit::TextScrollView> allNumLabel_;
};
