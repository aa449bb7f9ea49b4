#pragma once

#include "kit/foundation/Json.h"
#include "ui/LoadingView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The payment options the server offers (PAY_OPTION): the payment and top-up screens ask for
// them the same way and read what they need.
struct PayOptions {
    std::vector<std::string> payWallArr;  // `pay_type`, in order
    std::string payNoteStr;               // `pay_note`
    std::vector<std::string> moneyArr;    // `pay_val`, in order: the top-up amounts

    // Lists keep their texts and numbers, as text; anything else in them is left out.
    static PayOptions from(const kit::Json& answer);
};

// The options request of one screen: one at a time, the screen's busy indicator spinning while
// it is out. An answer that is not a good dictionary, or
// a failed request, shows its "温馨提示" dialog; closing it runs `leave`.
class PayOptionsRequest {
public:
    static constexpr const char* failedMessage = "信息加载出错，请稍后重试";

    // Runs on every completion, with the options of a good answer and null otherwise (before the
    // dialog shows).
    using Arrived = std::function<void(const PayOptions* options)>;

    // Does nothing while a request of this owner is out.
    void start(std::weak_ptr<LoadingView> indicator, Arrived arrived, std::function<void()> leave);
    bool isRequest() const { return *inFlight_; }

private:
    // Shared with the completion, so that it can clear the mark whatever became of the owner.
    std::shared_ptr<bool> inFlight_ = std::make_shared<bool>(false);
};
