#include "shop/PayOptions.h"

#include "net/DeviceQuery.h"
#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "ui/CustomDialogView.h"

namespace {

std::vector<std::string> textsOf(const kit::Json& answer, const char* key) {
    std::vector<std::string> texts;
    if (!answer.contains(key) || !answer[key].is_array()) return texts;
    for (const kit::Json& item : answer[key])
        if (item.is_string() || item.is_number()) texts.push_back(kit::textOf(item));
    return texts;
}

void showThenLeave(const std::string& message, const char* button, std::function<void()> leave) {
    CustomDialogView::create("温馨提示", message, {button})->showWithCompletion([leave = std::move(leave)](int) {
        if (leave) leave();
    });
}

}  // namespace

PayOptions PayOptions::from(const kit::Json& answer) {
    PayOptions options;
    if (!answer.is_object()) return options;
    options.payWallArr = textsOf(answer, "pay_type");
    options.payNoteStr =
        answer.contains("pay_note") && answer["pay_note"].is_string() ? kit::textOf(answer, "pay_note") : "";
    options.moneyArr = textsOf(answer, "pay_val");
    return options;
}

void PayOptionsRequest::start(Arrived arrived, std::function<void()> leave) {
    if (*inFlight_) return;
    *inFlight_ = true;
    DeviceQuery device;
    Query query = {{"version", "1_0_0"}};
    for (const auto& pair : device.query(DeviceQuery::shortRun())) query.push_back(pair);
    const std::string uid = SignedInUser::useridText();
    query.emplace_back("u_id", uid);
    SignedRequest::get(
        "PAY_OPTION", query,
        {uid, device["udid"], device["idfa"], device["yueyu"], device["phonecard"], device["networktype"],
         device["osversion"], "1_0_0"},
        [inFlight = inFlight_, arrived, leave](const kit::Json& answer) {
            *inFlight = false;
            if (!answer.is_object()) {
                if (arrived) arrived(nullptr);
                return showThenLeave(std::string(failedMessage) + "！", "确定", leave);
            }
            if (kit::textOf(answer, "succeed") != "1") {
                if (arrived) arrived(nullptr);
                return showThenLeave(kit::textOf(answer, "msg"), "知道了", leave);
            }
            const PayOptions options = PayOptions::from(answer);
            if (arrived) arrived(&options);
        },
        [inFlight = inFlight_, arrived, leave](const kit::JsonError&) {
            *inFlight = false;
            if (arrived) arrived(nullptr);
            showThenLeave(failedMessage, "确定", leave);
        });
}
