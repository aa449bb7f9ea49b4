#include "kit/automation/AutomationDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "kit/automation/Dump.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/automation/Sight.h"
#include "kit/render/Painter.h"
#include "kit/ui/Application.h"
#include "kit/ui/Graphemes.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/KeyboardLayout.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Picker.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

using Kind = AutomationCommand::Kind;

Json ok() { return Json{{"ok", true}}; }

Json failure(const std::string& reason) { return Json{{"ok", false}, {"error", reason}}; }

Json frameJson(Rect frame) { return Json::array({frame.x, frame.y, frame.width, frame.height}); }

std::shared_ptr<TabBarController> tabs(const Window& window) {
    return std::dynamic_pointer_cast<TabBarController>(window.rootViewController());
}

// The navigation stack a person sees: the selected tab's, or the root's when it is one.
std::shared_ptr<NavigationController> currentStack(const Window& window) {
    std::shared_ptr<ViewController> shown = window.rootViewController();
    if (auto tabBar = tabs(window)) shown = tabBar->selectedViewController();
    return std::dynamic_pointer_cast<NavigationController>(shown);
}

using Match = std::function<bool(const View&)>;

// What a person asks for: the front-most view seen that `match` accepts, else the front-most one
// on screen that is covered, so that the answer can say by what.
std::shared_ptr<View> target(const test::Sight& sight, const Match& match) {
    if (auto seen = sight.all(match); !seen.empty()) return seen.back();
    if (auto covered = sight.onScreen(match); !covered.empty()) return covered.back();
    return nullptr;
}

// The view with the identifier (or, for digits, the tag).
std::shared_ptr<View> identifierTarget(const test::Sight& sight, const std::string& id) {
    int tag = 0;
    auto [end, failed] = std::from_chars(id.data(), id.data() + id.size(), tag);
    bool isTag = failed == std::errc() && end == id.data() + id.size();
    return target(sight,
                  [&](const View& v) { return test::automationIdentifier(v) == id || (isTag && v.tag() == tag); });
}

Json located(const View& view) {
    Json answer = ok();
    answer["kind"] = std::string(view.kind());
    answer["frame"] = frameJson(view.convertRect(view.bounds(), nullptr));
    return answer;
}

// Where a tap on the view would land ("point"), or why no finger can tap it.
Json aimedAt(const test::Sight& sight, const std::shared_ptr<View>& view, const std::string& what) {
    if (!view) return failure("nothing on screen shows " + what);
    const auto touch = sight.touch(*view);
    if (!touch.obstacle.empty()) return failure("cannot tap " + what + ": " + touch.obstacle);
    Json answer = located(*view);
    answer["point"] = Json::array({touch.point->x, touch.point->y});
    return answer;
}

// Taps the view where a finger reaches it.
Json tapped(Window& window, const test::Sight& sight, const std::shared_ptr<View>& view, const std::string& what) {
    // Where it was: a tap may close the dialog it sits in.
    Json answer = aimedAt(sight, view, what);
    if (!answer["ok"]) return answer;
    if (!window.sendTap({answer["point"][0], answer["point"][1]}))
        return failure("cannot tap " + what + ": nothing there takes it");
    return answer;
}

// The rows of the pickers on screen that a person can read and reach, with where they are.
std::vector<std::pair<std::string, Rect>> pickerRows(Window& window, const test::Sight& sight) {
    std::vector<std::pair<std::string, Rect>> rows;
    auto root = std::static_pointer_cast<View>(window.shared_from_this());
    for (const auto& picker : test::findAllOf<Picker>(root)) {
        if (!sight.sees(*picker)) continue;
        for (const auto& shown : picker->shownRows()) {
            const Rect frame = picker->convertRect(shown.frame, nullptr);
            if (sight.coverAt(*picker, frame.center()).empty())
                rows.emplace_back(picker->rows(shown.column)[static_cast<size_t>(shown.row)], frame);
        }
    }
    return rows;
}

// A row is tapped in its middle, which pickerRows() found in reach.
Json pickerRowAnswer(const Rect& frame) {
    Json answer = ok();
    answer["kind"] = "Picker";
    answer["frame"] = frameJson(frame);
    answer["point"] = Json::array({frame.center().x, frame.center().y});
    return answer;
}

// "A", "B", "C" and 4 more: the first few of a list, so that an answer stays short however long it is.
std::string quotedList(const std::vector<std::string>& items) {
    constexpr size_t kNamed = 5;
    std::string listed;
    for (size_t i = 0; i < items.size() && i < kNamed; ++i) listed += (i ? ", \"" : "\"") + items[i] + "\"";
    if (items.size() > kNamed) listed += " and " + std::to_string(items.size() - kNamed) + " more";
    return listed;
}

// What a tap on the view lands on: the control it is part of (a row holding a label), else itself.
const View* controlOf(const View& view) {
    for (const View* v = &view; v; v = v->superview().get())
        if (test::isControl(*v)) return v;
    return &view;
}

// What `text` asks for. A whole text shown wins over a part of one; a part must single out one
// control, or a script could tap the wrong one ("充值" in the row "充值记录" beside a "充值"
// button it did not reach).
struct TextTarget {
    std::shared_ptr<View> view;     // seen, or covered (the answer says by what); none when none
    std::optional<Rect> pickerRow;  // a picker row in reach that reads the text
    std::string refusal;            // why the text singles out nothing

    static TextTarget shownBy(std::shared_ptr<View> view) {
        TextTarget target;
        target.view = std::move(view);
        return target;
    }
    static TextTarget row(Rect frame) {
        TextTarget target;
        target.pickerRow = frame;
        return target;
    }
    static TextTarget ambiguous(const std::string& text, const std::vector<std::string>& names) {
        TextTarget target;
        target.refusal = "\"" + text + "\" is part of the texts of " + std::to_string(names.size()) +
                         " controls: " + quotedList(names) + "; give one whole text";
        return target;
    }
};

TextTarget textTarget(Window& window, const test::Sight& sight, const std::string& text) {
    const Match whole = [&](const View& v) { return test::shownText(v) == text; };
    const Match part = [&](const View& v) { return test::shownText(v).find(text) != std::string::npos; };
    if (auto seen = sight.all(whole); !seen.empty()) return TextTarget::shownBy(seen.back());
    // A picker row reads whole too.
    for (const auto& [row, frame] : pickerRows(window, sight))
        if (row == text) return TextTarget::row(frame);
    if (auto seen = sight.all(part); !seen.empty()) {
        std::vector<const View*> controls;
        std::vector<std::string> names;
        for (const auto& view : seen)
            if (std::find(controls.begin(), controls.end(), controlOf(*view)) == controls.end()) {
                controls.push_back(controlOf(*view));
                names.push_back(test::shownText(*view));
            }
        if (controls.size() > 1) return TextTarget::ambiguous(text, names);
        return TextTarget::shownBy(seen.back());
    }
    if (auto covered = target(sight, whole)) return TextTarget::shownBy(covered);
    return TextTarget::shownBy(target(sight, part));
}

Json findText(Window& window, const std::string& text) {
    const test::Sight sight(window);
    const TextTarget target = textTarget(window, sight, text);
    if (!target.refusal.empty()) return failure(target.refusal);
    if (target.pickerRow) return pickerRowAnswer(*target.pickerRow);
    return aimedAt(sight, target.view, text);
}

Json tapText(Window& window, const std::string& text) {
    const test::Sight sight(window);
    const TextTarget target = textTarget(window, sight, text);
    if (!target.refusal.empty()) return failure(target.refusal);
    // A row in sight on a picker: the finger lands on it and the picker spins there.
    if (target.pickerRow) {
        if (!window.sendTap(target.pickerRow->center()))
            return failure("cannot tap " + text + ": nothing there takes it");
        return pickerRowAnswer(*target.pickerRow);
    }
    return tapped(window, sight, target.view, text);
}

Json drag(Window& window, Point start, Point delta) {
    if (!window.bounds().contains(start)) return failure("the drag starts outside the screen");
    if (Keyboard::shared().isShown() && Keyboard::shared().frame().contains(start))
        return failure("the drag starts on the keyboard");
    if (!window.sendDrag(start, delta)) return failure("nothing under the finger moves");
    return ok();
}

// The field's text as a person sees it: dots for a secure one, whose secret never leaves.
Json edited(const TextInput& input) {
    Json answer = ok();
    answer["text"] = input.visibleText();
    return answer;
}

std::string keyboardName(KeyboardType type) {
    switch (type) {
        case KeyboardType::NumberPad:
            return "number pad";
        case KeyboardType::DecimalPad:
            return "decimal pad";
        case KeyboardType::PhonePad:
            return "phone pad";
        default:
            return "keyboard";
    }
}

// Types character by character, as fingers do, so that per-edit limits apply to each one; a
// character is what one key gives (an accent with its letter, an emoji with its parts). Only what
// the field's keyboard has keys for: anything else refuses the whole line. The field shows the
// line once, when it is typed, so a line costs what it types, not what the field holds.
Json typeText(const std::string& text) {
    auto input = Keyboard::shared().firstResponder();
    if (!input) return failure("no text field is being edited");
    if (const auto missing = KeyboardLayout::missingKeys(input->keyboardType(), text); !missing.empty())
        return failure("cannot type " + quotedList(missing) + ": the " + keyboardName(input->keyboardType()) +
                       " has no key for it");
    {
        const TextInput::EditBatch batch(*input);
        for (std::string_view character : graphemes::split(text)) test::type(input, std::string(character));
    }
    return edited(*input);
}

// The delete key, pressed `count` times; presses past the start of the text (or that the field
// refuses) change nothing, so they stop there. Shown once, as typing is.
Json eraseText(int count) {
    auto input = Keyboard::shared().firstResponder();
    if (!input) return failure("no text field is being edited");
    {
        const TextInput::EditBatch batch(*input);
        for (int pressed = 0; pressed < count && test::deleteBackward(input);) ++pressed;
    }
    return edited(*input);
}

// Whether the keyboard shows a return key (number pads have none).
bool showsReturnKey() {
    const std::vector<KeyboardKey> keys = Keyboard::shared().keys();
    return std::any_of(keys.begin(), keys.end(),
                       [](const KeyboardKey& key) { return key.role == KeyboardKey::Role::Return; });
}

// The return key of the keyboard: a line break in a text view, the field's own return action
// in a text field.
Json pressReturn() {
    auto input = Keyboard::shared().firstResponder();
    if (!input) return failure("no text field is being edited");
    if (!showsReturnKey()) return failure("the keyboard shows no return key");
    test::pressReturn(input);
    return edited(*input);
}

Json scroll(Window& window, double dx, double dy) {
    auto view = window.scrollViewAt(window.bounds().center(), dy != 0 || dx == 0);
    if (!view) return failure("nothing to scroll");
    view->userDrag({-dx, -dy});
    Json answer = ok();
    answer["offset"] = Json::array({view->contentOffset().x, view->contentOffset().y});
    return answer;
}

Json pull(Window& window) {
    auto view = window.scrollViewAt(window.bounds().center(), true);
    if (!view || !view->refreshHeader()) return failure("nothing to pull");
    test::pullToRefresh(view);
    return ok();
}

Json selectTab(Window& window, int index) {
    auto tabBar = tabs(window);
    if (!tabBar) return failure("the window shows no tabs");
    if (index >= static_cast<int>(tabBar->viewControllers().size())) return failure("no tab " + std::to_string(index));
    // Screens pushed over a tab hide its bar: there is no tab item to tap until they are left.
    if (tabBar->isTabBarHidden()) return failure("the tab bar is hidden on this screen");
    const test::Sight sight(window);
    const std::string item = "tab-" + std::to_string(index);
    return tapped(window, sight, identifierTarget(sight, item), "tab " + std::to_string(index));
}

// Back as a person goes back: through the top screen's own back control, so its own code runs;
// a screen without one is popped as the platform's edge swipe would, which a dialog over it stops.
Json goBack(Window& window) {
    const test::Sight sight(window);
    if (auto control = identifierTarget(sight, ViewController::backIdentifier))
        return tapped(window, sight, control, "the back control");
    auto stack = currentStack(window);
    if (!stack || stack->viewControllers().size() < 2) return failure("nothing to go back from");
    const Point edge{1, window.bounds().center().y};
    if (auto obstacle = sight.coverAt(*stack->view(), edge); !obstacle.empty())
        return failure("cannot swipe back: " + obstacle);
    stack->popViewController(false);
    return ok();
}

Json dump(Window& window) {
    Json answer = ok();
    const test::Sight sight(window);
    Json texts = Json::array();
    for (const auto& view : sight.all([](const View& v) { return !test::shownText(v).empty(); }))
        texts.push_back(test::shownText(*view));
    for (const auto& row : pickerRows(window, sight)) texts.push_back(row.first);
    Json controls = Json::array();
    // What a finger can use: seen, in reach, and not turned off (a disabled 注册 shows, but only
    // among the texts).
    const auto reached = [&](const View& v) {
        if (!test::isControl(v)) return false;
        const auto touch = sight.touch(v);
        return touch.point && touch.obstacle.empty();
    };
    for (const auto& view : sight.all(reached)) {
        const std::string id = test::automationIdentifier(*view);
        if (!id.empty() && std::find(controls.begin(), controls.end(), id) == controls.end()) controls.push_back(id);
    }
    if (auto tabBar = tabs(window)) answer["tab"] = tabBar->selectedIndex();
    if (auto stack = currentStack(window)) answer["depth"] = stack->viewControllers().size();
    answer["texts"] = std::move(texts);
    answer["controls"] = std::move(controls);
    // Whether a window on the desktop shows all this already: nothing in it waits to be painted.
    answer["drawn"] = !window.hasInvalidRects();
    answer["tree"] = test::dump(std::static_pointer_cast<View>(window.shared_from_this()));
    return answer;
}

}  // namespace

Json AutomationDriver::perform(const AutomationCommand& command) {
    Application& application = Application::shared();
    switch (command.kind) {
        case Kind::Open: {
            Json answer = ok();
            answer["handled"] = application.handleOpenURL(command.text);
            return answer;
        }
        case Kind::Foreground:
            application.enterForeground();
            return ok();
        case Kind::Background:
            application.enterBackground();
            return ok();
        default:
            break;
    }
    auto window = application.keyWindow();
    if (!window) return failure("no window is shown");
    switch (command.kind) {
        case Kind::Dump:
            return dump(*window);
        case Kind::Tap:
            return tapText(*window, command.text);
        case Kind::TapId: {
            const test::Sight sight(*window);
            return tapped(*window, sight, identifierTarget(sight, command.text), "#" + command.text);
        }
        case Kind::Find:
            return findText(*window, command.text);
        case Kind::FindId: {
            const test::Sight sight(*window);
            return aimedAt(sight, identifierTarget(sight, command.text), "#" + command.text);
        }
        case Kind::Type:
            return typeText(command.text);
        case Kind::Erase:
            return eraseText(command.count);
        case Kind::Return:
            return pressReturn();
        case Kind::Scroll:
            return scroll(*window, command.dx, command.dy);
        case Kind::Pull:
            return pull(*window);
        case Kind::Drag:
            return drag(*window, {command.x, command.y}, {command.dx, command.dy});
        case Kind::Snapshot:
            if (!Painter(2).snapshot(*window, command.text)) return failure("cannot write " + command.text);
            return ok();
        case Kind::Tab:
            return selectTab(*window, command.index);
        case Kind::Back:
            return goBack(*window);
        default:
            return failure("not a command for the window");
    }
}

}  // namespace kit
