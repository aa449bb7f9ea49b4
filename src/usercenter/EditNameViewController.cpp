#include "usercenter/EditNameViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters that cannot be part of a nickname (they would break the request or the name).
constexpr const char* kForbidden = "& '%\"+";

std::shared_ptr<kit::Button> barTextButton(double x, const char* title) {
    auto button = kit::Button::create({x, 27, 50, 30}, title);
    button->setTitleFont(kit::Font::bold(15));
    button->setTitleColor(kit::Color::white());
    return button;
}

}  // namespace

std::shared_ptr<EditNameViewController> EditNameViewController::create() {
    return std::make_shared<EditNameViewController>();
}

void EditNameViewController::viewDidLoad() {
    initNav();
    initUI();
}

void EditNameViewController::initNav() {
    view()->setBackgroundColor(Palette::accountBackground());
    auto header = ScreenHeader::create("修改昵称");
    header->backButton()->setHidden(true);
    auto self = weakAs<EditNameViewController>();
    auto cancel = barTextButton(10, "取消");
    cancel->onTap = kit::weakAction(self, &EditNameViewController::leftItemClick);
    header->addSubview(cancel);
    auto save = barTextButton(kit::Screen::main().width() - 60, "保存");
    save->setIdentifier("saveButton");
    save->onTap = kit::weakAction(self, &EditNameViewController::saveButtonClick);
    header->addSubview(save);
    view()->addSubview(header);
}

void EditNameViewController::initUI() {
    const double width = kit::Screen::main().width();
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
    userNameText_->resignOnReturn();
    band->addSubview(userNameText_);
    view()->addSubview(band);
    view()->addTapRecognizer(kit::weakAction(view()->weakAs<kit::View>(), &kit::View::endEditing));
}

void EditNameViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

void EditNameViewController::saveButtonClick() {
    view()->endEditing();
    const std::string nickName = userNameText_->text();
    if (nickName.empty()) return MessageDialog::show("昵称不能为空");
    if (nickName.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("昵称不能含有特殊符号");
    const std::string userid = SignedInUser::useridText();
    SignedRequest::send(
        endpoints::USER_BASIC_NICKNAME, {.values = {{"u_id", userid}, {"nickname", nickName}}},
        kit::weakAction(weakAs<EditNameViewController>(), &EditNameViewController::nickNameArrived, nickName));
}

void EditNameViewController::nickNameArrived(const std::string& sent, const Answer& answer) {
    if (answer.failed()) return MessageDialog::show("昵称修改失败，请稍后重试");
    // The name stored is the one the server accepted, not what the field holds by then; it is
    // stored even when the editor has gone meanwhile.
    auto leave = kit::weakAction(weakAs<EditNameViewController>(), &EditNameViewController::leftItemClick);
    MessageDialog::showAnswer(*answer.json(), "昵称修改失败，请稍后重试！", [sent, leave] {
        UserProfile::storeNickName(sent);
        leave();
    });
}
