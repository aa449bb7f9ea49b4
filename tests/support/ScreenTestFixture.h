#pragma once

#include "RequestTestFixture.h"

#include "kit/foundation/Json.h"
#include "kit/net/HttpResponse.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"
#include "ui/ShopTab.h"

#include <memory>
#include <string>
#include <vector>

class CustomDialogView;

// A screen test: the request fixture plus a key window holding a five-tab shell whose tabs are
// navigation stacks over plain root screens, named and ordered as the client's shell names and
// orders them. Screens under test are pushed onto a tab's stack.
class ScreenTestFixture : public RequestTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes `screen` onto the stack of tab `tab` and selects that tab.
    void push(const std::shared_ptr<kit::ViewController>& screen, int tab = 4);
    std::shared_ptr<kit::NavigationController> stack(int tab = 4) const;

    // The dialogs on the window that are open (not answered and fading out).
    std::vector<std::shared_ptr<CustomDialogView>> openDialogs() const;
    // The message of the only open dialog ("" and a test failure when there is not exactly one).
    std::string dialogMessage() const;
    // Taps the open dialog's button with this title and lets its closing animation end.
    void answerDialog(const std::string& button);
    // Canned transport answers: an answer with a body, or a connection that failed.
    static kit::HttpResponse answer(int status, std::string contentType, std::string body);
    static kit::HttpResponse failure(std::string error);
    // The texts on the window that show what no person should read: "(null)", "<null>", a raw
    // JSON structure, a number in exponent form, NaN or infinity.
    std::vector<std::string> rawTextsShown() const;
    // Moves the manual clock on, firing due timers and animations.
    void advance(double seconds);
    // What the automation console answers to the command `line` on this window.
    static kit::Json console(const std::string& line);
    // The controls in sight that the console has no name for, as its dump's tree describes them
    // (a screen names its picture-only controls, so there should be none).
    std::vector<std::string> namelessControls() const;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TabBarController> tabs;
};
