#pragma once

#include "kit/foundation/Json.h"
#include "kit/net/JsonResult.h"

#include <functional>
#include <utility>

// What one request brings back, in its one completion: the server's answer read as JSON, or the
// failure that left none (no cipher, no address, a transport failure, an unreadable answer).
// Whether an answer is good is the caller's judgement: a "succeed" of "0" is still an answer.
class Answer {
public:
    explicit Answer(kit::JsonResult result) : result_(std::move(result)) {}

    // The answer; null when the request failed.
    const kit::Json* json() const { return result_.value ? &*result_.value : nullptr; }
    bool failed() const { return !result_.ok(); }
    // Why it failed; meaningful only when failed().
    const kit::JsonError& error() const { return result_.error; }

private:
    kit::JsonResult result_;
};

using Completion = std::function<void(const Answer& answer)>;
