#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"
#include "ui/CustomDialogView.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

// The pieces the account screens (sign-in, registration, password reset) are built from, laid
// out on the screen's width: input panels with centred fields and the wide buttons below them,
// and the behaviour those screens share.
class AccountForm {
public:
    // A panel (the "account_bgimage" picture) at `y`, inset 50 points (scaled) on both sides.
    static std::shared_ptr<kit::ImageView> panel(double y, double height);
    // A centred 15-point field at `y` inside a panel.
    static std::shared_ptr<kit::TextField> field(kit::View& panel, double y, std::string placeholder,
                                                 kit::ReturnKeyType returnKey);
    // The mobile-number field at the top of a panel: "请输入手机号", number pad, return key Next.
    static std::shared_ptr<kit::TextField> mobileField(kit::View& panel);
    // A secure field at `y` inside a panel, return key Done.
    static std::shared_ptr<kit::TextField> passwordField(kit::View& panel, double y, std::string placeholder);
    // A 190x45 button centred on the screen at `y`, with rounded corners.
    static std::shared_ptr<kit::Button> wideButton(double y);
    // A wide button with the red background pictures and a bold title.
    static std::shared_ptr<kit::Button> titledButton(double y, std::string title);

    // Cuts an edited field's text back when the edit took it past `limit` characters.
    static void limitLength(kit::TextField& field, std::size_t limit);
    // The return key only puts the keyboard away.
    static void resignOnReturn(std::initializer_list<std::shared_ptr<kit::TextField>> fields);
    // A tap anywhere on `view` puts the keyboard away.
    static void endEditingOnTap(const std::shared_ptr<kit::View>& view);
    // A "温馨提示" dialog with one button.
    static void showMessage(const std::string& message, const char* button = "确定",
                            CustomDialogView::CompleteHandle done = {});
    // A dictionary answer whose `succeed` reads "1".
    static bool isSuccess(const kit::Json& answer);
    // Shows a dictionary answer's `msg` ("知道了") and runs `afterSuccess` once the dialog of a
    // successful one is closed; anything else shows `unreadable`.
    static void showAnswer(const kit::Json& answer, const char* unreadable, std::function<void()> afterSuccess);
};
