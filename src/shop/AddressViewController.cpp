/*
 * Builds the delivery-address screen: a white panel of five captioned rows filled from the stored
 * profile address, a tappable region label that opens the region picker, and a save button below
 * the panel. Saving ends editing, reads the form, and either sends it through a signed request or
 * shows the first fault's message. When the region is missing, the picker reopens after that
 * message is dismissed. The server's answer is shown in a dialog, and only a success leaves the
 * screen, once that dialog is dismissed. A keyboard watch lifts the whole view while the
 * street-address text view is edited and lowers it otherwise, with pushLength_ holding the lift in
 * force.
 */
#include "shop/AddressViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "ui/AddressChoicePickerView.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/Style.h"

#include "kit/foundation/Log.h"
#include "kit/ui/Button.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <sstream>
#include <vector>

namespace {

constexpr double kFormTop = 84;
// Panel height. Rows are 50 points apart from 0, so the five rows end at 250, and the
// street-address text view (y 210, height 70) reaches 280, inside the panel.
constexpr double kFormHeight = 290;
// Gray marks the region label while it still shows the no-region text; choosing a region in the
// picker turns it black.
const kit::Color kRegionPlaceholder = kit::Color::lightGray();

// The region's names, split at each single blank, to preset the picker.
std::vector<std::string> regionNames(const std::string& region) {
    std::vector<std::string> names;
    std::string name;
    // getline on ' ' keeps empty pieces, so "A  B" gives "A", "", "B", and an empty region gives
    // no names at all.
    std::istringstream words(region);
    while (std::getline(words, name, ' ')) names.push_back(name);
    return names;
}

// A one-button dialog with a fixed title; `done` runs when it completes and defaults to empty for
// messages that only inform.
void showMessage(std::string_view message, const char* button, CustomDialogView::CompleteHandle done = {}) {
    CustomDialogView::create("温馨提示", std::string(message), {button})->showWithCompletion(std::move(done));
}

}  // namespace

// The screen must be owned by a shared_ptr, because buildContent calls shared_from_this and the
// actions are bound through weak references to it.
std::shared_ptr<AddressViewController> AddressViewController::create(std::string titleStr) {
    return std::make_shared<AddressViewController>(std::move(titleStr));
}

// The title is copied into the base's header settings before it is moved into titleStr_; bases
// initialize before members, so the move cannot empty it first.
AddressViewController::AddressViewController(std::string titleStr)
    : HeaderedViewController({.title = titleStr, .background = Palette::recordsBackground()}),
      titleStr_(std::move(titleStr)) {
    setHidesBottomBarWhenPushed(true);
}

void AddressViewController::buildContent() {
    const auto weak = weakAs<AddressViewController>();
    // A touch on the background puts the keyboard away.
    view()->addTapRecognizer(kit::weakAction(weak, &AddressViewController::endEditing));
    // The form must exist before the keyboard watch starts, since keyboardWillShow asks
    // detailsText_ whether it is being edited.
    initForm();
    // Keyboard show and hide events are bound weakly to this screen, like the tap and save
    // actions.
    keyboard_.follow(shared_from_this(), kit::weakAction(weak, &AddressViewController::keyboardWillShow),
                     kit::weakAction(weak, &AddressViewController::keyboardWillHide));
    const double width = kit::Screen::main().width();
    // Centers the 140-point button, e.g. x = (375 - 140) / 2 = 117.5 on a 375-point screen; y 420
    // is below the panel, which ends at 84 + 290 = 374.
    auto save = kit::Button::create({(width - 140) / 2, 420, 140, 42});
    save->setImage("savebtn");
    save->setImageText("保存");
    save->setCornerRadius(5);
    save->setIdentifier(saveIdentifier);
    save->onTap = kit::weakAction(weak, &AddressViewController::saveButtonClick);
    view()->addSubview(save);
}

void AddressViewController::initForm() {
    const double width = kit::Screen::main().width();
    auto panel = kit::View::create({0, kFormTop, width, kFormHeight});
    panel->setBackgroundColor(kit::Color::white());
    // Six hairlines: one at the top of each 50-point row and one on the panel's bottom edge at
    // 289.
    for (double y : {0.0, 50.0, 100.0, 150.0, 200.0, kFormHeight - 1}) {
        auto rule = kit::View::create({0, y, width, 1});
        rule->setBackgroundColor(kit::Color::black(0.1));
        panel->addSubview(rule);
    }
    // Row r's caption sits at y = 10 + 50r. For example, the region caption (r = 3) sits at 160,
    // the same y as the region label below.
    const char* captions[] = {"收货人", "手机号码", "固定电话", "地区", "详细地址"};
    for (int row = 0; row < 5; ++row) {
        auto caption = kit::Label::create({15, 10 + 50.0 * row, 60, 30}, captions[row]);
        caption->setFont(kit::Font::system(15));
        panel->addSubview(caption);
    }
    // Read once when the form is built; later edits reach the server only through save.
    const UserProfile::DeliveryAddress stored = UserProfile::deliveryAddress();
    // Builds one single-line input at y with the stored text; `digits` gives the number pad to the
    // two phone fields. It captures by reference, so it runs only inside initForm.
    auto field = [&](double y, const char* identifier, const char* placeholder, const std::string& text, bool digits) {
        auto input = kit::TextField::create({90, y, width - 110, 30});
        input->setIdentifier(identifier);
        input->setFont(kit::Font::system(15));
        input->setPlaceholder(placeholder);
        input->setReturnKeyType(kit::ReturnKeyType::Next);
        if (digits) input->setKeyboardType(kit::KeyboardType::NumberPad);
        input->setText(text);
        input->resignOnReturn();
        panel->addSubview(input);
        return input;
    };
    userNameText_ = field(10, "deliveryName", "收货人姓名", stored.name, false);
    accountText_ = field(60, "deliveryMobile", "手机号码", stored.mobile, true);
    phoneText_ = field(110, "deliveryPhone", "固定电话（可不填）", stored.phone, true);

    // An empty stored region shows the AddressForm::noRegion text instead. form() reads the
    // label's text, so until a region is chosen it returns that text as the region.
    const std::string& region = stored.region;
    addressText_ =
        kit::Label::create({90, 160, width - 110, 30}, region.empty() ? std::string(AddressForm::noRegion) : region);
    addressText_->setFont(kit::Font::system(15));
    addressText_->setTextColor(region.empty() ? kRegionPlaceholder : kit::Color::black());
    // Enabled so the tap recognizer added next can receive touches on the label.
    addressText_->setUserInteractionEnabled(true);
    addressText_->setIdentifier(regionIdentifier);
    addressText_->addTapRecognizer(
        kit::weakAction(weakAs<AddressViewController>(), &AddressViewController::showRegionPicker));
    panel->addSubview(addressText_);

    // The multi-line street-address field is the only one for which keyboardWillShow lifts the
    // form.
    detailsText_ = kit::TextView::create({90, 210, width - 110, 70});
    detailsText_->setFont(kit::Font::system(15));
    detailsText_->setIdentifier("deliveryAddress");
    detailsText_->setReturnKeyType(kit::ReturnKeyType::Done);
    detailsText_->setText(stored.address);
    detailsText_->resignOnReturn();
    panel->addSubview(detailsText_);
    view()->addSubview(panel);
}

// Reads the five controls in the order the request sends them: name, mobile, phone, region label
// text, street address.
AddressForm AddressViewController::form() const {
    return {userNameText_->text(), accountText_->text(), phoneText_->text(), addressText_->text(),
            detailsText_->text()};
}

void AddressViewController::endEditing() { view()->endEditing(); }

// Ends editing first so the keyboard does not stay over the picker. The picker is preset from the
// label's current text, and a chosen area replaces that text in black.
void AddressViewController::showRegionPicker() {
    endEditing();
    auto picker = AddressChoicePickerView::create(regionNames(addressText_->text()));
    picker->setBlock(kit::weakAction(
        weakAs<AddressViewController>(),
        [](AddressViewController& screen, AddressChoicePickerView&, kit::Button&, const AreaObject& locate) {
            screen.addressText_->setText(locate.description());
            screen.addressText_->setTextColor(kit::Color::black());
        }));
    picker->show();
}

// Only the first fault is reported. A missing region reopens the picker when its dialog completes,
// any other fault only shows its message, and a form with no fault is sent.
void AddressViewController::saveButtonClick() {
    endEditing();
    const AddressForm typed = form();
    const AddressForm::Fault fault = typed.firstFault();
    if (fault == AddressForm::Fault::none) return requestSaveAddress(typed);
    if (fault == AddressForm::Fault::noRegion)
        return showMessage(AddressForm::message(fault), "确定",
                           kit::weakAction(weakAs<AddressViewController>(), &AddressViewController::showRegionPicker));
    showMessage(AddressForm::message(fault), "确定");
}

// Sends the user's id with the five typed fields; the reply reaches saveArrived through an action
// bound weakly to this screen.
void AddressViewController::requestSaveAddress(const AddressForm& typed) {
    SignedRequest::send(endpoints::USER_WULIU,
                        {.values = {{"u_id", SignedInUser::useridText()},
                                    {"name", typed.name},
                                    {"mobile", typed.mobile},
                                    {"phone", typed.phone},
                                    {"region", typed.region},
                                    {"address", typed.address}}},
                        kit::weakAction(weakAs<AddressViewController>(), &AddressViewController::saveArrived));
}

// No JSON or a non-object reply shows a fixed failure text. A succeed other than "1" shows the
// server's msg and keeps the screen open, so the user can correct the form and save again.
void AddressViewController::saveArrived(const Answer& answer) {
    const kit::Json* reply = answer.json();
    if (!reply) return showMessage("更新地址失败，请稍后重试", "确定");
    if (!reply->is_object()) return showMessage("更新地址失败，请稍后重试！", "确定");
    if (kit::textOf(*reply, "succeed") != "1") return showMessage(kit::displayText(*reply, "msg"), "知道了");
    // The screen leaves only once the person has read that the address was taken.
    showMessage(kit::displayText(*reply, "msg"), "知道了",
                kit::weakAction(weakAs<AddressViewController>(), &AddressViewController::leftItemClick));
}

void AddressViewController::keyboardWillShow(const kit::Json& keyboard) {
    // Reads keyboard.frame.height, taking 0 whenever the payload or its frame is not an object;
    // the height is truncated to int.
    const kit::Json frame = keyboard.is_object() ? keyboard.value("frame", kit::Json::object()) : kit::Json::object();
    keyboardHeight_ = frame.is_object() ? static_cast<int>(frame.value("height", 0.0)) : 0;
    kit::log("keyboardWillShow————————{}", keyboardHeight_);
    // Only the street address sits low enough to be covered; the other fields bring the form back.
    moveForm(detailsText_->isFirstResponder() ? AddressForm::lift(kit::Screen::main().height(), keyboardHeight_) : 0);
}

void AddressViewController::keyboardWillHide() {
    // Clears the stored height and brings the view back to y = 0.
    keyboardHeight_ = 0;
    moveForm(0);
}

// Returns early when this lift is already applied, so repeated events for the same field start no
// new animation. Otherwise it records the lift and animates the view's y to -lift, e.g. a lift of
// 120 raises the view 120 points and 0 restores it.
void AddressViewController::moveForm(double lift) {
    if (lift == pushLength_) return;
    pushLength_ = lift;
    kit::View::animate(kit::Keyboard::animationDuration,
                       kit::weakAction(view()->weakAs<kit::View>(), [lift](kit::View& content) {
                           kit::Rect frame = content.frame();
                           frame.y = -lift;
                           content.setFrame(frame);
                       }));
}
