/*
 * Tests text input and touches. KeyboardLayout is checked for key sets, geometry and hit-testing,
 * with a finger point mapping to the key under it. The shared Keyboard is checked as it sends
 * presses, types, pastes and deletes into the focused field. Each edit must ask
 * shouldChangeCharacters once, with a range in characters rather than bytes, and raise
 * onEditingChanged once if allowed. Form puts a field in a key window and logs begin, end, change
 * and keyboard show and hide events. It resigns the field and resets the application afterwards.
 * Alerts, action sheets, touch refusal, text view scrolling and picker taps and drags get their
 * own tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/KeyboardLayout.h"
#include "kit/ui/Picker.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Window.h"
#include "support/ManualClockTest.h"

using namespace kit;

namespace {

// `events` holds hook calls and keyboard notifications in the order they happened. `asked` holds
// every range and replacement text passed to shouldChangeCharacters.
struct Form : ManualClockTest {
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<TextField> field = TextField::create({40, 100, 200, 30});
    std::vector<std::string> events;
    std::vector<std::pair<TextRange, std::string>> asked;
    Observation shows, hides;

    void SetUp() override {
        ManualClockTest::SetUp();
        window->addSubview(field);
        window->makeKeyAndVisible();
        field->shouldChangeCharacters = [this](TextRange range, const std::string& text) {
            asked.emplace_back(range, text);
            return true;
        };
        field->onEditingChanged = [this] { events.push_back("changed:" + field->text()); };
        field->onDidBeginEditing = [this] { events.push_back("begin"); };
        field->onDidEndEditing = [this] { events.push_back("end"); };
        shows = NotificationCenter::defaultCenter().observe(Keyboard::willShowNotification, [this](const Json& o) {
            // This logs the keyboard frame's top y. On this window a 216-point keyboard gives 451
            // (667 - 216), and std::to_string prints it as "451.000000".
            events.push_back("show:" + std::to_string(o["frame"]["y"].get<double>()));
        });
        hides = NotificationCenter::defaultCenter().observe(Keyboard::willHideNotification,
                                                            [this](const Json&) { events.push_back("hide"); });
    }
    void TearDown() override {
        // The field is resigned so the keyboard is hidden before the shared application is reset
        // for the next test.
        field->resignFirstResponder();
        Application::shared().reset();
        ManualClockTest::TearDown();
    }
};

}  // namespace

TEST(KeyboardKeys, EachFieldKindGetsItsLabelledKeysWithinTheKeyboard) {
    struct Case {
        KeyboardType type;
        ReturnKeyType returnKey;
        std::vector<std::string> mustShow;
        size_t keyCount;
    };
    const Case cases[] = {
        {KeyboardType::NumberPad, ReturnKeyType::Default, {"1", "5", "9", "0", "⌫"}, 11},
        {KeyboardType::DecimalPad, ReturnKeyType::Default, {"0", ".", "⌫"}, 12},
        {KeyboardType::PhonePad, ReturnKeyType::Done, {"0", "+*#"}, 12},
        {KeyboardType::Default, ReturnKeyType::Done, {"q", "p", "a", "l", "z", "m", "空格", "完成", "⌫", "123"}, 31},
        {KeyboardType::EmailAddress, ReturnKeyType::Next, {"@", ".", "下一项"}, 33},
        {KeyboardType::Default, ReturnKeyType::Default, {"换行"}, 31},
    };
    // A frame 216 high, with its top at y 451, reaching down to 667.
    const Rect frame{0, 451, 375, 216};
    for (const Case& c : cases) {
        const auto keys = KeyboardLayout::keys(c.type, c.returnKey, frame);
        EXPECT_EQ(keys.size(), c.keyCount);
        for (const std::string& label : c.mustShow)
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const KeyboardKey& k) { return k.label == label; }))
                << label;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Rect key = keys[i].frame;
            EXPECT_FALSE(keys[i].label.empty());
            EXPECT_TRUE(key.x >= frame.x && key.maxX() <= frame.maxX() && key.y >= frame.y &&
                        key.maxY() <= frame.maxY())
                << keys[i].label << " lies outside the keyboard";
            // Every pair of keys is compared once. For a 31-key layout that makes 31 * 30 / 2 =
            // 465 overlap checks.
            for (size_t j = i + 1; j < keys.size(); ++j)
                EXPECT_FALSE(key.intersects(keys[j].frame)) << keys[i].label << " overlaps " << keys[j].label;
        }
    }
}

TEST(KeyboardKeys, AFingerPressesTheKeyUnderItOrWithinHalfTheGapOfIt) {
    // Pad keys are 117 x 46.5 points, 6 apart: columns from x 6, 129 and 252, rows from y 457,
    // 509.5, 562 and 614.5. Letter keys are 30.9 wide.
    struct Case {
        KeyboardType type;
        KeyboardPage page;
        Point point;
        const char* label;  // "" for no key
    };
    // The pad columns span x 6..123, 129..246 and 252..369, and the third row spans y 562..608.5.
    // So (248, 585) falls in the left half of the 246..252 gap and gives "8", while x 250 gives
    // "9". (64, 637) is the bottom-left slot: it is empty on NumberPad, "." on DecimalPad and
    // "+*#" on PhonePad.
    const Case cases[] = {
        {KeyboardType::NumberPad, KeyboardPage::First, {310, 585}, "9"},
        {KeyboardType::NumberPad, KeyboardPage::First, {248, 585}, "8"},  // the gap's left half
        {KeyboardType::NumberPad, KeyboardPage::First, {250, 585}, "9"},  // and its right half
        {KeyboardType::NumberPad, KeyboardPage::First, {310, 637}, "⌫"},
        {KeyboardType::NumberPad, KeyboardPage::First, {64, 637}, ""},   // the empty corner
        {KeyboardType::NumberPad, KeyboardPage::First, {2, 480}, ""},    // the margin
        {KeyboardType::NumberPad, KeyboardPage::First, {100, 450}, ""},  // above the keyboard
        {KeyboardType::NumberPad, KeyboardPage::First, {372, 665}, ""},  // its far corner
        {KeyboardType::DecimalPad, KeyboardPage::First, {64, 637}, "."},
        {KeyboardType::PhonePad, KeyboardPage::First, {64, 637}, "+*#"},
        {KeyboardType::PhonePad, KeyboardPage::Signs, {187, 480}, "*"},
        {KeyboardType::PhonePad, KeyboardPage::Signs, {64, 637}, "123"},
        {KeyboardType::Default, KeyboardPage::First, {20, 480}, "q"},
        {KeyboardType::Default, KeyboardPage::First, {355, 480}, "p"},
        {KeyboardType::Default, KeyboardPage::Capitals, {355, 480}, "P"},
        {KeyboardType::Default, KeyboardPage::First, {20, 585}, "⇧"},
        {KeyboardType::Default, KeyboardPage::First, {187, 637}, "空格"},
        {KeyboardType::Default, KeyboardPage::First, {340, 637}, "完成"},
        {KeyboardType::Default, KeyboardPage::First, {30, 637}, "123"},
        {KeyboardType::Default, KeyboardPage::Signs, {20, 480}, "1"},
        {KeyboardType::Default, KeyboardPage::Signs, {30, 637}, "ABC"},
        {KeyboardType::EmailAddress, KeyboardPage::First, {233, 637}, "@"},
    };
    const Rect frame{0, 451, 375, 216};
    for (const Case& c : cases) {
        const auto keys = KeyboardLayout::keys(c.type, ReturnKeyType::Done, frame, c.page);
        const KeyboardKey* key = KeyboardLayout::keyAt(keys, c.point);
        // A null key is compared as "", which is how a case expects no key.
        EXPECT_EQ(key ? key->label : "", c.label) << c.point.x << ", " << c.point.y;
    }
}

// A finger on each key does what the key says, through the field's own hook: a refused edit
// stays refused, shift gives one capital, "123" and "ABC" turn the page, the return key returns.
TEST_F(Form, EachKeyOfTheKeyboardDoesWhatItSays) {
    // This hook refuses only "x", so that key's press is asked about but changes nothing.
    field->shouldChangeCharacters = [this](TextRange range, const std::string& text) {
        asked.emplace_back(range, text);
        return text != "x";
    };
    field->setReturnKeyType(ReturnKeyType::Done);
    int returns = 0;
    // The hook counts presses of the return key and allows each one.
    field->shouldReturn = [&] { return ++returns > 0; };
    test::tap(field);
    Keyboard& keyboard = Keyboard::shared();
    auto press = [&](const std::string& label) {
        const auto keys = keyboard.keys();
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const KeyboardKey& k) { return k.label == label; });
        ASSERT_NE(key, keys.end()) << label << " is not shown";
        EXPECT_TRUE(keyboard.pressKey(key->frame.center())) << label;
    };
    // The presses run as follows. ⇧ makes only "H" a capital, and "i" is lowercase again. "x" is
    // refused, and the space follows. "123" turns to the signs page for "4" and "!", and "ABC"
    // turns back. "a" is typed and then erased by ⌫. That is 8 questions: H, i, x, space, 4, !, a
    // and the erasure.
    for (const char* label : {"⇧", "H", "i", "x", "空格", "123", "4", "!", "ABC", "a", "⌫"}) press(label);
    EXPECT_EQ(field->text(), "Hi 4!");
    EXPECT_EQ(asked.size(), 8u) << "one question for each character and the erasure";
    EXPECT_EQ(keyboard.page(), KeyboardPage::First);
    press("完成");
    EXPECT_EQ(returns, 1);
    // y 300 lies above the keyboard's top at 451, so the press hits no key.
    EXPECT_FALSE(keyboard.pressKey({187, 300})) << "off the keyboard";
    EXPECT_EQ(field->text(), "Hi 4!");
}

TEST_F(Form, APadTypesOnlyWhatTheFieldTakesAndEachFieldStartsOnItsFirstPage) {
    field->setKeyboardType(KeyboardType::PhonePad);
    // The hook allows an edit only at location 0 or 1, so the text can never grow past two
    // characters.
    field->shouldChangeCharacters = [this](TextRange range, const std::string&) { return range.location < 2; };
    test::tap(field);
    Keyboard& keyboard = Keyboard::shared();
    // The five presses are 9 at location 0, then "+*#" to the signs page, then "*" at location 1,
    // then "123" back to the digits. The last press is 9 at location 2, which the hook refuses.
    for (Point finger : {Point{310, 585}, {64, 637}, {187, 480}, {64, 637}, {310, 585}}) keyboard.pressKey(finger);
    EXPECT_EQ(field->text(), "9*") << "9, the signs, *, the digits again, and a 9 the field refuses";
    EXPECT_FALSE(keyboard.type("a")) << "a pad has no letters";
    keyboard.pressKey({64, 637});
    ASSERT_EQ(keyboard.page(), KeyboardPage::Signs);
    auto second = TextField::create({40, 150, 200, 30});
    window->addSubview(second);
    test::tap(second);
    // The second field opens on the first page, although the keyboard was left on the signs page.
    EXPECT_EQ(keyboard.page(), KeyboardPage::First);
}

TEST_F(Form, EveryEditIsOneQuestionAndOneChangeEvenAPaste) {
    test::type(field, "1");
    test::type(field, "38001380000123");  // a paste of 14 characters
    test::deleteBackward(field);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(TextRange{0, 0}, std::string("1")));
    EXPECT_EQ(asked[1], std::make_pair(TextRange{1, 0}, std::string("38001380000123")));
    // After the paste the text is 15 characters long, so deleting the last one asks about location
    // 14, length 1, with an empty replacement.
    EXPECT_EQ(asked[2], std::make_pair(TextRange{14, 1}, std::string()));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "show:451.000000", "changed:1", "changed:138001380000123",
                                                "changed:13800138000012"}));
}

TEST_F(Form, ARefusedEditLeavesTheTextAndRaisesNoChange) {
    field->shouldChangeCharacters = [](TextRange, const std::string& text) {
        return text.find('&') == std::string::npos;
    };
    EXPECT_FALSE(test::type(field, "a&b"));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(std::find(events.begin(), events.end(), "changed:") == events.end());
}

TEST_F(Form, ChangingTheTextInAChangeHookRaisesNoSecondChange) {
    // The account screens cut an over-long text inside the hook.
    field->onEditingChanged = [this] {
        events.push_back("changed");
        // setText, called inside onEditingChanged, trims the 12 characters to 11 without calling
        // the hook again.
        if (field->text().size() > 11) field->setText(field->text().substr(0, field->text().size() - 1));
    };
    test::type(field, "123456789012");
    EXPECT_EQ(field->text(), "12345678901");
    EXPECT_EQ(std::count(events.begin(), events.end(), "changed"), 1);
}

TEST_F(Form, CharactersNotBytesCountInRanges) {
    test::type(field, "恭喜");
    test::deleteBackward(field);
    // "恭喜" is 6 bytes in UTF-8 but 2 characters, so deleting the last character asks about
    // location 1, length 1.
    EXPECT_EQ(asked.back(), std::make_pair(TextRange{1, 1}, std::string()));
    EXPECT_EQ(field->text(), "恭");
}

// An edit anywhere replaces the characters it names, and the field keeps counting them right for
// the next: typing after it lands at the end.
TEST_F(Form, AnEditReplacesTheCharactersItNamesWhereverTheyLie) {
    // Here ranges count code points, so "e" and the combining U+0301 are separate characters,
    // making 6 in all. Typing "z" after each edit checks that the caret ended at the text's end.
    const std::string text = "a恭😀e\u0301b";  // characters: a 恭 😀 e U+0301 b
    struct Case {
        TextRange range;
        const char* replacement;
        const char* after;
    };
    // A length that runs past the end stops at the end, so {4, 99} removes the accent and "b". A
    // location past the end appends, so {99, 1} adds "d" after "b".
    const Case cases[] = {
        {{0, 1}, "x", "x恭😀e\u0301bz"},
        {{1, 2}, "", "ae\u0301bz"},
        {{2, 1}, "喜喜", "a恭喜喜e\u0301bz"},
        {{3, 2}, "", "a恭😀bz"},
        {{5, 1}, "yy", "a恭😀e\u0301yyz"},
        {{6, 0}, "c", "a恭😀e\u0301bcz"},
        {{0, 6}, "", "z"},
        {{4, 99}, "", "a恭😀ez"},
        {{99, 1}, "d", "a恭😀e\u0301bdz"},
    };
    for (const Case& c : cases) {
        field->setText(text);
        field->replaceCharacters(c.range, c.replacement);
        test::type(field, "z");
        EXPECT_EQ(field->text(), c.after) << c.range.location << "+" << c.range.length;
    }
    field->setText(
        "\x80\x80"
        "a");  // stray bytes before the first character go with it
    // The two leading continuation bytes count as part of character 0, so replacing that one
    // character leaves only "b".
    field->replaceCharacters({0, 1}, "b");
    EXPECT_EQ(field->text(), "b");
}

// The console types a line as one batch: every key still asks and tells the hooks, and the text
// view fits and follows the whole line once it is typed.
TEST_F(Form, EditsInABatchAreEachAskedAndToldAndShownWhenItEnds) {
    auto view = TextView::create({40, 200, 300, 90});
    view->setFont(Font::system(15));
    window->addSubview(view);
    int changes = 0;
    view->onEditingChanged = [&] { ++changes; };
    ASSERT_TRUE(view->becomeFirstResponder());
    {
        const TextInput::EditBatch batch(*view);
        // 23 keys, each raising one change. The delete loop below then runs once to reach 24,
        // taking the final "行", and it still asks and tells the hooks inside the batch.
        for (const char* key : {"第", "1", "行", "\n", "第", "2", "行", "\n", "第", "3", "行", "\n",
                                "第", "4", "行", "\n", "第", "5", "行", "\n", "第", "6", "行"})
            test::type(view, key);
        while (changes < 24) test::deleteBackward(view);
    }
    EXPECT_EQ(changes, 24);
    EXPECT_EQ(view->text(), "第1行\n第2行\n第3行\n第4行\n第5行\n第6");
    const double height = view->contentSize().height;
    // Setting the same text again re-fits the view. An unchanged height shows the batch's end left
    // the layout current.
    view->setText(view->text());
    EXPECT_EQ(view->contentSize().height, height) << "fitted to the text as it stands";
    EXPECT_GT(height, 90);
    EXPECT_EQ(view->contentOffset().y, view->maxContentOffset().y) << "the caret in sight";
    view->resignFirstResponder();
}

TEST_F(Form, TheDeleteKeyTakesAWholeCharacterBack) {
    struct Case {
        const char* text;
        TextRange taken;
        const char* left;
    };
    // Ranges count code points, but ⌫ takes the whole visible character. That is 2 code points for
    // the emoji with its skin tone and 5 for the family (three people, two joiners). For the
    // second flag it is 2 regional indicators starting at code point 2.
    const Case cases[] = {
        {"ae\u0301", {1, 2}, "a"},          // a letter with its combining accent
        {"a👍🏽", {1, 2}, "a"},         // an emoji with its skin tone
        {"a👨\u200d👩\u200d👧", {1, 5}, "a"},  // a family joined by zero-width joiners
        {"🇨🇳🇺🇸", {2, 2}, "🇨🇳"},             // the second of two flags
        {"恭喜", {1, 1}, "恭"},
    };
    for (const Case& c : cases) {
        field->setText(c.text);
        test::deleteBackward(field);
        EXPECT_EQ(asked.back(), std::make_pair(c.taken, std::string())) << c.text;
        EXPECT_EQ(field->text(), c.left) << c.text;
    }
}

TEST_F(Form, MovingToAnotherFieldKeepsTheKeyboardAndEndEditingHidesIt) {
    auto second = TextField::create({40, 150, 200, 30});
    window->addSubview(second);
    test::tap(field);
    ASSERT_TRUE(test::tap(second));
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_TRUE(window->endEditing());
    // The keyboard stays up between the fields (announced again for the new one), then goes.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "show:451.000000", "end", "show:451.000000", "hide"}));
    EXPECT_FALSE(Keyboard::shared().isShown());
}

TEST_F(Form, RemovingTheFocusedFieldTakesTheKeyboardAway) {
    test::tap(field);
    field->removeFromSuperview();
    // Removing the focused field from its superview makes it resign and hides the keyboard.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(events.back(), "hide");
}

TEST_F(Form, TheKeyboardHeightCanBeSet) {
    Keyboard::shared().setHeight(258);
    test::tap(field);
    Keyboard::shared().setHeight(0);
    // A height of 258 puts the keyboard top at 409 (667 - 258) when the tap shows it. The height
    // is set back afterwards so it does not affect later tests.
    EXPECT_EQ(events.back(), "show:409.000000");
}

TEST_F(Form, TheReturnKeyOfATextViewTypesALineBreakThroughTheHook) {
    auto view = TextView::create({0, 0, 300, 100});
    window->addSubview(view);
    std::vector<std::string> replacements;
    view->shouldChangeCharacters = [&](TextRange, const std::string& text) {
        replacements.push_back(text);
        // The return key of a text view reaches the hook as "\n". Refusing it here keeps the text
        // at "ok".
        return text != "\n";
    };
    test::type(view, "ok");
    test::pressReturn(view);
    EXPECT_EQ(replacements, (std::vector<std::string>{"ok", "\n"}));
    EXPECT_EQ(view->text(), "ok");
    view->resignFirstResponder();
}

TEST_F(Form, ATextTallerThanItsViewScrollsAndTypingKeepsTheCaretInSight) {
    auto view = TextView::create({40, 200, 300, 90});
    view->setFont(Font::system(15));
    window->addSubview(view);
    // Scrolling is found by window coordinates, so the view's centre is converted from view to
    // window space.
    const Point middle = view->convertPoint({150, 45}, nullptr);
    auto showsEnd = [&] { return view->contentOffset().y == view->maxContentOffset().y; };

    view->setText("第1行\n第2行\n第3行\n第4行\n第5行\n第6行\n第7行\n第8行");
    EXPECT_GT(view->contentSize().height, 90);
    // Text set by the program shows from the top even when it is taller than the view.
    EXPECT_EQ(view->contentOffset().y, 0) << "a text the program sets shows from its top";
    EXPECT_EQ(window->scrollViewAt(middle, true), view) << "drags and the wheel reach the text";

    test::type(view, "\n末");
    EXPECT_GT(view->maxContentOffset().y, 0);
    EXPECT_TRUE(showsEnd()) << "the caret after the last line is in sight";

    // A downward drag of 500 points is clamped at offset 0, the top.
    view->userDrag({0, 500});
    EXPECT_EQ(view->contentOffset().y, 0) << "a drag scrolls back to the top";
    test::type(view, "尾");
    EXPECT_TRUE(showsEnd()) << "typing brings the caret back";
    const double height = view->contentSize().height;
    test::pressReturn(view);
    EXPECT_GT(view->contentSize().height, height) << "the caret on a new empty line";
    EXPECT_TRUE(showsEnd());

    while (test::deleteBackward(view)) continue;
    // Once the text is emptied, nothing overflows the view, so the offset returns to 0 and the
    // view no longer takes drags.
    EXPECT_EQ(view->contentOffset().y, 0) << "an emptied text shows from the top";
    EXPECT_EQ(window->scrollViewAt(middle, true), nullptr);
    view->resignFirstResponder();

    field->setText(std::string(80, 'w'));
    // An 80-character line wider than the field still gives no scroll view at that point.
    EXPECT_EQ(window->scrollViewAt(field->convertPoint({100, 15}, nullptr), false), nullptr) << "a field never scrolls";
}

namespace {

struct DialogCase {
    std::vector<std::string> buttons;
    int pressed;
};

class AlertButtons : public ManualClockTest, public ::testing::WithParamInterface<DialogCase> {};

}  // namespace

TEST_P(AlertButtons, APressedButtonReportsItsIndexOnceAndCloses) {
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto alert = AlertView::create("温馨提示", "message", GetParam().buttons);
    std::vector<int> reported;
    ASSERT_TRUE(alert->show([&](int index) { reported.push_back(index); }));
    auto button = alert->buttons()[static_cast<size_t>(GetParam().pressed)];
    ASSERT_TRUE(test::tap(button));
    // Calling onTap directly skips hit-testing. The dialog is already closed, so the index is
    // still reported only once.
    button->onTap(*button);  // a second press reaching the closed dialog reports nothing
    EXPECT_EQ(reported, (std::vector<int>{GetParam().pressed}));
    // Closing the dialog removes it from the window's overlays.
    EXPECT_TRUE(window->overlays().empty());
    Application::shared().reset();
}

// One, two and three buttons, each pressing the last button, so the reported index is 0, 1 and 2
// in turn.
INSTANTIATE_TEST_SUITE_P(Dialogs, AlertButtons,
                         ::testing::Values(DialogCase{{"确定"}, 0}, DialogCase{{"继续购物", "查看抢单记录"}, 1},
                                           DialogCase{{"a", "b", "c"}, 2}));

TEST(Dialogs, ADialogCoversWhatIsBelowIt) {
    auto window = Window::create();
    window->makeKeyAndVisible();
    int taps = 0;
    auto below = Button::create({0, 300, 375, 50}, "below");
    below->onTap = [&](Button&) { ++taps; };
    window->addSubview(below);
    auto sheet = ActionSheet::create("", {"从手机相册选择", "拍照", "取消"});
    int chosen = -1;
    sheet->show([&](int index) { chosen = index; });
    // While the sheet is up, a tap on the button below it is refused.
    EXPECT_FALSE(test::tap(below));
    EXPECT_EQ(taps, 0);
    ASSERT_TRUE(test::tapText(window, "取消"));
    EXPECT_EQ(chosen, sheet->cancelButtonIndex());
    // Once the sheet has been cancelled, the same tap reaches the button.
    EXPECT_TRUE(test::tap(below));
    EXPECT_EQ(taps, 1);
    Application::shared().reset();
}

TEST(Touches, HiddenTransparentRefusingAndDisabledViewsAreNotTapped) {
    struct Case {
        const char* name;
        std::function<void(View& parent, Button& button)> spoil;
    };
    const Case cases[] = {
        {"hidden", [](View&, Button& b) { b.setHidden(true); }},
        {"transparent", [](View&, Button& b) { b.setAlpha(0); }},
        {"parent hidden", [](View& p, Button&) { p.setHidden(true); }},
        {"parent refuses touches", [](View& p, Button&) { p.setUserInteractionEnabled(false); }},
        {"disabled", [](View&, Button& b) { b.setEnabled(false); }},
    };
    for (auto& c : cases) {
        auto window = Window::create();
        auto parent = View::create({0, 0, 375, 100});
        auto button = Button::create({10, 10, 100, 40}, "go");
        int taps = 0;
        button->onTap = [&](Button&) { ++taps; };
        parent->addSubview(button);
        window->addSubview(parent);
        // Each case starts from a fresh window, parent and button, so only its own spoiling
        // applies.
        c.spoil(*parent, *button);
        test::tap(button);
        EXPECT_EQ(taps, 0) << c.name;
    }
}

namespace {

// A picker 216 points high: its selected rows sit in the band 90..126, two rows in sight on
// either side.
struct PickerTouches : ::testing::Test {
    // The picker is 300 wide with two columns, so each column is 150 wide. Its rows are 36 high,
    // and the selected band starts at (216 - 36) / 2 = 90.
    std::shared_ptr<kit::Picker> picker = kit::Picker::create({0, 0, 300, 216});
    std::vector<std::pair<int, int>> changes;  // column, row

    void SetUp() override {
        picker->setColumns({{"甲", "乙", "丙", "丁", "戊", "己"}, {"一", "二"}});
        picker->onChange = [this](int column, int row) { changes.emplace_back(column, row); };
    }
};

TEST_F(PickerTouches, ATapOnARowInSightSpinsItsColumnThere) {
    EXPECT_EQ(picker->rowFrame(0, 0), (kit::Rect{0, 90, 150, 36}));
    // The first column is on row 0, so rows 0, 1 and 2 can be seen from the band down to the
    // bottom. The second column has only two rows, so the count is 3 + 2.
    EXPECT_EQ(picker->shownRows().size(), 3u + 2u) << "rows 0..2 of the first column, both of the second";
    // y 167 lies in 162..198, row 2's frame below the band, so the first column moves to row 2.
    EXPECT_TRUE(picker->handleTap({75, 90 + 2 * 36 + 5}));
    EXPECT_EQ(picker->selectedRow(0), 2);
    EXPECT_TRUE(picker->handleTap({75, 100})) << "the selected row takes the tap and changes nothing";
    // x 225 is in the second column, and y 127 is just inside row 1 (126..162).
    EXPECT_TRUE(picker->handleTap({225, 90 + 36 + 1}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    // x 400 lies outside the 300-wide picker, so the tap is not taken.
    EXPECT_FALSE(picker->handleTap({400, 100}));
}

TEST_F(PickerTouches, ADragSpinsTheColumnUnderTheFingerOneRowPerRowHeightWithinItsRows) {
    const struct {
        double x, fingerDy;
        int column, row;
    } drags[] = {
        {10, -72, 0, 2},    // up two rows
        {10, -50, 0, 3},    // 50 points is nearer one row than two
        {10, -1000, 0, 5},  // no further than the last row
        {10, 1000, 0, 0},   // nor before the first
        {290, -20, 1, 1},   // the second column
    };
    // The drags build on each other. The first -72 goes from row 0 to row 2. The next -50 is about
    // 1.4 rows, which rounds to 1 and gives row 3. ±1000 is clamped to the last and first rows. In
    // the second column, -20 is about 0.56 rows, which rounds to row 1.
    for (const auto& drag : drags) {
        picker->userDrag({drag.x, 100}, drag.fingerDy);
        EXPECT_EQ(picker->selectedRow(drag.column), drag.row) << drag.fingerDy;
    }
    const size_t seen = changes.size();
    // +10 is about 0.28 rows, which rounds to zero, so the first column stays on row 0 and no
    // change is reported.
    picker->userDrag({10, 100}, 10);
    EXPECT_EQ(changes.size(), seen) << "less than half a row moves nothing";
}

}  // namespace
