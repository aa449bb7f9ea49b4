/*
 * Fetches the signed-in user's payment options from PAY_OPTION and turns the answer into a
 * PayOptions value. start blocks overlapping requests with a shared flag and spins the indicator
 * while a request is out. It hands the answer to optionsAnswered, which either passes the parsed
 * options to arrived, or passes null and shows a dialog whose closing runs leave.
 */
#include "shop/PayOptions.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "ui/CustomDialogView.h"

namespace {

// A missing key or a non-array value gives an empty list. Entries whose display text is empty are
// skipped, so a three-entry list with one empty-text entry gives two texts.
std::vector<std::string> textsOf(const kit::Json& answer, const char* key) {
    std::vector<std::string> texts;
    if (!answer.contains(key) || !answer[key].is_array()) return texts;
    for (const kit::Json& item : answer[key])
        if (std::string text = kit::displayText(item); !text.empty()) texts.push_back(text);
    return texts;
}

void showThenLeave(const std::string& message, const char* button, std::function<void()> leave) {
    // leave is moved into the callback because the dialog completes after this function has
    // returned; the button index is ignored.
    CustomDialogView::create("温馨提示", message, {button})->showWithCompletion([leave = std::move(leave)](int) {
        if (leave) leave();
    });
}

void optionsAnswered(const Answer& answer, const PayOptionsRequest::Arrived& arrived,
                     const std::function<void()>& leave) {
    const kit::Json* json = answer.json();
    // Only an object whose "succeed" text is "1" counts as good; every other answer goes to the
    // failure branches below.
    if (json && json->is_object() && kit::textOf(*json, "succeed") == "1") {
        const PayOptions options = PayOptions::from(*json);
        if (arrived) arrived(&options);
        return;
    }
    // arrived hears of the failure before the dialog appears.
    if (arrived) arrived(nullptr);
    // A missing JSON and a non-object JSON both show the fixed failure message, the second with a
    // mark appended. An object that was refused shows the server's "msg" with a different button.
    if (!json)
        showThenLeave(PayOptionsRequest::failedMessage, "确定", leave);
    else if (!json->is_object())
        showThenLeave(std::string(PayOptionsRequest::failedMessage) + "！", "确定", leave);
    else
        showThenLeave(kit::displayText(*json, "msg"), "知道了", leave);
}

}  // namespace

PayOptions PayOptions::from(const kit::Json& answer) {
    PayOptions options;
    // A non-object answer gives options with every field empty.
    if (!answer.is_object()) return options;
    options.payWallArr = textsOf(answer, "pay_type");
    options.payNoteStr = kit::displayText(answer, "pay_note");
    options.moneyArr = textsOf(answer, "pay_val");
    return options;
}

void PayOptionsRequest::start(std::weak_ptr<LoadingView> indicator, Arrived arrived, std::function<void()> leave) {
    // A second call while a request is out returns at once, without touching the indicator or the
    // callbacks.
    if (*inFlight_) return;
    *inFlight_ = true;
    if (auto spinner = indicator.lock()) spinner->startAnimating();
    SignedRequest::send(endpoints::PAY_OPTION, {.values = {{"u_id", SignedInUser::useridText()}}},
                        [inFlight = inFlight_, indicator, arrived, leave](const Answer& answer) {
                            *inFlight = false;
                            if (auto spinner = indicator.lock()) spinner->stopAnimating();
                            optionsAnswered(answer, arrived, leave);
                        });
}
