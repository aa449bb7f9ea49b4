/*
 * Declares the password-reset screen on top of AccountScreen. It holds the code field and the two
 * buttons, the countdown and keyboard-offset state, and one SendingGuard for each request so that
 * a code request and a reset can each be in flight only once. accountChanged is routed to
 * updateCodeButton, so every edit of the number re-evaluates the code button.
 */
#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/Button.h"
#include "net/Answer.h"
#include "signin/AccountScreen.h"
#include "ui/KeyboardWatch.h"
#include "ui/SendingGuard.h"

#include <memory>

// Resets a forgotten password: the user has an SMS code sent to the number, then sets a new
// password with it. The edited field is kept above the keyboard.
class ForgotViewController : public AccountScreen {
public:
    static constexpr int countdownSeconds = 60;

    static std::shared_ptr<ForgotViewController> create();
    ForgotViewController();

    void getCodeButtonClick();
    void resetPasswordClick();
    void leftItemClick() override;

    const std::shared_ptr<kit::TextField>& codeText() const { return codeText_; }
    const std::shared_ptr<kit::Button>& codeButton() const { return codeButton_; }
    const std::shared_ptr<kit::Button>& registerButton() const { return registerButton_; }
    int countDowmTime() const { return countDowmTime_; }
    int pushLength() const { return pushLength_; }

protected:
    void initUI() override;
    void accountChanged() override { updateCodeButton(); }

private:
    std::shared_ptr<kit::TextField> codeText_;
    std::shared_ptr<kit::Button> codeButton_;
    std::shared_ptr<kit::Button> registerButton_;
    // How far the view is shifted up now; 0 when it is at rest.
    int pushLength_ = 0;
    // The keyboard's height from its last show event, and 0 while it is hidden.
    int keyboardHeight_ = 0;
    kit::TimerHandle changeTimer_;
    // Seconds left before another code may be requested; 0 when none is pending.
    int countDowmTime_ = 0;
    SendingGuard codeSending_;
    SendingGuard resetSending_;
    KeyboardWatch keyboard_;

    void codeEditChanged();
    void updateCodeButton();
    void codeAnswered(const Answer& answer);
    void startCountDown();
    void countDownTick();
    void resetAnswered(const Answer& answer);
    void keyboardWillShow(const kit::Json& info);
    void keyboardWillHide();
    void textFieldDidBeginEditing();
    void shiftToPanelTop(int top);
    void moveBack();
};
