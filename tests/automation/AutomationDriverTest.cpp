/*
 * Tests AutomationDriver::perform, which carries out a parsed command on the application's window
 * and returns JSON with "ok" and either details or an error. run parses a console line and
 * performs it, so tests speak the console's own language. DriverFixture builds a key window with
 * two tabs of navigation stacks, and tests add rows, dialogs, pickers, the keyboard and secure
 * fields. Together they fix what counts as in sight: clipped, scrolled-out, covered, hidden,
 * disabled or secret content is left out of dumps, and tap, find and type refuse it with a reason.
 * A manual clock lets fades and scrolls be stepped.
 */
#include "kit/automation/AutomationDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "kit/automation/Sight.h"
#include "kit/foundation/Clock.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Picker.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

using kit::AutomationCommand;
using kit::Json;

namespace {

// A line that fails to parse is reported as a test failure and yields an empty Json, so the checks
// on its answer fail too.
Json run(const std::string& line) {
    std::string error;
    auto command = AutomationCommand::parse(line, error);
    EXPECT_TRUE(command) << line << ": " << error;
    return command ? kit::AutomationDriver::perform(*command) : Json();
}

// Two tabs, each a navigation stack; tab 0 shows a button, a field limited to 3 characters, a
// label cut away by a clipping box and a scrolling list.
class DriverFixture : public ::testing::Test {
protected:
    std::shared_ptr<kit::Window> window = kit::Window::create();
    std::shared_ptr<kit::TabBarController> tabs = kit::TabBarController::create();
    std::shared_ptr<kit::NavigationController> home;
    std::shared_ptr<kit::Button> button;
    std::shared_ptr<kit::TextField> field;
    std::shared_ptr<kit::ScrollView> list;
    // Counts taps on the fixture's button.
    int taps = 0;

    void SetUp() override {
        kit::Clock::useManual(1'000'000);
        auto first = std::make_shared<kit::ViewController>();
        auto& view = first->view();
        button = kit::Button::create({20, 80, 120, 40}, "立即购买");
        button->setIdentifier("buy");
        button->onTap = [this](kit::Button&) { ++taps; };
        view->addSubview(button);
        field = kit::TextField::create({20, 130, 200, 30});
        field->setPlaceholder("请输入手机号");
        // Allows an edit only if it ends at or before position 3, or if it deletes. Typing one
        // character at a time therefore stops at three characters: at location 3, 3 + 1 > 3.
        field->shouldChangeCharacters = [this](kit::TextRange range, const std::string& typed) {
            return range.location + typed.size() <= 3 || typed.empty();
        };
        view->addSubview(field);
        // The label starts at x 60 inside a box 50 wide, wholly outside the box's bounds, so
        // clipping hides it.
        auto clip = kit::View::create({20, 170, 50, 20});
        clip->setClipsToBounds(true);
        clip->addSubview(kit::Label::create({60, 0, 80, 20}, "看不见"));
        view->addSubview(clip);
        list = kit::ScrollView::create({0, 200, 375, 300});
        // 1000 points of content in a 300-point list leave room to scroll.
        list->setContentSize({375, 1000});
        list->addSubview(kit::Label::create({10, 10, 200, 20}, "第一行"));
        view->addSubview(list);
        home = kit::NavigationController::create(first);
        tabs->setViewControllers({home, kit::NavigationController::create(std::make_shared<kit::ViewController>())});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Resetting the application drops this window, so the next test, including one with no
        // window, starts clean.
        kit::Application::shared().reset();
        kit::Clock::useReal();
    }
};

TEST_F(DriverFixture, TapsWhatIsShownByTextOrIdentifierAndRefusesWhatIsNot) {
    // A tap matches a whole text, a #identifier, or a part of a text held by only one control.
    EXPECT_EQ(run("tap 立即购买")["ok"], true);
    EXPECT_EQ(run("tap #buy")["ok"], true);
    EXPECT_EQ(run("tap 立即")["ok"], true) << "a part of a text will do";
    EXPECT_EQ(taps, 3);

    const char* refused[] = {"tap 看不见", "tap 没有这个", "tap #nobody"};
    for (const char* line : refused) EXPECT_EQ(run(line)["ok"], false) << line;
    // A hidden button is out of sight, so the tap is refused and taps stays 3.
    button->setHidden(true);
    EXPECT_EQ(run("tap 立即购买")["ok"], false) << "hidden";
    EXPECT_EQ(taps, 3);
}

// A picture button that reads "充值" above two rows whose texts hold it, as on the user centre.
struct TopUpRows {
    // The button shows a picture with "充值" as its image text, whole, while the rows below only
    // contain it within longer texts.
    std::shared_ptr<kit::Button> button = kit::Button::create({150, 80, 98, 37});
    std::shared_ptr<kit::View> records = row(520, {"充值记录", "查看充值记录"});
    std::shared_ptr<kit::View> notes = row(565, {"充值说明"});
    // Taps per control, keyed by the view the tap reached.
    std::map<const kit::View*, int> taps;

    explicit TopUpRows(kit::View& screen) {
        button->setImage("chongzhi");
        button->setImageText("充值");
        button->onTap = [this](kit::Button& tapped) { ++taps[&tapped]; };
        for (const auto& control : {std::static_pointer_cast<kit::View>(button), records, notes})
            screen.addSubview(control);
    }
    std::shared_ptr<kit::View> row(double y, std::initializer_list<const char*> texts) {
        auto row = kit::View::create({0, y, 375, 40});
        // The recognizer captures the raw pointer: a shared_ptr to the row inside its own
        // recognizer would keep the row alive for good.
        row->addTapRecognizer([this, at = row.get()] { ++taps[at]; });
        // Labels are laid out 170 points apart, so a row's two texts do not overlap.
        double x = 10;
        for (const char* text : texts) {
            row->addSubview(kit::Label::create({x, 10, 150, 20}, text));
            x += 170;
        }
        return row;
    }
};

TEST_F(DriverFixture, AWholeTextWinsOverAPartAndAPartMustSingleOutOneControl) {
    TopUpRows screen(*home->topViewController()->view());
    struct Case {
        const char* text;
        const kit::View* tapped;  // none: refused with `error`
        std::string error;
    };
    // A whole text picks its control even when other texts contain it. A part held by one control
    // picks that control, and "记录" counts once because both of its labels lie in one row. "值" is
    // held by three controls, so find and tap both refuse and name them.
    const Case cases[] = {
        {"充值", screen.button.get(), ""},
        {"充值记录", screen.records.get(), ""},
        {"说明", screen.notes.get(), ""},
        {"记录", screen.records.get(), ""},  // two labels, one row
        {"值", nullptr,
         "\"值\" is part of the texts of 3 controls: \"充值\", \"充值记录\", \"充值说明\"; give one whole text"},
        {"充值说", screen.notes.get(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json found = run(std::string("find ") + c.text);
        const Json tapped = run(std::string("tap ") + c.text);
        if (!c.tapped) {
            EXPECT_EQ(found["error"], c.error);
            EXPECT_EQ(tapped["error"], c.error);
            EXPECT_TRUE(screen.taps.empty()) << "a refused line taps nothing";
            continue;
        }
        // find's point must lie inside the control's frame in window coordinates, which converting
        // to nullptr gives.
        const kit::Rect frame = c.tapped->convertRect(c.tapped->bounds(), nullptr);
        const double x = found["point"][0], y = found["point"][1];
        EXPECT_TRUE(frame.contains({x, y})) << found.dump();
        EXPECT_EQ(tapped["ok"], true) << tapped.dump();
        EXPECT_EQ(screen.taps[c.tapped], 1);
        screen.taps.clear();
    }
}

TEST_F(DriverFixture, FindSaysWhereATapWouldLandWithoutTapping) {
    // The button's frame is 20, 80, 120, 40, so its centre, where a tap lands, is 80, 100.
    for (const char* line : {"find 立即购买", "find #buy", "find 立即"}) {
        auto answer = run(line);
        EXPECT_EQ(answer["ok"], true) << line;
        EXPECT_EQ(answer["frame"], Json::array({20, 80, 120, 40})) << line;
        EXPECT_EQ(answer["point"], Json::array({80, 100})) << line;
    }
    EXPECT_EQ(taps, 0);
    for (const char* line : {"find 看不见", "find #nobody"}) EXPECT_EQ(run(line)["ok"], false) << line;
}

TEST_F(DriverFixture, TypesIntoTheFocusedFieldOneCharacterAtATime) {
    // With no field focused, type and return are refused.
    EXPECT_EQ(run("type 138")["ok"], false) << "no field is focused yet";
    EXPECT_EQ(run("return")["ok"], false);
    ASSERT_EQ(run("tap 请输入手机号")["ok"], true);
    auto answer = run("type 13800138000");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["text"], "138") << "each character is its own edit, so the limit holds";

    bool returned = false;
    // shouldReturn records the call and allows it. The number pad then shows no return key, so the
    // call is refused before reaching it.
    field->shouldReturn = [&] { return returned = true; };
    EXPECT_EQ(run("return")["ok"], true);
    EXPECT_TRUE(returned);

    returned = false;
    field->setKeyboardType(kit::KeyboardType::NumberPad);
    EXPECT_EQ(run("return")["error"], "the keyboard shows no return key");
    EXPECT_FALSE(returned);
}

TEST_F(DriverFixture, EraseTakesWholeCharactersBackAtTheCaret) {
    EXPECT_EQ(run("erase 1")["ok"], false) << "no field is focused yet";
    ASSERT_EQ(run("tap 请输入手机号")["ok"], true);
    run("type 13");
    // After "13", one press leaves "1". Five more presses clear the field and the extra ones do
    // nothing.
    EXPECT_EQ(run("erase 1")["text"], "1");
    auto answer = run("erase 5");
    EXPECT_EQ(answer["ok"], true) << "presses past the start change nothing";
    EXPECT_EQ(answer["text"], "");
    run("type 全");
    EXPECT_EQ(run("erase 1")["text"], "") << "one press, one character of three bytes";
}

TEST_F(DriverFixture, TypingGivesWholeCharactersAndAPadOnlyWhatItsKeysType) {
    field->shouldChangeCharacters = nullptr;
    std::vector<std::string> edits;
    field->onEditingChanged = [&] { edits.push_back(field->text()); };
    ASSERT_EQ(run("tap 请输入手机号")["ok"], true);
    // "e" with a combining acute is one character, and the family emoji joined by zero-width
    // joiners is another. Typing them makes two edits, and each erase takes one of them whole.
    EXPECT_EQ(run("type e\u0301👨‍👩‍👧")["text"], "e\u0301👨‍👩‍👧");
    EXPECT_EQ(edits, (std::vector<std::string>{"e\u0301", "e\u0301👨‍👩‍👧"})) << "one key, one character";
    EXPECT_EQ(run("erase 1")["text"], "e\u0301") << "the delete key takes the family whole";
    EXPECT_EQ(run("erase 1")["text"], "");

    struct Case {
        kit::KeyboardType keyboard;
        const char* typed;
        std::string error;  // "" when typed
    };
    // The number pad takes ASCII digits only; full-width digits, letters, "." and a digit with a
    // combining mark are refused. Each refused character is named once in order, so "1a1a" names
    // "a" once. The decimal pad adds ".", the phone pad takes + * # but no space, and the default
    // keyboard takes anything.
    const Case cases[] = {
        {kit::KeyboardType::NumberPad, "13800138000", ""},
        {kit::KeyboardType::NumberPad, "138中文😀",
         "cannot type \"中\", \"文\", \"😀\": the number pad has no key for it"},
        {kit::KeyboardType::NumberPad, "１３８",
         "cannot type \"１\", \"３\", \"８\": the number pad has no key for it"},
        {kit::KeyboardType::NumberPad, "1a1a", "cannot type \"a\": the number pad has no key for it"},
        {kit::KeyboardType::NumberPad, "12.5", "cannot type \".\": the number pad has no key for it"},
        {kit::KeyboardType::NumberPad, "1\u0301", "cannot type \"1\u0301\": the number pad has no key for it"},
        {kit::KeyboardType::DecimalPad, "12.5", ""},
        {kit::KeyboardType::PhonePad, "+86*#", ""},
        {kit::KeyboardType::PhonePad, "+86 1", "cannot type \" \": the phone pad has no key for it"},
        {kit::KeyboardType::Default, "中文 é😀", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setKeyboardType(c.keyboard);
        field->setText("");
        const Json answer = run(std::string("type ") + c.typed);
        if (c.error.empty()) {
            EXPECT_EQ(answer["text"], c.typed);
        } else {
            EXPECT_EQ(answer["error"], c.error);
            EXPECT_EQ(field->text(), "") << "a refused line types nothing";
        }
    }
}

TEST_F(DriverFixture, ASecureFieldsSecretIsInNoAnswer) {
    field->shouldChangeCharacters = nullptr;
    field->setSecureTextEntry(true);
    ASSERT_EQ(run("tap 请输入手机号")["ok"], true);
    struct Case {
        const char* line;
        const char* text;
    };
    // The answer shows one dot per character: "newpw1" gives 6, an erase 5, and "é" adds one dot
    // though it is two bytes.
    const Case cases[] = {
        {"type newpw1", "••••••"},
        {"erase 1", "•••••"},
        {"type é", "••••••"},
        {"return", "••••••"},
    };
    for (const Case& c : cases) {
        const Json answer = run(c.line);
        EXPECT_EQ(answer["text"], c.text) << c.line;
        for (const char* secret : {"newpw", "é"}) EXPECT_EQ(answer.dump().find(secret), std::string::npos) << c.line;
    }
    EXPECT_EQ(field->text(), "newpwé");
    // A secret text is not searchable, so find and tap by it are refused.
    for (const char* line : {"find newpw", "tap newpw"}) EXPECT_EQ(run(line)["ok"], false) << line;
}

TEST_F(DriverFixture, DumpListsTheTextsOnScreenWithTabAndDepth) {
    auto dump = run("dump");
    ASSERT_EQ(dump["ok"], true);
    std::vector<std::string> texts = dump["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "立即购买"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "请输入手机号"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "第一行"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "看不见"), texts.end()) << "clipped away";
    EXPECT_EQ(dump["tab"], 0);
    // The tab is the selected index, and the depth counts the screens on that tab's navigation
    // stack, one here.
    EXPECT_EQ(dump["depth"], 1);
    EXPECT_TRUE(dump["tree"].is_string());

    // Scrolling 100 points moves the row at y 10 out of the list's bounds.
    list->setContentOffset({0, 100});
    texts = run("dump")["texts"].get<std::vector<std::string>>();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "第一行"), texts.end()) << "scrolled out of its list";
}

TEST_F(DriverFixture, DumpTellsWhetherTheWindowShowsItsViewsYet) {
    // drawn stays false until the window's invalid rects are taken, and scrolling invalidates it
    // again.
    EXPECT_EQ(run("dump")["drawn"], false) << "nothing has painted the new window";
    window->takeInvalidRects();  // as a desktop window's frame does
    EXPECT_EQ(run("dump")["drawn"], true);
    list->setContentOffset({0, 100});
    EXPECT_EQ(run("dump")["drawn"], false);
}

TEST_F(DriverFixture, ASecureFieldShowsItsDotsNeverItsSecret) {
    field->setSecureTextEntry(true);
    field->setText("abc");
    const std::string dump = run("dump").dump();
    EXPECT_NE(dump.find("\u2022\u2022\u2022"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("abc"), std::string::npos) << dump;
}

TEST_F(DriverFixture, ScrollsTabsAndGoesBack) {
    // The list is the scroll view here, and its offset moves by the full 120.
    auto scrolled = run("scroll 0 120");
    ASSERT_EQ(scrolled["ok"], true);
    EXPECT_EQ(list->contentOffset().y, 120);

    // A stack of one screen has nothing to go back to.
    EXPECT_EQ(run("back")["ok"], false) << "nothing to go back from";
    home->pushViewController(std::make_shared<kit::ViewController>(), false);
    EXPECT_EQ(run("back")["ok"], true);
    EXPECT_EQ(home->viewControllers().size(), 1u);

    EXPECT_EQ(run("tab 1")["ok"], true);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // Only tabs 0 and 1 exist, so index 2 is refused and the selection stays put.
    EXPECT_EQ(run("tab 2")["ok"], false);
    EXPECT_EQ(tabs->selectedIndex(), 1) << "a refused tab changes nothing";
}

TEST_F(DriverFixture, NoTabIsSelectedWhileTheScreenHidesTheTabBar) {
    // While the tab bar is hidden no tab can be chosen, and the refusal says so.
    tabs->setTabBarHidden(true, false);  // as a pushed screen does
    auto refused = run("tab 1");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "the tab bar is hidden on this screen");
    EXPECT_EQ(tabs->selectedIndex(), 0);
    tabs->setTabBarHidden(false, false);
    EXPECT_EQ(run("tab 1")["ok"], true);
}

TEST_F(DriverFixture, BackTapsTheTopScreensOwnBackControl) {
    auto screen = std::make_shared<kit::ViewController>();
    auto back = kit::Button::create({10, 25, 33, 33});
    back->setImage("icon_back");
    // back looks for the control carrying backIdentifier on the top screen and taps it, so the
    // screen's own code runs.
    back->setIdentifier(kit::ViewController::backIdentifier);
    int ownBacks = 0;
    back->onTap = [&](kit::Button&) {
        ++ownBacks;
        home->popViewController(false);
    };
    screen->view()->addSubview(back);
    home->setNavigationBarHidden(true);  // the screen draws its own bar
    home->pushViewController(screen, false);
    // Dropping the test's reference leaves the navigation stack as the screen's only owner, so the
    // pop releases it.
    screen.reset();
    EXPECT_EQ(run("back")["ok"], true);
    EXPECT_EQ(ownBacks, 1) << "the screen's own code ran";
    EXPECT_EQ(home->viewControllers().size(), 1u);
}

TEST_F(DriverFixture, ControlsAreKnownByTheirPictureUnlessNamedAndListedInTheDump) {
    auto minus = kit::Button::create({150, 80, 30, 30});
    minus->setImage("subNumImage");
    int minusTaps = 0;
    minus->onTap = [&](kit::Button&) { ++minusTaps; };
    home->topViewController()->view()->addSubview(minus);
    // A button with no title or identifier is known by its image name.
    EXPECT_EQ(run("tap #subNumImage")["ok"], true);
    EXPECT_EQ(minusTaps, 1);
    // An amount to choose: known by its title, not by the box behind it that the choice changes.
    auto amount = kit::Button::create({190, 80, 60, 30}, "20");
    amount->setBackgroundImage("noselectedBox");
    home->topViewController()->view()->addSubview(amount);

    // A row that a tap selects as a whole: the mark inside it is only a picture.
    auto row = kit::View::create({0, 520, 375, 45});
    row->setIdentifier("zfbPay");
    row->addTapRecognizer([] {});
    auto rowPicture = kit::View::create({0, 0, 375, 45});
    // The picture layer takes no touches, so the mark inside it is not a control; the row is.
    rowPicture->setUserInteractionEnabled(false);
    auto mark = kit::Button::create({10, 12, 20, 20});
    mark->setImage("noselected");
    rowPicture->addSubview(mark);
    row->addSubview(rowPicture);
    home->topViewController()->view()->addSubview(row);

    // Tab bar items are listed as tab-0 and tab-1, and a text field by its placeholder.
    std::vector<std::string> controls = run("dump")["controls"];
    for (const char* id : {"buy", "subNumImage", "20", "请输入手机号", "tab-0", "tab-1", "zfbPay"})
        EXPECT_NE(std::find(controls.begin(), controls.end(), id), controls.end()) << id;
    for (const char* picture : {"noselected", "noselectedBox"})
        EXPECT_EQ(std::find(controls.begin(), controls.end(), picture), controls.end()) << picture;
    EXPECT_TRUE(kit::test::Sight(*window).namelessControls().empty());
    // With its identifier cleared, the row has no name and the sight check reports it.
    row->setIdentifier("");
    EXPECT_EQ(kit::test::Sight(*window).namelessControls(), std::vector<std::shared_ptr<kit::View>>{row});
}

// A control turned off shows (its text is read) but is no control a finger can use: the dump does
// not list it and a tap on it is refused, and so for a control inside one turned off.
TEST_F(DriverFixture, DumpListsNoControlThatIsTurnedOffOrInsideOneThatIs) {
    auto& screen = *home->topViewController()->view();
    auto post = kit::Button::create({150, 80, 60, 30}, "晒单");
    screen.addSubview(post);
    auto holder = kit::Button::create({220, 80, 100, 40});
    holder->setIdentifier("holder");
    auto inner = kit::View::create({10, 5, 30, 30});
    inner->setIdentifier("inner");
    inner->addTapRecognizer([] {});
    holder->addSubview(inner);
    screen.addSubview(holder);
    struct Case {
        const char* name;
        std::function<void(bool)> turn;
        std::vector<std::string> identifiers;
        std::string tap;
    };
    const Case cases[] = {
        {"a button", [&](bool on) { post->setEnabled(on); }, {"晒单"}, "tap 晒单"},
        {"a text field", [&](bool on) { field->setEnabled(on); }, {"请输入手机号"}, "tap 请输入手机号"},
        {"a control inside a button", [&](bool on) { holder->setEnabled(on); }, {"holder", "inner"}, "tap #inner"},
    };
    // Dumps again on every call, so each check sees the state after the latest turn.
    const auto listed = [](const std::string& id) {
        const std::vector<std::string> controls = run("dump")["controls"];
        return std::find(controls.begin(), controls.end(), id) != controls.end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.turn(false);
        for (const auto& id : c.identifiers) EXPECT_FALSE(listed(id)) << id;
        const Json refused = run(c.tap);
        EXPECT_EQ(refused["ok"], false);
        // The refusal must say "disabled", however deep the disabled control lies.
        EXPECT_NE(refused["error"].get<std::string>().find("disabled"), std::string::npos) << refused.dump();
        c.turn(true);
        for (const auto& id : c.identifiers) EXPECT_TRUE(listed(id)) << id;
    }
    post->setEnabled(false);
    const std::vector<std::string> texts = run("dump")["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "晒单"), texts.end()) << "it still shows";
}

TEST_F(DriverFixture, DumpListsOnlyWhatIsNotCoveredByAnOpaqueViewOnTop) {
    // The full-window layer is translucent black, so what it covers still shows. The opaque white
    // card over the button's area (y 60 to 140) hides the button.
    auto dimming = kit::View::create(window->bounds());
    dimming->setBackgroundColor(kit::Color::black(0.3));
    auto card = kit::View::create({0, 60, 375, 80});
    card->setBackgroundColor(kit::Color::white());
    card->addSubview(kit::Label::create({10, 10, 200, 20}, "温馨提示"));
    dimming->addSubview(card);
    window->addSubview(dimming);
    std::vector<std::string> texts = run("dump")["texts"];
    auto shown = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shown("温馨提示"));
    EXPECT_FALSE(shown("立即购买")) << "under the card";
    // The list's row lies under the translucent layer only, so it still shows.
    EXPECT_TRUE(shown("第一行")) << "only dimmed";
    EXPECT_EQ(run("tap 立即购买")["ok"], false);

    // An opaque layer over the whole window leaves only the card's text in sight.
    dimming->setBackgroundColor(kit::Color::rgb(255, 200, 0));  // a page of the first-launch guide
    texts = run("dump")["texts"].get<std::vector<std::string>>();
    EXPECT_EQ(texts, std::vector<std::string>{"温馨提示"});
}

// A checkout bar along the foot of the screen, where the keyboard comes up.
struct CheckoutBar {
    // The checkout button spans y 570 to 610, under the keyboard once it is up.
    std::shared_ptr<kit::Button> checkout = kit::Button::create({250, 570, 100, 40}, "去结算");
    // Spans y 420 to 480; the keyboard covers its lower part.
    std::shared_ptr<kit::Button> tall = kit::Button::create({20, 420, 100, 60}, "半截");  // half under it
    int taps = 0;

    explicit CheckoutBar(kit::View& screen) {
        screen.addSubview(kit::Label::create({10, 580, 60, 20}, "合计"));
        checkout->onTap = [this](kit::Button&) { ++taps; };
        tall->onTap = [this](kit::Button&) { ++taps; };
        screen.addSubview(checkout);
        screen.addSubview(tall);
    }
};

// A card over a dimmed window, as a dialog shows; it fades out on `close`.
std::shared_ptr<kit::View> showDialog(kit::Window& window, bool dimmed) {
    // The dialog covers the whole window; undimmed, it is clear but still takes the touches over
    // the screen.
    auto dialog = kit::View::create(window.bounds());
    if (dimmed) dialog->setBackgroundColor(kit::Color::black(0.4));
    auto card = kit::View::create({40, 300, 295, 200});
    card->setBackgroundColor(kit::Color::white());
    card->addSubview(kit::Label::create({10, 10, 200, 20}, "温馨提示"));
    dialog->addSubview(card);
    window.addSubview(dialog);
    return dialog;
}
void fadeOut(const std::shared_ptr<kit::View>& fading, const std::shared_ptr<kit::View>& dialog) {
    // Fades `fading` to alpha 0 over 0.3 seconds and removes `dialog` when done. Until the clock
    // passes that time, the dialog still covers.
    kit::View::animate(
        0.3, [&] { fading->setAlpha(0); }, [dialog] { dialog->removeFromSuperview(); });
}

TEST_F(DriverFixture, ATapIsRefusedWithTheReasonWhereNoFingerReachesTheControl) {
    CheckoutBar bar(*home->topViewController()->view());
    struct Case {
        const char* name;
        std::function<void()> cover;
        std::function<void()> uncover;
        std::string error;
    };
    std::shared_ptr<kit::View> dialog;
    // Each case covers the button, checks that tap and find both refuse with "cannot tap 去结算: "
    // and the reason, then uncovers it and checks that a tap goes through.
    const Case cases[] = {
        {"the keyboard", [&] { ASSERT_EQ(run("tap 请输入手机号")["ok"], true); },
         [&] { field->resignFirstResponder(); }, "covered by the keyboard"},
        {"a dialog fading out",
         [&] {
             dialog = showDialog(*window, true);
             fadeOut(dialog->subviews().front(), dialog);
         },
         [] { kit::Clock::advance(0.3); }, "covered by View \"温馨提示\", still fading out"},
        {"a panel fading out whole, which takes touches no more",
         [&] {
             dialog = showDialog(*window, false);
             fadeOut(dialog, dialog);
         },
         [] { kit::Clock::advance(0.3); }, "covered by View \"温馨提示\", still fading out"},
        {"a disabled button", [&] { bar.checkout->setEnabled(false); }, [&] { bar.checkout->setEnabled(true); },
         "disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover();
        for (const char* line : {"tap 去结算", "find 去结算"}) {
            auto refused = run(line);
            EXPECT_EQ(refused["ok"], false) << line;
            EXPECT_EQ(refused["error"], "cannot tap 去结算: " + c.error) << line;
        }
        EXPECT_EQ(bar.taps, 0);
        c.uncover();
        EXPECT_EQ(run("tap 去结算")["ok"], true);
        EXPECT_EQ(bar.taps, 1);
        bar.taps = 0;
    }
}

TEST_F(DriverFixture, TheKeyboardHidesWhatItCoversFromSightAndTabs) {
    CheckoutBar bar(*home->topViewController()->view());
    ASSERT_EQ(run("tap 请输入手机号")["ok"], true);
    auto dump = run("dump");
    std::vector<std::string> texts = dump["texts"], controls = dump["controls"];
    for (const char* covered : {"合计", "去结算"}) {
        EXPECT_EQ(std::find(texts.begin(), texts.end(), covered), texts.end()) << covered;
        EXPECT_EQ(std::find(controls.begin(), controls.end(), covered), controls.end()) << covered;
    }
    // The keyboard also covers the tab bar, so tab-1 is not listed.
    EXPECT_EQ(std::find(controls.begin(), controls.end(), "tab-1"), controls.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "半截"), texts.end()) << "half of it shows";
    // The visible part of the button runs from y 420 to the keyboard's top at 451, so the point is
    // (420 + 451) / 2 = 435.5, and x is 20 + 100 / 2 = 70.
    EXPECT_EQ(run("find 半截")["point"], Json::array({70, 435.5})) << "the middle of what shows above the keyboard";
    EXPECT_EQ(run("tap 半截")["ok"], true);
    EXPECT_EQ(bar.taps, 1);

    EXPECT_EQ(run("tab 1")["error"], "cannot tap tab 1: covered by the keyboard");
    // A drag that starts on the keyboard is refused, so it scrolls nothing.
    EXPECT_EQ(run("drag 100 600 0 -50")["ok"], false) << "a finger on the keyboard types";
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(DriverFixture, ControlsUnderADialogAreNeitherListedNorTapped) {
    showDialog(*window, true);
    std::vector<std::string> controls = run("dump")["controls"];
    // The dimming layer spans the window, so even the tab items are not listed.
    EXPECT_EQ(controls, std::vector<std::string>{}) << "the dimming layer takes every touch";
    EXPECT_EQ(run("tap #buy")["error"], "cannot tap #buy: covered by View \"温馨提示\"");
    EXPECT_EQ(taps, 0);
}

TEST_F(DriverFixture, ADialogStopsTheEdgeSwipeBackOfAScreenWithoutABackControl) {
    home->pushViewController(std::make_shared<kit::ViewController>(), false);
    auto dialog = showDialog(*window, true);
    // With no back control, back swipes from the edge, and the dialog over the screen blocks that.
    EXPECT_EQ(run("back")["error"], "cannot swipe back: covered by View \"温馨提示\"");
    EXPECT_EQ(home->viewControllers().size(), 2u);
    dialog->removeFromSuperview();
    EXPECT_EQ(run("back")["ok"], true);
    EXPECT_EQ(home->viewControllers().size(), 1u);
}

TEST_F(DriverFixture, PickerRowsInSightAreReadTappedAndDragged) {
    // A picker over the foot of the list, clear of the tab bar.
    auto picker = kit::Picker::create({0, 470, 375, 144});
    // The picker shows only the rows near its selection, so "山西", the fourth row of the first
    // column, is out of sight.
    picker->setColumns({{"北京", "天津", "河北", "山西", "内蒙古"}, {"东城区", "西城区"}});
    home->topViewController()->view()->addSubview(picker);
    std::vector<std::string> texts = run("dump")["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "天津"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "山西"), texts.end()) << "out of sight";

    const Json found = run("find 天津");
    ASSERT_EQ(found["kind"], "Picker");
    const double x = found["point"][0], y = found["point"][1], top = found["frame"][1];
    EXPECT_TRUE(x > 0 && x < 375 && y > top && y < top + found["frame"][3].get<double>()) << found.dump();
    // Tapping a row in sight selects it. After "天津" (row 1), "河北" comes into sight and can be
    // tapped.
    EXPECT_EQ(run("tap 天津")["ok"], true);
    EXPECT_EQ(picker->selectedRow(0), 1);
    EXPECT_EQ(run("tap 河北")["ok"], true) << "in sight once the column turned";
    EXPECT_EQ(picker->selectedRow(0), 2);
    // x 90 lies on the left column and x 280 on the right. A 108-point downward drag turns the
    // left column back to row 0, and a 36-point upward drag moves the right column one row on.
    EXPECT_EQ(run("drag 90 540 0 108")["ok"], true);
    EXPECT_EQ(picker->selectedRow(0), 0);
    EXPECT_EQ(run("drag 280 540 0 -36")["ok"], true);
    EXPECT_EQ(picker->selectedRow(1), 1);

    // A drag at y 300 starts on the list, so its offset moves by 50. A drag starting outside the
    // window is refused.
    EXPECT_EQ(run("drag 100 300 0 -50")["ok"], true) << "the list under the finger scrolls";
    EXPECT_EQ(list->contentOffset().y, 50);
    EXPECT_EQ(run("drag 100 900 0 -50")["ok"], false) << "off the screen";
}

TEST_F(DriverFixture, SnapshotWritesTheWindowOrSaysWhyNot) {
    auto file = std::filesystem::temp_directory_path() / "driver-snapshot.png";
    // A writable path yields a non-empty file. A path in a folder that does not exist yields ok
    // false.
    EXPECT_EQ(run("snapshot " + file.string())["ok"], true);
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
    std::filesystem::remove(file);
    EXPECT_EQ(run("snapshot /no/such/dir/x.png")["ok"], false);
}

TEST(AutomationDriver, WithoutAWindowWindowCommandsAnswerAnError) {
    // With no window, every command that needs one answers ok false.
    kit::Application::shared().reset();
    for (const char* line : {"dump", "tap x", "scroll 0 1", "pull", "tab 0", "back"})
        EXPECT_EQ(run(line)["ok"], false) << line;
}

}  // namespace
