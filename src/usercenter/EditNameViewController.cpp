/*
 * Changes the nickname. buildContent swaps the back button for 取消 and 保存 header buttons and shows
 * a text field prefilled with the stored nickname. saveButtonClick checks the text, sends it with
 * SignedRequest, and hands the answer to nickNameArrived only while the editor is still on a
 * navigation stack. The stored nickname changes only from an answer, and always to the name
 * captured when it was sent.
 */
#include "usercenter/EditNameViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "ui/HeaderTextButton.h"
#include "ui/MessageDialog.h"
#include "ui/Style.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters that cannot be part of a nickname (they would break the request or the name).
constexpr const char* kForbidden = "& '%\"+";

}  // namespace

EditNameViewController::EditNameViewController()
    : HeaderedViewController({.title = "修改昵称", .background = Palette::accountBackground()}) {}

std::shared_ptr<EditNameViewController> EditNameViewController::create() {
    return std::make_shared<EditNameViewController>();
}

void EditNameViewController::buildContent() {
    // The back button is hidden because the 取消 button on the left takes its place and also ends
    // editing.
    header()->backButton()->setHidden(true);
    auto self = weakAs<EditNameViewController>();
    using End = HeaderTextButton::End;
    HeaderTextButton::addTo(*header(), End::left, "取消")->onTap =
        kit::weakAction(self, &EditNameViewController::leftItemClick);
    HeaderTextButton::addTo(*header(), End::right, "保存", "saveButton")->onTap =
        kit::weakAction(self, &EditNameViewController::saveButtonClick);

    const double width = kit::Screen::main().width();
    // A white band 50 points high at y 84. The rules at y 0 and 49, each 1 point high, draw its
    // top and bottom hairlines.
    auto band = kit::View::create({0, 84, width, 50});
    band->setBackgroundColor(kit::Color::white());
    for (double y : {0.0, 49.0}) {
        auto rule = kit::View::create({0, y, width, 1});
        rule->setBackgroundColor(kit::Color::black(0.1));
        band->addSubview(rule);
    }
    userNameText_ = kit::TextField::create({15, 10, width - 30, 30});
    userNameText_->setFont(kit::Font::system(15));
    userNameText_->setPlaceholder("输入昵称");
    userNameText_->setIdentifier("nickNameField");
    userNameText_->setReturnKeyType(kit::ReturnKeyType::Done);
    userNameText_->setText(UserProfile::nickName());
    // Done on the keyboard only dismisses it; saving needs the 保存 button.
    userNameText_->resignOnReturn();
    band->addSubview(userNameText_);
    view()->addSubview(band);
    // A tap anywhere on the screen ends editing, so the keyboard can be dismissed without saving.
    view()->addTapRecognizer(kit::weakAction(view()->weakAs<kit::View>(), &kit::View::endEditing));
}

void EditNameViewController::leftItemClick() {
    view()->endEditing();
    HeaderedViewController::leftItemClick();
}

void EditNameViewController::saveButtonClick() {
    view()->endEditing();
    const std::string nickName = userNameText_->text();
    // The empty check comes first. A text made only of spaces is not empty, so it fails the next
    // check instead, with the special-symbol message.
    if (nickName.empty()) return MessageDialog::show("昵称不能为空");
    // Any single forbidden character rejects the whole name. For example, "a b" is refused for its
    // space.
    if (nickName.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("昵称不能含有特殊符号");
    const std::string userid = SignedInUser::useridText();
    SignedRequest::send(endpoints::USER_BASIC_NICKNAME, {.values = {{"u_id", userid}, {"nickname", nickName}}},
                        [editor = weakAs<EditNameViewController>(), nickName](const Answer& answer) {
                            auto open = editor.lock();
                            // A screen that is still alive but no longer on a navigation stack
                            // counts as left and takes the silent path below.
                            if (open && open->navigationController()) return open->nickNameArrived(nickName, answer);
                            // Left while the request was out: the name the shop took is kept all
                            // the same, without a word to a screen the user has left.
                            if (answer.json() && MessageDialog::isSuccess(*answer.json()))
                                UserProfile::storeNickName(nickName);
                        });
}

void EditNameViewController::nickNameArrived(const std::string& sent, const Answer& answer) {
    // On a failed request nothing is stored and the editor stays open, so the user can try again.
    if (answer.failed()) return MessageDialog::show("昵称修改失败，请稍后重试");
    // The name stored is the one the server accepted, not what the field holds by then.
    auto leave = kit::weakAction(weakAs<EditNameViewController>(), &EditNameViewController::leftItemClick);
    // The stored name and the exit both happen inside the dialog's callback. Leaving goes through
    // leftItemClick, so editing ends before the screen is popped.
    MessageDialog::showAnswer(*answer.json(), "昵称修改失败，请稍后重试！", [sent, leave] {
        UserProfile::storeNickName(sent);
        leave();
    });
}
