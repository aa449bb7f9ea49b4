/*
 * Builds the controls the account screens share, sized from the main screen's width, and passes
 * dialog work on to MessageDialog. Panels are inset by scaled(50) on each side. Fields sit
 * scaled(40) inside a panel and are scaled(180) narrower than the screen, so a field is centred in
 * its panel with scaled(40) free on each side: (W - scaled(100)) - scaled(40) - (W - scaled(180))
 * = scaled(40). mobileField and passwordField are built on field, and titledButton is built on
 * wideButton. Only the fields are added to a panel here; panels and buttons are returned for the
 * caller to place.
 */
#include "signin/AccountForm.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "ui/AccountInput.h"
#include "ui/MessageDialog.h"
#include "ui/Style.h"

std::shared_ptr<kit::ImageView> AccountForm::panel(double y, double height) {
    const double width = kit::Screen::main().width();
    // The frame is given in screen coordinates, so the caller must add the panel straight to the
    // screen's view for the insets to hold.
    auto panel = kit::ImageView::create({scaled(50), y, width - scaled(100), height}, "account_bgimage");
    // Interaction is switched on for the picture because the fields added to it must take input.
    panel->setUserInteractionEnabled(true);
    return panel;
}

std::shared_ptr<kit::TextField> AccountForm::field(kit::View& panel, double y, std::string placeholder,
                                                   kit::ReturnKeyType returnKey) {
    const double width = kit::Screen::main().width();
    // The width and x-inset are scaled but the height stays a fixed 30 points, so a panel 50
    // points tall leaves 10 points above a field placed at y 10.
    auto field = kit::TextField::create({scaled(40), y, width - scaled(180), 30});
    field->setPlaceholder(std::move(placeholder));
    field->setFont(kit::Font::system(15));
    field->setTextAlignment(kit::TextAlignment::Center);
    field->setReturnKeyType(returnKey);
    panel.addSubview(field);
    return field;
}

std::shared_ptr<kit::TextField> AccountForm::mobileField(kit::View& panel) {
    // A y of 10 puts the number field in the top row of any panel.
    auto mobile = field(panel, 10, "请输入手机号", kit::ReturnKeyType::Next);
    mobile->setKeyboardType(kit::KeyboardType::NumberPad);
    return mobile;
}

std::shared_ptr<kit::TextField> AccountForm::passwordField(kit::View& panel, double y, std::string placeholder) {
    auto password = field(panel, y, std::move(placeholder), kit::ReturnKeyType::Done);
    password->setSecureTextEntry(true);
    return password;
}

std::shared_ptr<kit::Button> AccountForm::wideButton(double y) {
    // The button is centred on the screen rather than on a panel; on a 375-point-wide screen its x
    // is (375 - 190) / 2 = 92.5.
    auto button = kit::Button::create({(kit::Screen::main().width() - 190) / 2, y, 190, 45});
    button->setCornerRadius(5);
    return button;
}

std::shared_ptr<kit::Button> AccountForm::titledButton(double y, std::string title) {
    auto button = wideButton(y);
    button->setBackgroundImage("buttonbgImage");
    button->setBackgroundImage("buttonbgImage_s", kit::Button::State::Highlighted);
    button->setTitle(std::move(title));
    button->setTitleFont(kit::Font::bold(15));
    return button;
}

void AccountForm::limitLength(kit::TextField& field, std::size_t limit) {
    // limitedAfterEdit returns a view of the field's text, so it is copied into a std::string
    // before setText replaces that text.
    const std::string_view limited = AccountInput::limitedAfterEdit(field.text(), limit);
    // The text is only rewritten when the cut shortened it, so an edit that stays within the limit
    // leaves the field as it is.
    if (limited.size() != field.text().size()) field.setText(std::string(limited));
}

// Each field is set up on its own; an empty list does nothing.
void AccountForm::resignOnReturn(std::initializer_list<std::shared_ptr<kit::TextField>> fields) {
    for (const auto& field : fields) field->resignOnReturn();
}

void AccountForm::endEditingOnTap(const std::shared_ptr<kit::View>& view) {
    view->addTapRecognizer(kit::weakAction(view, &kit::View::endEditing));
}

void AccountForm::showMessage(const std::string& message, const char* button, CustomDialogView::CompleteHandle done) {
    MessageDialog::show(message, button, std::move(done));
}

bool AccountForm::isSuccess(const kit::Json& answer) { return MessageDialog::isSuccess(answer); }

void AccountForm::showAnswer(const kit::Json& answer, const char* unreadable, std::function<void()> afterSuccess) {
    MessageDialog::showAnswer(answer, unreadable, std::move(afterSuccess));
}
