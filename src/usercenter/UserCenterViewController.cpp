/*
 * Runs the user-centre tab. create wires the session notification and the menu grid, buildContent
 * builds the profile block, header button and grid, and viewWillAppear refreshes them. Three
 * requests feed it, for the profile, the menu and the frozen coins. Profile and frozen-coin
 * answers are stored at once but drawn only once the view exists, since a notification can start a
 * request before the tab is shown. Those two requests each skip while one of their own is pending,
 * and the menu request skips while any screen's is; menu taps need a signed-in user and open a
 * screen chosen by the item's route.
 */
#include "usercenter/UserCenterViewController.h"

#include "usercenter/ActivityWebViewController.h"
#include "usercenter/AskViewController.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/LuckyViewController.h"
#include "usercenter/MoreViewController.h"
#include "usercenter/UserInfoViewController.h"
#include "usercenter/UserItemCell.h"
#include "usercenter/UserMenu.h"

#include "net/AppIdentity.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SessionNotifications.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "shop/AddressViewController.h"
#include "shop/FrostListViewController.h"
#include "shop/IndentViewController.h"
#include "shop/LogisticsViewController.h"
#include "shop/TopUpViewController.h"
#include "shop/TopupRecordViewController.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/HeaderTextButton.h"
#include "ui/MessageDialog.h"
#include "ui/Style.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ShareService.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

#include <map>

namespace {

constexpr double kRowHeight = 45;
constexpr const char* kShareTitle = "星澜集市";

// The screens a menu item opens under the item's title.
template <class Screen>
std::shared_ptr<kit::ViewController> titled(std::string title) {
    // Lets screens whose create takes only a title fit one function-pointer type for the map
    // below.
    return Screen::create(std::move(title));
}

// Routes missing here, other than Share and Bask, do nothing when chosen.
const std::map<UserMenu::Route, std::shared_ptr<kit::ViewController> (*)(std::string)> kTitledScreens = {
    {UserMenu::Route::Buy, &titled<IndentViewController>},
    {UserMenu::Route::Lucky, &titled<LuckyViewController>},
    {UserMenu::Route::Address, &titled<AddressViewController>},
    {UserMenu::Route::Logistics, &titled<LogisticsViewController>},
    {UserMenu::Route::Ask, &titled<AskViewController>},
    {UserMenu::Route::Topup, &titled<TopupRecordViewController>},
    {UserMenu::Route::Feedback, &titled<FeedbackViewController>},
    {UserMenu::Route::Activity, &titled<ActivityWebViewController>},
};

// One menu request at a time for the whole process, so that building the screen and its first
// appearance send one between them. Cleared by the answer whether or not the screen still lives.
bool menuInFlight = false;

}  // namespace

UserCenterViewController::UserCenterViewController()
    : HeaderedViewController({.title = "个人中心", .background = Palette::screenBackground(), .tabRoot = true}) {}

std::shared_ptr<UserCenterViewController> UserCenterViewController::create() {
    auto screen = std::make_shared<UserCenterViewController>();
    auto self = screen->weakAs<UserCenterViewController>();
    // Made in create, not buildContent, so the notification is handled before the view exists; the
    // observation lives in a member, and the handler is bound through the weak reference self.
    screen->getUserInfoObservation_ = kit::NotificationCenter::defaultCenter().observe(
        SessionNotifications::GetUserInfoNotification, kit::weakAction(self, &UserCenterViewController::getUserInfo));
    // Each menu cell shows its item on white, with an identifier of "menu-" followed by the item's
    // type.
    screen->menuSource_ = RecordGridSource::of<UserItemCell>([](UserItemCell& cell, const kit::Json& item, int) {
        cell.setItemInfo(item);
        cell.setBackgroundColor(kit::Color::white());
        cell.setIdentifier("menu-" + UserMenu::type(item));
    });
    screen->menuSource_->onSelect = kit::weakAction(self, &UserCenterViewController::menuItemChosen);
    return screen;
}

void UserCenterViewController::buildContent() {
    // The right header button opens the More page.
    HeaderTextButton::addTo(*header(), HeaderTextButton::End::right, "更多", "moreButton")->onTap =
        kit::weakAction(weakAs<UserCenterViewController>(), &UserCenterViewController::rightItemClick);

    const kit::Rect screen = kit::Screen::main().bounds();
    auto self = weakAs<UserCenterViewController>();
    // Every tap action is bound through the weak reference self.
    profile_ = UserCenterProfile::create(
        {.headImage = kit::weakAction(self, &UserCenterViewController::headImageClick),
         .login = kit::weakAction(self, &UserCenterViewController::loginButtonClick),
         .registration = kit::weakAction(self, &UserCenterViewController::registerButtonClick),
         .topUp = kit::weakAction(self, &UserCenterViewController::topUpButtonClick),
         .frostMoney = kit::weakAction(self, &UserCenterViewController::frostMoneyClick)});
    view()->addSubview(profile_);
    // Token presence, not isSignedIn, picks the block, both here and on each appearance.
    profile_->showSignedIn(SignedInUser::hasToken());

    if (AppConfig::isReducedMode()) {
        profile_->showCoins(false);
        // The fixed menu is set before the grid is attached, so the grid starts with rows.
        menuSource_->records() = UserMenu::reducedMenu();
    } else {
        getMenuList();
    }

    // One full-width row per line, 45 high, with 2 between rows.
    kit::FlowLayout layout;
    layout.itemSize = {screen.width, kRowHeight};
    layout.minimumInteritemSpacing = 0;
    layout.minimumLineSpacing = 2;
    // E.g. on a 667-high screen with scaled(118) of 118, the grid starts at 188 and is 429 high.
    myCollectionView_ =
        kit::CollectionView::create({0, scaled(118) + 70, screen.width, screen.height - scaled(118) - 120}, layout);
    myCollectionView_->setBackgroundColor(kit::Color::clear());
    menuSource_->attach(*myCollectionView_);
    view()->addSubview(myCollectionView_);
}

void UserCenterViewController::viewWillAppear(bool) {
    // What is stored now, so that a change of account never shows the previous user.
    showStoredProfile();
    getUserInfo();
    profile_->showSignedIn(SignedInUser::hasToken());
    if (AppConfig::isReducedMode()) {
        profile_->showCoins(false);
        // The fixed menu is put back and reloaded each time, even if unchanged.
        menuSource_->records() = UserMenu::reducedMenu();
        myCollectionView_->reloadData();
    } else {
        // Coins are shown again, undoing a hide from an earlier reduced-mode appearance.
        profile_->showCoins(true);
        getMenuList();
    }
    // The frozen total shown beside the coins is asked for each time, as the profile is.
    if (SignedInUser::isSignedIn()) getFreezeMoney();
}

// A refresh may come before the tab was ever shown (a purchase asks for one): the profile is
// stored then, and shown when the view is made.
void UserCenterViewController::showStoredProfile() {
    if (isViewLoaded()) profile_->showStoredProfile();
}

void UserCenterViewController::showPlaceholderHead() {
    if (isViewLoaded()) profile_->showPlaceholderHead();
}

void UserCenterViewController::getUserInfo() {
    // A signed-out user gets the placeholder head and no request.
    if (!SignedInUser::isSignedIn()) return showPlaceholderHead();
    // Skips while an earlier profile request of this screen is pending; userInfoArrived clears the
    // flag.
    if (isRequestInfo_) return;
    isRequestInfo_ = true;
    auto& defaults = kit::UserDefaults::standard();
    // The user id and token come from user defaults as stored text.
    SignedRequest::send(
        endpoints::USER, {.values = {{"u_id", defaults.string("userid")}, {"token", defaults.string("userToken")}}},
        kit::weakAction(weakAs<UserCenterViewController>(), &UserCenterViewController::userInfoArrived));
}

void UserCenterViewController::userInfoArrived(const Answer& answer) {
    // Cleared first so every exit path below leaves a new request possible.
    isRequestInfo_ = false;
    // A failed request only logs its error message through outsideValue.
    if (answer.failed()) return kit::log("{}", kit::outsideValue(answer.error().message));
    // An answer that MessageDialog::isSuccess rejects is dropped without storing.
    if (!MessageDialog::isSuccess(*answer.json())) return;
    UserProfile::store(*answer.json());
    // The header shows what was stored: a value the answer lacked keeps its stored text.
    showStoredProfile();
}

void UserCenterViewController::getMenuList() {
    if (menuInFlight) return;
    menuInFlight = true;
    auto arrived = kit::weakAction(weakAs<UserCenterViewController>(), &UserCenterViewController::menuArrived);
    // The wrapper clears the flag before calling arrived, a by-value copy of the weak action.
    SignedRequest::send(endpoints::MENU, {.values = {{"u_id", kit::UserDefaults::standard().string("userid")}}},
                        [arrived](const Answer& answer) {
                            menuInFlight = false;
                            arrived(answer);
                        });
}

void UserCenterViewController::menuArrived(const Answer& answer) {
    // Reduced mode shows its own fixed menu, whatever the server sends.
    if (!answer.json() || !answer.json()->is_array() || AppConfig::isReducedMode()) return;
    menuSource_->records() = *answer.json();
    myCollectionView_->reloadData();
}

void UserCenterViewController::getFreezeMoney() {
    // Same sign-in check as getUserInfo, but the user id comes from SignedInUser::useridText.
    if (!SignedInUser::isSignedIn()) return showPlaceholderHead();
    if (isRequestFreeze_) return;
    isRequestFreeze_ = true;
    SignedRequest::send(endpoints::USER_FREEZE, {.values = {{"u_id", SignedInUser::useridText()}}},
                        kit::weakAction(weakAs<UserCenterViewController>(), &UserCenterViewController::freezeArrived));
}

void UserCenterViewController::freezeArrived(const Answer& answer) {
    isRequestFreeze_ = false;
    if (answer.failed()) {
        // A failed request empties the list, so the frozen-coin page then opens with no records.
        frostMoneyArr_ = kit::Json::array();
        return;
    }
    const kit::Json& json = *answer.json();
    // A non-object answer or a succeed text of "0" changes nothing, keeping the list and the
    // stored total.
    if (!json.is_object() || kit::textOf(json, "succeed") == "0") return;
    UserProfile::storeFreezeMoney(json);
    const kit::Json records = json.value("arr", kit::Json());
    // An answer lacking an "arr" array, e.g. {"succeed":"1","arr":null}, gives an empty list.
    frostMoneyArr_ = records.is_array() ? records : kit::Json::array();
    // The stored total is drawn only if the view exists; otherwise building the view reads it.
    if (isViewLoaded()) profile_->showFreezeMoney();
}

void UserCenterViewController::headImageClick() {
    // Taps on the head of a signed-out user do nothing.
    if (SignedInUser::isSignedIn()) push(UserInfoViewController::create());
}

void UserCenterViewController::loginButtonClick() { push(LoginViewController::create()); }

void UserCenterViewController::registerButtonClick() { push(RegisterViewController::create()); }

void UserCenterViewController::topUpButtonClick() { push(TopUpViewController::create()); }

// Hands over the list from the latest answer, or an empty array before any answer.
void UserCenterViewController::frostMoneyClick() { push(FrostListViewController::create(frostMoneyArr_)); }

void UserCenterViewController::rightItemClick() { push(MoreViewController::create()); }

void UserCenterViewController::menuItemChosen(const kit::Json& item, int) {
    // Every menu item needs a signed-in user; otherwise the sign-in page opens.
    if (!SignedInUser::isSignedIn()) return loginButtonClick();
    const auto route = UserMenu::route(item);
    if (route == UserMenu::Route::Share) return share();
    if (route == UserMenu::Route::Bask) {
        auto bask = BaskViewController::create();
        // Opened with an empty post id.
        bask->setBaskPidStr("");
        return push(bask);
    }
    // The new screen is titled with the item's own title.
    if (auto opens = kTitledScreens.find(route); opens != kTitledScreens.end())
        push(opens->second(UserMenu::title(item)));
}

void UserCenterViewController::share() {
    // The tab bar is hidden without animation while the sheet shows; shareSheetClosed brings it
    // back.
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, false);
    auto& service = kit::ShareService::shared();
    const std::string link = AppConfig::downLoadURL();
    using Target = kit::ShareService::Target;
    // Three targets get the share title; all four get the download link.
    for (Target target : {Target::Qzone, Target::QQ, Target::WechatSession})
        service.shareData(target).title = kShareTitle;
    for (Target target : {Target::Qzone, Target::QQ, Target::WechatSession, Target::WechatTimeline})
        service.shareData(target).url = link;

    kit::ShareService::Sheet sheet;
    sheet.appKey = std::string(AppIdentity::servicesKey);
    sheet.shareText = AppConfig::shareText();
    sheet.shareImage = "AppIcon";
    sheet.targets = {Target::WechatTimeline, Target::Qzone, Target::WechatSession, Target::QQ};
    service.presentShareSheet(
        shared_from_this(), std::move(sheet),
        kit::weakAction(weakAs<UserCenterViewController>(), &UserCenterViewController::shareSheetClosed));
}

void UserCenterViewController::shareSheetClosed(std::optional<kit::ShareService::Target> chosen) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, false);
    // chosen is empty when the sheet closed without a pick, and one of two texts is logged
    // accordingly.
    kit::log("{}", chosen ? "点击" : "关闭");
}
