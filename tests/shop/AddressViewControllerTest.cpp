/*
 * Tests the address form's checks and the screen that edits and saves a delivery address. The form
 * tests call AddressForm directly: firstFault picks one fault by a fixed order, message turns it
 * into dialog text, and lift gives the keyboard offset. The screen tests push the screen onto the
 * user-centre tab, fill its fields, tap save and drain, then read the dialog, the tab's stack and
 * the requests the transport saw. Each case answers the dialog before it looks at what follows,
 * because the screen acts only once the message is read.
 */
#include "support/ScreenTestFixture.h"

#include "shop/AddressForm.h"
#include "shop/AddressViewController.h"
#include "ui/AddressChoicePickerView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"

namespace {

// Index of the tab whose navigation stack the screen is pushed onto and later popped back to its
// root.
constexpr int userCentreTab = 4;

// The cases fix the order of the checks: with every field wrong the name is reported, and with
// both the name and the street bad, the name's characters are reported.
TEST(AddressForm, ReportsTheFirstFaultInItsOrder) {
    const AddressForm good{"张三", "13800000000", "", "华南 广东省 广州市 天河区", "科技园1号"};
    // Each case is the valid form with one change, so only the field under test can produce the
    // fault.
    const auto with = [&good](auto change) {
        AddressForm form = good;
        change(form);
        return form;
    };
    using Fault = AddressForm::Fault;
    const struct {
        const char* why;
        AddressForm form;
        Fault fault;
    } cases[] = {
        {"all good", good, Fault::none},
        {"everything wrong", {"", "12", "", "请选择", ""}, Fault::noName},
        {"mobile 12…", with([](AddressForm& f) { f.mobile = "12800000000"; }), Fault::badMobile},
        {"mobile 13…", with([](AddressForm& f) { f.mobile = "13012345678"; }), Fault::none},
        {"mobile 19…", with([](AddressForm& f) { f.mobile = "19912345678"; }), Fault::none},
        {"mobile of 10 digits", with([](AddressForm& f) { f.mobile = "1381234567"; }), Fault::badMobile},
        {"mobile of 12 digits", with([](AddressForm& f) { f.mobile = "138123456789"; }), Fault::badMobile},
        {"full-width digits", with([](AddressForm& f) { f.mobile = "１３８１２３４５６７８"; }), Fault::badMobile},
        {"no region", with([](AddressForm& f) { f.region = "请选择"; }), Fault::noRegion},
        {"no street", with([](AddressForm& f) { f.address = ""; }), Fault::noAddress},
        {"a blank in the name", with([](AddressForm& f) { f.name = "张 三"; }), Fault::nameCharacters},
        {"a quote in the name", with([](AddressForm& f) { f.name = "张\"三"; }), Fault::nameCharacters},
        {"a plus in the street", with([](AddressForm& f) { f.address = "1+1号"; }), Fault::addressCharacters},
        {"name and street both bad", with([](AddressForm& f) {
             // Both fields hold disallowed characters; the expected fault shows the name is
             // checked before the street.
             f.name = "a&b";
             f.address = "%";
         }),
         Fault::nameCharacters},
        {"anything in the landline", with([](AddressForm& f) { f.phone = "010&+ '"; }), Fault::none},
        {"a blank in the region", with([](AddressForm& f) { f.region = "华北 北京市 东城区"; }), Fault::none},
    };
    // The case's description is printed with a failure, so a failing row can be told apart.
    for (const auto& c : cases) EXPECT_EQ(c.form.firstFault(), c.fault) << c.why;
    EXPECT_EQ(AddressForm::message(Fault::noRegion), "请选择地区");
}

// On the 480-point screen a 216-point keyboard lifts the form 106 points, and a 252.7-point
// keyboard lifts it 142. With no keyboard there is no lift.
TEST(AddressForm, LiftsTheStreetAddressClearOfTheKeyboardOnShortScreensOnly) {
    EXPECT_EQ(AddressForm::lift(667, 216), 0) << "a tall screen never moves";
    EXPECT_EQ(AddressForm::lift(480, 216), 106);
    EXPECT_EQ(AddressForm::lift(480, 252.7), 142);
    EXPECT_EQ(AddressForm::lift(480, 0), 0);
}

// SetUp signs in user 7 with a token and answers every save with success, unless a test routes
// another reply.
class AddressViewControllerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
        auto& defaults = kit::UserDefaults::standard();
        // The user id goes out as u_id and starts the signed text checked in the upload test.
        defaults.set("userid", "7");
        defaults.set("userToken", "tk");
        transport->routeJson("USER_WULIU.php", {{"succeed", "1"}, {"msg", "更新成功"}});
    }

    // Pushes the screen onto the user-centre tab, as the app opens it from there.
    std::shared_ptr<AddressViewController> open() {
        auto screen = AddressViewController::create("收货地址");
        push(screen, userCentreTab);
        return screen;
    }

    // The region goes into addressText and the street into detailsText; the tests read the fields
    // back under those names.
    static void fill(AddressViewController& screen, const AddressForm& form) {
        screen.userNameText()->setText(form.name);
        screen.accountText()->setText(form.mobile);
        screen.phoneText()->setText(form.phone);
        screen.addressText()->setText(form.region);
        screen.detailsText()->setText(form.address);
    }

    // Draining after the tap lets the save request and any dialog finish before the test asserts.
    // A failed ASSERT here ends only this helper, not the test.
    void save(AddressViewController& screen) {
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen.view(), AddressViewController::saveIdentifier)));
        drain();
    }

    // Returns null while no picker is shown, which the tests use to tell when it opens.
    std::shared_ptr<AddressChoicePickerView> shownPicker() const {
        return kit::test::findFirstOf<AddressChoicePickerView>(window);
    }
};

// With nothing stored, the region shows the grey placeholder. A stored null or "<null>" opens as
// an empty field.
TEST_F(AddressViewControllerTest, OpensFilledFromTheStoredAddress) {
    auto empty = open();
    EXPECT_EQ(empty->addressText()->text(), "请选择");
    EXPECT_EQ(empty->addressText()->textColor(), kit::Color::lightGray());
    EXPECT_EQ(empty->userNameText()->text(), "");
    // Pops without animation, so the second open builds a fresh screen from the stored values.
    stack(userCentreTab)->popToRootViewController(false);

    auto& defaults = kit::UserDefaults::standard();
    defaults.set("deliveryName", "李四");
    defaults.set("deliveryMobile", "13900000000");
    defaults.set("deliveryPhone", nullptr);
    defaults.set("deliveryRegion", "华北 北京市 东城区");
    defaults.set("deliveryAddress", "<null>");
    auto filled = open();
    EXPECT_EQ(filled->form().name, "李四");
    EXPECT_EQ(filled->form().mobile, "13900000000");
    EXPECT_EQ(filled->form().phone, "");
    EXPECT_EQ(filled->addressText()->text(), "华北 北京市 东城区");
    EXPECT_EQ(filled->addressText()->textColor(), kit::Color::black());
    EXPECT_EQ(filled->form().address, "");
    EXPECT_TRUE(tabs->isTabBarHidden());
}

// The picker for a missing region opens only after its dialog is answered. A form that fails its
// checks never sends a request.
TEST_F(AddressViewControllerTest, TheFirstFaultIsShownAndAMissingRegionOpensThePickerOnceRead) {
    auto screen = open();
    fill(*screen, {"", "12", "", "请选择", ""});
    save(*screen);
    EXPECT_EQ(dialogMessage(), "请输入收货人姓名");
    answerDialog("确定");
    fill(*screen, {"张三", "13800000000", "", "请选择", ""});
    save(*screen);
    EXPECT_EQ(dialogMessage(), "请选择地区");
    EXPECT_FALSE(shownPicker());
    answerDialog("确定");
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    // Waits out the picker's opening animation before choosing a row, and again after confirming,
    // so the label reads the chosen region.
    advance(AddressChoicePickerView::animationDuration);
    picker->pickView()->userSelectRow(1, 0);
    ASSERT_TRUE(kit::test::tapText(picker->contentView(), "确定"));
    advance(AddressChoicePickerView::animationDuration);
    EXPECT_EQ(screen->addressText()->text(), picker->locate().description());
    EXPECT_EQ(screen->addressText()->textColor(), kit::Color::black());
    EXPECT_TRUE(transport->requestsTo("USER_WULIU.php").empty());
}

TEST_F(AddressViewControllerTest, RegionLabelOpensThePickerAtTheShownRegion) {
    kit::UserDefaults::standard().set("deliveryRegion", "华南 广东省 广州市 天河区");
    auto screen = open();
    ASSERT_TRUE(kit::test::tap(screen->addressText()));
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->locate().description(), "华南 广东省 广州市 天河区");
}

// The query keeps the field order u_id, name, mobile, phone, region, address, with the texts
// percent-encoded. The sign is taken over the raw values, and here the empty landline adds nothing
// to the signed text.
TEST_F(AddressViewControllerTest, SavedAddressGoesOutAsTypedAndSignedOverThoseValues) {
    auto screen = open();
    fill(*screen, {"欧阳娜娜", "13800000000", "", "华南 广东省 广州市 天河区", "科技园1号"});
    save(*screen);
    const auto sent = transport->requestsTo("USER_WULIU.php");
    ASSERT_EQ(sent.size(), 1u);
    // Takes everything after the first '?', so only the parameters are compared.
    const std::string query = sent[0].url.substr(sent[0].url.find('?') + 1);
    EXPECT_EQ(query, "u_id=7&name=" + kit::percentEncode("欧阳娜娜") +
                         "&mobile=13800000000&phone=&region=" + kit::percentEncode("华南 广东省 广州市 天河区") +
                         "&address=" + kit::percentEncode("科技园1号"));
    EXPECT_EQ(sent[0].header("sign"), signOf("7欧阳娜娜13800000000华南 广东省 广州市 天河区科技园1号"));
}

// The screen leaves only when succeed is "1", and only after the message is answered. Refusals
// show the server's msg, or nothing when it is absent. A reply that is not a dictionary, or a
// failed request, shows a fixed retry text.
TEST_F(AddressViewControllerTest, LeavesOnlyOnceTheAcceptanceIsRead) {
    struct Case {
        const char* why;
        kit::HttpResponse reply;
        const char* message;
        const char* button;
        bool leaves;
    };
    const Case cases[] = {
        {"accepted", answer(200, "application/json", R"({"succeed":"1","msg":"更新成功"})"), "更新成功", "知道了",
         true},
        {"refused", answer(200, "application/json", R"({"succeed":"0","msg":"地址有误"})"), "地址有误", "知道了",
         false},
        {"refused without a message", answer(200, "application/json", R"({"succeed":0})"), "", "知道了", false},
        {"not a dictionary", answer(200, "application/json", R"([1])"), "更新地址失败，请稍后重试！", "确定", false},
        {"failed", failure("offline"), "更新地址失败，请稍后重试", "确定", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Replaces the fixture's default success reply for this case only.
        transport->route("USER_WULIU.php", c.reply);
        auto screen = open();
        fill(*screen, {"张三", "13800000000", "010-1", "华北 北京市 东城区", "一号"});
        save(*screen);
        EXPECT_EQ(dialogMessage(), c.message);
        EXPECT_EQ(stack(userCentreTab)->topViewController(), screen) << "the message is read first";
        answerDialog(c.button);
        EXPECT_EQ(stack(userCentreTab)->topViewController() != screen, c.leaves);
        EXPECT_EQ(screen->form().name, "张三");
        // Returns to the root and lets one second pass, so the next case opens onto an empty
        // stack.
        stack(userCentreTab)->popToRootViewController(false);
        advance(1);
    }
}

// A short screen for one test.
struct ShortScreen {
    // Restoring the usual size in the destructor also covers a test that ends early on a failed
    // assertion.
    ShortScreen() { kit::Screen::main().setSize(320, 480); }
    ~ShortScreen() { kit::Screen::main().setSize(375, 667); }
};

// A 216-point keyboard over the short screen moves the view up by the 106 points that
// AddressForm::lift gives for those sizes.
TEST_F(AddressViewControllerTest, KeyboardLiftsTheFormOnlyWhileItCoversTheStreetAddress) {
    const ShortScreen shortScreen;
    auto screen = open();
    ASSERT_TRUE(kit::test::tap(screen->detailsText()));
    advance(kit::Keyboard::animationDuration);
    EXPECT_EQ(screen->pushLength(), 106);
    EXPECT_EQ(screen->view()->frame().y, -106);
    EXPECT_EQ(screen->keyboardHeight(), 216);

    // A return ends editing and is not typed.
    kit::test::pressReturn(screen->detailsText());
    EXPECT_FALSE(screen->detailsText()->isFirstResponder());
    EXPECT_EQ(screen->detailsText()->text(), "");
    advance(kit::Keyboard::animationDuration);
    EXPECT_EQ(screen->pushLength(), 0);
    EXPECT_EQ(screen->view()->frame().y, 0);

    // Moving from the street address to a field brings the form down at once.
    ASSERT_TRUE(kit::test::tap(screen->detailsText()));
    // Tapping the phone field right after the street address takes the lift back to 0 once the
    // animation ends.
    ASSERT_TRUE(kit::test::tap(screen->phoneText()));
    advance(kit::Keyboard::animationDuration);
    EXPECT_EQ(screen->pushLength(), 0);
}

}  // namespace
