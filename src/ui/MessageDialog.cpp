/*
 * Wraps CustomDialogView into one-button notices titled "温馨提示", and reads a request's answer as a
 * success flag and a message.
 */
#include "ui/MessageDialog.h"

std::string MessageDialog::messageOf(const kit::Json& answer) { return kit::displayText(answer, "msg"); }

void MessageDialog::show(const std::string& message, const char* button, CustomDialogView::CompleteHandle done) {
    CustomDialogView::create("温馨提示", message, {button})->showWithCompletion(std::move(done));
}

bool MessageDialog::isSuccess(const kit::Json& answer) {
    return answer.is_object() && kit::textOf(answer, "succeed") == "1";
}

void MessageDialog::showAnswer(const kit::Json& answer, const std::string& unreadable,
                               std::function<void()> afterSuccess) {
    // Anything that is not a dictionary shows only the caller's fallback text, and afterSuccess is
    // not run.
    if (!answer.is_object()) return show(unreadable);
    const bool succeeded = isSuccess(answer);
    auto dialog = CustomDialogView::create("温馨提示", messageOf(answer), {"知道了"});
    const bool shown = dialog->showWithCompletion([succeeded, afterSuccess](int) {
        if (succeeded && afterSuccess) afterSuccess();
    });
    // When the dialog is not shown, its completion cannot run, so afterSuccess is called here
    // directly.
    if (!shown && succeeded && afterSuccess) afterSuccess();
}
