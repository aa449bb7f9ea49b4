#pragma once

#include "kit/foundation/Json.h"
#include "ui/CustomDialogView.h"

#include <functional>
#include <string>

// The "温馨提示" dialogs with which screens report input errors and request outcomes.
class MessageDialog {
public:
    MessageDialog() = delete;

    // One button ("确定" unless given); `done` runs when it is pressed.
    static void show(const std::string& message, const char* button = "确定",
                     CustomDialogView::CompleteHandle done = {});
    // An answer's `msg` as it may be shown: text or a number as it is, "" for anything else.
    static std::string messageOf(const kit::Json& answer);
    // A dictionary answer whose `succeed` reads "1".
    static bool isSuccess(const kit::Json& answer);
    // A dictionary answer shows its `msg` with "知道了"; once a successful one is closed,
    // `afterSuccess` runs, and at once when its dialog is dropped because another is open, so
    // that a success is never lost. Anything else shows `unreadable` with "确定".
    static void showAnswer(const kit::Json& answer, const std::string& unreadable, std::function<void()> afterSuccess);
};
