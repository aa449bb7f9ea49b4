/*
 * Runs one fuzz input through the whole client: the input's first line names an endpoint and the
 * rest is the body served as that endpoint's answer, while every other endpoint gets its healthy
 * corpus answer. runOnce resets the manual clock, the stored defaults and the fake transport,
 * stores a signed-in user with a cart, launches the application, selects each tab, then opens the
 * screens listed as reading the chosen endpoint, fills their fields, presses their main control
 * and dumps the window. The Shop singleton holds the process-wide data directory and fake
 * transport; the endpoint names, healthy answers and visit map are each built once, on first use,
 * and reused by every run.
 */
#include "AnswerStage.h"

#include "support/FakeDeviceFacts.h"

#include "app/AppDelegate.h"
#include "app/MainTabBarController.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PastPublishViewController.h"
#include "net/Endpoints.h"
#include "net/ServerHosts.h"
#include "net/TYDeviceInfoCenter.h"
#include "shop/AddressViewController.h"
#include "shop/FrostListViewController.h"
#include "shop/IndentViewController.h"
#include "shop/LogisticsViewController.h"
#include "shop/ShopPayViewController.h"
#include "shop/TopUpViewController.h"
#include "shop/TopupRecordViewController.h"
#include "signin/ForgotViewController.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/EditNameViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/LuckyViewController.h"
#include "usercenter/UserDetailsViewController.h"

#include "kit/automation/Dump.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/FakeTransport.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TextField.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace answerfuzz {

namespace {

// Every run restarts the manual clock at this same value, so timed behaviour repeats identically
// from run to run.
constexpr double kStart = 1'700'000'000;
// Stored as the signed-in user's EncryptionAlgorithm; runOnce removes it when CIPHER is chosen.
constexpr const char* kCipher = "m86j10x^:^1^:^1k2e3y";
// A product as the shop lists it; its `detail` address is the product detail endpoint's.
const char* const kProduct =
    R"({"p_id":"1","pn_id":"11","pro_no":"1","title":"商品","img":"http://img.test/1.png","num":"100",)"
    R"("re_num":"40","buy_num":"60","detail":"http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=11"})";

// Parsed anew on each call, so a caller can change its copy, as storeSignedInUserWithACart does
// with shopNum.
kit::Json product() { return kit::Json::parse(kProduct); }

// A screen to open over the started application and what a person then does there.
struct Visit {
    std::function<std::shared_ptr<kit::ViewController>()> open;
    // Defaults to doing nothing, so a visit without an action only opens and fills the screen.
    std::function<void(kit::ViewController&)> act = [](kit::ViewController&) {};
};

// Wraps a typed factory and an optional member action; the action's static_cast relies on `open`
// having produced a Screen, and a null action keeps the empty default.
template <class Screen>
Visit visitOf(std::function<std::shared_ptr<Screen>()> open, void (Screen::*action)() = nullptr) {
    Visit made{[open] { return open(); }};
    if (action) made.act = [action](kit::ViewController& screen) { (static_cast<Screen&>(screen).*action)(); };
    return made;
}

// The visits that read each endpoint. Endpoints the start itself reads (cipher, configuration,
// notices, the tabs' lists, the user centre and its menu) need none.
const std::map<std::string, std::vector<Visit>, std::less<>>& visitsReading() {
    // Built once on the first call, so each factory lambda is captured once for the whole process.
    static const std::map<std::string, std::vector<Visit>, std::less<>> visits = [] {
        const Visit details = visitOf<DetailsViewController>([] { return DetailsViewController::create(product()); });
        const Visit pay = visitOf<ShopPayViewController>([] { return ShopPayViewController::create(); },
                                                         &ShopPayViewController::submitButtonClick);
        // A copy of `pay` whose action first selects row 1 of section 1, then submits; the map
        // lists it under PAY_AIBEI while plain `pay` is listed under PAY_ZHIFUBAO.
        Visit payOther = pay;
        payOther.act = [](kit::ViewController& screen) {
            auto& payScreen = static_cast<ShopPayViewController&>(screen);
            payScreen.myTableView()->selectRow({1, 1});
            payScreen.submitButtonClick();
        };
        const Visit topUp = visitOf<TopUpViewController>([] { return TopUpViewController::create(); },
                                                         &TopUpViewController::submitTopUpClick);
        Visit indent = visitOf<IndentViewController>([] { return IndentViewController::create("抢单记录"); });
        // Taps the element identified as "lucky-21" in the indent screen's view instead of
        // pressing a member action.
        indent.act = [](kit::ViewController& screen) {
            kit::test::tap(kit::test::findIdentifier(screen.view(), "lucky-21"));
        };
        const Visit userPage = visitOf<UserDetailsViewController>([] {
            auto page = UserDetailsViewController::create();
            // The page needs a user to show; u_id 8 is a different id from the stored user's 7.
            page->setUserInfoDict({{"u_id", "8"}, {"nickname", "幸运星"}, {"img", ""}});
            return page;
        });
        const Visit login = visitOf<LoginViewController>([] { return LoginViewController::create(); },
                                                         &LoginViewController::loginButtonClick);
        const Visit forgotCode = visitOf<ForgotViewController>([] { return ForgotViewController::create(); },
                                                               &ForgotViewController::getCodeButtonClick);
        const Visit forgotReset = visitOf<ForgotViewController>([] { return ForgotViewController::create(); },
                                                                &ForgotViewController::resetPasswordClick);
        // Keys are endpoint names; an endpoint with no entry here is only exercised by the tab
        // walk in visitScreens.
        return std::map<std::string, std::vector<Visit>, std::less<>>{
            {"PRODUCT_DETAIL", {details}},
            {"PRODUCT_PARTICIPANTS", {details}},
            {"PRODUCT_HISTORY", {visitOf<PastPublishViewController>([] {
                 auto past = PastPublishViewController::create(
                     [](const kit::Json& period) { return DetailsViewController::create(period); });
                 past->setPublishPid("1");
                 return past;
             })}},
            {"PRODUCT_RESULT", {visitOf<LuckyRuleViewController>([] {
                 auto rule = LuckyRuleViewController::create();
                 rule->setPublishPnid("11");
                 return rule;
             })}},
            {"PAY_OPTION", {pay, topUp}},
            {"PAY_ZHIFUBAO", {pay}},
            {"PAY_AIBEI", {payOther}},
            {"PAY_TOPUP", {topUp}},
            {"PAY_LIST", {visitOf<TopupRecordViewController>([] { return TopupRecordViewController::create(""); })}},
            {"USER_JACKPOT", {indent}},
            {"USER_PARTICIPANTS", {indent, userPage}},
            {"USER_FREEZE", {visitOf<FrostListViewController>([] { return FrostListViewController::create(); })}},
            {"USER_SEND", {visitOf<LogisticsViewController>([] { return LogisticsViewController::create(""); })}},
            {"USER_WULIU",
             {visitOf<AddressViewController>([] { return AddressViewController::create("收货地址"); },
                                             &AddressViewController::saveButtonClick)}},
            {"USER_JACKPOTRECORD",
             {visitOf<LuckyViewController>([] { return LuckyViewController::create("我的幸运"); }), userPage}},
            {"USER_BASKSINGLE",
             {visitOf<BaskViewController>([] {
                  auto bask = BaskViewController::create();
                  bask->setBaskPidStr("1");
                  return bask;
              }),
              userPage}},
            {"USER_BASIC",
             {visitOf<EditNameViewController>([] { return EditNameViewController::create(); },
                                              &EditNameViewController::saveButtonClick)}},
            {"MESSAGE",
             {visitOf<FeedbackViewController>([] { return FeedbackViewController::create("意见反馈"); },
                                              &FeedbackViewController::confirmClick)}},
            {"LOGIN", {login}},
            {"REGISTER",
             {visitOf<RegisterViewController>([] { return RegisterViewController::create(); },
                                              &RegisterViewController::registerButtonClick)}},
            {"SMSCODE", {forgotCode}},
            {"PASSBACK", {forgotReset}},
        };
    }();
    return visits;
}

// One healthy answer per endpoint: the seed corpus, which is also where the fuzzer starts.
const std::map<std::string, std::string, std::less<>>& healthyAnswers() {
    // Each corpus file's first line is the endpoint name and the rest its answer; a file with no
    // newline is skipped, and a missing directory leaves the map empty because the error code ends
    // the iteration.
    static const std::map<std::string, std::string, std::less<>> answers = [] {
        std::map<std::string, std::string, std::less<>> read;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(SHOP_SOURCE_DIR) / "tests/fuzz/corpus", error)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            const std::string whole = text.str();
            const size_t newline = whole.find('\n');
            if (newline != std::string::npos) read[whole.substr(0, newline)] = whole.substr(newline + 1);
        }
        return read;
    }();
    return answers;
}

const std::vector<std::string>& endpointNames() {
    static const std::vector<std::string> names = [] {
        // Names keep the order of their first appearance in endpoints::all with duplicates
        // dropped, so an index maps to the same name every time.
        std::vector<std::string> all;
        for (const Endpoint* endpoint : endpoints::all)
            if (std::find(all.begin(), all.end(), endpoint->name) == all.end()) all.emplace_back(endpoint->name);
        return all;
    }();
    return names;
}

// Status 200 with a JSON content type, whatever the body holds, so a malformed body still reaches
// the client's parser.
kit::HttpResponse jsonAnswer(std::string body) {
    kit::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json";
    response.body = std::move(body);
    return response;
}

// The process-wide parts: a data directory of its own, fixed device facts, a fake shop.
struct Shop {
    std::filesystem::path directory;
    std::shared_ptr<kit::FakeTransport> transport = std::make_shared<kit::FakeTransport>();

    Shop() {
        // The store flushes to disk at every cart or sign-in change: in memory that costs nothing.
        const std::filesystem::path memory = "/dev/shm";
        // Falls back to the temporary directory where /dev/shm is missing; the process id keeps
        // parallel fuzzer processes apart.
        directory = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
                    ("shop-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        kit::Paths::setDataDirectory(directory);
        // Log lines are discarded.
        kit::setLogSink([](std::string_view) {});
        // From here on every HTTP request the client makes goes to the fake transport.
        kit::HttpClient::shared().setTransport(transport);
        TYDeviceInfoCenter::sharedDeviceInfo().setFacts(std::make_shared<FakeDeviceFacts>());
        ServerHosts::setApiHost("http://shop.test");
    }
    ~Shop() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
};

// Created on first use; its destructor at process exit removes the data directory.
Shop& shop() {
    static Shop instance;
    return instance;
}

void answerEveryEndpoint(const std::string& chosen, const std::string& body) {
    auto& transport = *shop().transport;
    for (const std::string& name : endpointNames()) {
        const auto healthy = healthyAnswers().find(name);
        // An endpoint with no corpus file answers "{}".
        transport.route(name + ".php", jsonAnswer(healthy == healthyAnswers().end() ? "{}" : healthy->second));
    }
    // The report of an unreadable answer reads its own answer: give it something to report.
    if (chosen == "DEBUG") transport.route("NOTICE.php", jsonAnswer("<html>500</html>"));
    // Routed after the loop, over the healthy answer that the loop gave the same path.
    transport.route(chosen + ".php", jsonAnswer(body));
    // The wallet pay path is not a .php endpoint, so it gets a fixed answer of its own.
    transport.route("/service/wallet/pay", jsonAnswer(R"({"result":{"resultStatus":"6001"},"return":"callback"})"));
}

// The stored user is signed in with 12 coins and one cart line: the listed product with shopNum
// "20".
void storeSignedInUserWithACart() {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("EncryptionAlgorithm", kCipher);
    defaults.set("userid", "7");
    defaults.set("userToken", "tk");
    defaults.set("money", "12");
    kit::Json line = product();
    line["shopNum"] = "20";
    defaults.set("shopCartMArr", kit::Json::array({line}));
}

// Drains pending work, moves the manual clock forward, then drains again so callbacks the advance
// made due also run.
void settle(double seconds = 2) {
    kit::RunLoop::main().drain();
    kit::test::advance(seconds);
    kit::RunLoop::main().drain();
}

// What a person does on a screen: fill its fields, press its main control, look at it all.
void work(const std::shared_ptr<kit::Window>& window, kit::ViewController& screen, const Visit& visit) {
    // Secure fields get a password-like text and the others a mobile number, so screens pass their
    // own input checks and send requests.
    for (const auto& field : kit::test::findAllOf<kit::TextField>(screen.view()))
        kit::test::type(field, field->isSecureTextEntry() ? "abc12345" : "13800000000");
    visit.act(screen);
    settle();
    kit::test::dump(window);
}

// Every tab once, so that each loads what it shows; then the visits that read `chosen`.
void visitScreens(AppDelegate& app, const std::string& chosen) {
    auto& tabs = *app.mainTabBarController;
    // Each tab is selected and settled in turn so that it loads the lists it shows.
    for (int tab = 0; tab < static_cast<int>(tabs.viewControllers().size()); ++tab) {
        tabs.setSelectedIndex(tab);
        settle();
    }
    kit::test::dump(app.window);
    const auto visits = visitsReading().find(chosen);
    // An endpoint without visits ends after the tab walk.
    if (visits == visitsReading().end()) return;
    tabs.setSelectedIndex(0);
    for (const Visit& visit : visits->second) {
        // Visits are pushed on tab 0's navigation stack; if that tab is not a navigation
        // controller, the remaining visits are skipped.
        auto stack = std::dynamic_pointer_cast<kit::NavigationController>(tabs.selectedViewController());
        if (!stack) return;
        auto screen = visit.open();
        stack->pushViewController(screen, false);
        settle();
        work(app.window, *screen, visit);
        // Popping back to the root makes every visit start from the same stack.
        stack->popToRootViewController(false);
        settle();
    }
}

}  // namespace

size_t endpointCount() { return endpointNames().size(); }

// The modulo wraps any index into the list, e.g. index 40 with 30 names gives name 10.
std::string endpointName(size_t index) { return endpointNames().at(index % endpointNames().size()); }

void runOnce(std::string_view input) {
    const size_t newline = input.find('\n');
    // With no newline the whole input is the name and the body is empty.
    std::string chosen(input.substr(0, newline));
    const std::string body(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
    const auto& names = endpointNames();
    if (std::find(names.begin(), names.end(), chosen) == names.end())
        chosen = names[std::hash<std::string>()(chosen) % names.size()];

    Shop& fake = shop();
    kit::Clock::useManual(kStart);
    // Drains work left over from the previous run before its defaults are replaced.
    kit::RunLoop::main().drain();
    // Removing the file before open makes each run begin with empty defaults.
    std::filesystem::remove(fake.directory / "defaults.json");
    kit::UserDefaults::standard().open(fake.directory);
    storeSignedInUserWithACart();
    // Without a stored cipher the start must request one, so the CIPHER answer is read.
    if (chosen == "CIPHER") kit::UserDefaults::standard().remove("EncryptionAlgorithm");
    answerEveryEndpoint(chosen, body);
    // Only the requests of this run remain recorded.
    fake.transport->clearRequests();

    {
        auto& application = kit::Application::shared();
        // Clears any application state the previous run left, before a fresh delegate is set.
        application.reset();
        auto delegate = std::make_shared<AppDelegate>();
        application.setDelegate(delegate);
        application.launch();
        settle();
        // A launch that failed to build the tab bar or window ends the run here.
        if (delegate->mainTabBarController && delegate->window) visitScreens(*delegate, chosen);
        // Reset inside the block, so the delegate is released before the final settle.
        application.reset();
    }
    settle();
    // Writes the defaults out, then the real clock is restored for whatever runs next.
    kit::UserDefaults::standard().synchronize();
    kit::Clock::useReal();
}

}  // namespace answerfuzz
