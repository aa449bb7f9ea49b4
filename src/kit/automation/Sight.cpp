#include "kit/automation/Sight.h"

#include <algorithm>

#include "kit/automation/Find.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/ListCell.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace kit::test {
namespace {

// The view's rectangle on screen, cut by the window and by every clipping ancestor.
Rect visibleRect(const View& view, const Window& window) {
    Rect visible = window.bounds().intersection(view.convertRect(view.bounds(), nullptr));
    for (auto ancestor = view.superview(); ancestor && ancestor.get() != &window; ancestor = ancestor->superview())
        if (ancestor->clipsToBounds())
            visible = visible.intersection(ancestor->convertRect(ancestor->bounds(), nullptr));
    return visible;
}

// The part of `rect` above the keyboard, which spans the screen's width along its foot.
Rect aboveKeyboard(Rect rect, const Rect& keyboard) {
    if (keyboard.isEmpty() || rect.maxY() <= keyboard.y) return rect;
    rect.height = std::max(0.0, keyboard.y - rect.y);
    return rect;
}

// Opaque all over as it is drawn now: an opaque background, nothing translucent or still fading
// in above it in its tree. Rounded corners leave the corners uncovered, so only the part inside
// them counts.
bool isOpaque(const View& view) {
    if (view.backgroundColor().a < 0.99) return false;
    for (const View* v = &view; v; v = v->superview().get())
        if (std::min(v->alpha(), v->presentationAlpha()) < 0.99) return false;
    return true;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

bool related(const View& a, const View& b) { return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a); }

// Whether the view is drawn now, fading out or not.
bool drawn(const View& view) { return !view.isHidden() && std::max(view.alpha(), view.presentationAlpha()) > 0.01; }

// The first text drawn in the tree, and whether some of the tree is fading out.
void look(const View& view, std::string& text, bool& fading) {
    if (!drawn(view)) return;
    if (view.alpha() <= 0.01) fading = true;
    if (text.empty()) text = shownText(view);
    for (const auto& sub : view.subviews()) look(*sub, text, fading);
}

// How a reason names what covers `target`: the outermost view over it that does not hold it (a
// dialog rather than its dimming layer), by its kind and the first text in it.
std::string named(const View& cover, const View& target) {
    const View* branch = &cover;
    for (auto parent = cover.superview(); parent && !target.isDescendantOf(*parent); parent = parent->superview())
        branch = parent.get();
    std::string text;
    bool fading = false;
    look(*branch, text, fading);
    std::string name(branch->kind());
    if (!text.empty()) name += " \"" + text + "\"";
    return fading ? name + ", still fading out" : name;
}

bool showsText(const View& view) {
    if (view.isHidden() || view.alpha() <= 0.01) return false;
    if (!shownText(view).empty()) return true;
    for (const auto& sub : view.subviews())
        if (showsText(*sub)) return true;
    return false;
}

// A button or field that is turned off takes a touch and does nothing with it.
bool isDisabled(const View& view) {
    if (auto* button = dynamic_cast<const Button*>(&view)) return !button->isEnabled();
    if (auto* input = dynamic_cast<const TextInput*>(&view)) return !input->isEnabled();
    return false;
}

// Where a finger tries a view: its middle, then points spread over it.
std::vector<Point> fingerPoints(const Rect& rect) {
    constexpr int kSteps = 5;
    std::vector<Point> points{rect.center()};
    for (int row = 0; row < kSteps; ++row)
        for (int column = 0; column < kSteps; ++column)
            points.push_back(
                {rect.x + rect.width * (column + 0.5) / kSteps, rect.y + rect.height * (row + 0.5) / kSteps});
    return points;
}

}  // namespace

Sight::Sight(Window& window) : window_(std::static_pointer_cast<Window>(window.shared_from_this())) {
    const Keyboard& keyboard = Keyboard::shared();
    if (keyboard.isShownIn(*window_)) keyboard_ = keyboard.frame();
    collect(window_, false);
}

void Sight::collect(const std::shared_ptr<View>& view, bool fading) {
    if (!drawn(*view)) return;
    fading = fading || view->alpha() <= 0.01;
    const Rect rect = visibleRect(*view, *window_);
    if (!rect.isEmpty()) {
        const Rect seen = aboveKeyboard(rect, keyboard_);
        const bool covers = view != window_ && !fading && isOpaque(*view);
        const double corner = view->cornerRadius();
        views_.push_back({view, covers ? seen.insetBy(corner, corner) : seen, covers, fading});
    }
    for (const auto& sub : view->subviews()) collect(sub, fading);
}

const Sight::Seen* Sight::coverOf(size_t index) const {
    const Seen& seen = views_[index];
    for (size_t later = index + 1; later < views_.size(); ++later) {
        const Seen& other = views_[later];
        if (other.covers && contains(other.rect, seen.rect) && !other.view->isDescendantOf(*seen.view)) return &other;
    }
    return nullptr;
}

std::optional<size_t> Sight::indexOf(const View& view) const {
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].view.get() == &view) return i;
    return std::nullopt;
}

bool Sight::isSeen(size_t index) const { return !views_[index].rect.isEmpty() && !coverOf(index); }

bool Sight::sees(const View& view) const { return !seenRect(view).isEmpty(); }

Rect Sight::seenRect(const View& view) const {
    const auto index = indexOf(view);
    return index && isSeen(*index) ? views_[*index].rect : Rect{};
}

std::vector<std::shared_ptr<View>> Sight::all(const std::function<bool(const View&)>& match) const {
    std::vector<std::shared_ptr<View>> result;
    for (size_t i = 0; i < views_.size(); ++i)
        if (match(*views_[i].view) && isSeen(i)) result.push_back(views_[i].view);
    return result;
}

std::vector<std::shared_ptr<View>> Sight::onScreen(const std::function<bool(const View&)>& match) const {
    std::vector<std::shared_ptr<View>> result;
    for (const Seen& seen : views_)
        if (match(*seen.view)) result.push_back(seen.view);
    return result;
}

std::vector<std::shared_ptr<View>> Sight::namelessControls() const {
    return all([](const View& v) { return isControl(v) && automationIdentifier(v).empty() && !showsText(v); });
}

Sight::Touch Sight::touch(const View& view) const {
    const auto index = indexOf(view);
    if (!index) return {std::nullopt, "not on screen"};
    const Seen& seen = views_[*index];
    if (seen.rect.isEmpty()) return {std::nullopt, "covered by the keyboard"};
    if (const Seen* cover = coverOf(*index)) return {std::nullopt, "covered by " + named(*cover->view, view)};
    if (seen.fading) return {std::nullopt, "fading out"};
    // A finger aims at the control itself rather than at a control inside it (a row's button).
    std::optional<Point> reached;
    std::string firstObstacle;
    for (Point point : fingerPoints(seen.rect)) {
        std::string obstacle = coverAt(view, point);
        if (obstacle.empty() && landsOnItself(view, point)) return {point, disabledAt(view, point)};
        if (obstacle.empty() && !reached) reached = point;
        if (firstObstacle.empty()) firstObstacle = std::move(obstacle);
    }
    if (reached) return {reached, disabledAt(view, *reached)};
    return {std::nullopt, firstObstacle};
}

bool Sight::landsOnItself(const View& view, Point point) const {
    auto hit = window_->hitTest(point);
    if (!hit || !hit->isDescendantOf(view)) return true;  // on it, or passing through it to what holds it
    for (auto v = hit; v.get() != &view; v = v->superview())
        if (isControl(*v)) return false;
    return true;
}

std::string Sight::coverAt(const View& view, Point point) const {
    if (keyboard_.contains(point)) return "covered by the keyboard";
    // A view fading out takes no touch any more, yet a person still sees it over what it covers.
    const auto index = indexOf(view);
    for (size_t later = index ? *index + 1 : 0; later < views_.size(); ++later) {
        const Seen& other = views_[later];
        if (other.fading && other.rect.contains(point) && !related(*other.view, view))
            return "covered by " + named(*other.view, view);
    }
    auto hit = window_->hitTest(point);
    if (!hit) return "nothing there takes a touch";
    // The touch lands on the view, on something inside it, or passes through it (labels and
    // pictures refuse touches) to the view holding it; anything else covers it.
    if (!related(*hit, view)) return "covered by " + named(*hit, view);
    return "";
}

std::string Sight::disabledAt(const View& view, Point point) const {
    // A control inside one that is turned off is part of it, and as dead.
    for (const View* v = &view; v; v = v->superview().get())
        if (isDisabled(*v)) return "disabled";
    // The button or field a touch lands in takes it, and does nothing with it while disabled.
    for (auto v = window_->hitTest(point); v; v = v->superview())
        if (dynamic_cast<const Button*>(v.get()) || dynamic_cast<const TextInput*>(v.get()))
            return isDisabled(*v) ? "disabled" : "";
    return "";
}

std::string automationIdentifier(const View& view) {
    if (!view.identifier().empty()) return view.identifier();
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        // A background picture is last: buttons share it, and a choice changes it.
        for (const std::string& name : {button->image(), button->title(), button->backgroundImage()})
            if (!name.empty()) return name;
        return {};
    }
    if (auto* image = dynamic_cast<const ImageView*>(&view))
        return image->hasTapRecognizers() ? image->imageName() : "";
    if (auto* input = dynamic_cast<const TextInput*>(&view)) return input->placeholder();
    return {};
}

bool isControl(const View& view) {
    for (const View* v = &view; v; v = v->superview().get())
        if (!v->isUserInteractionEnabled()) return false;
    return dynamic_cast<const Button*>(&view) || dynamic_cast<const TextInput*>(&view) ||
           dynamic_cast<const TabBarButton*>(&view) || dynamic_cast<const ListCell*>(&view) || view.hasTapRecognizers();
}

}  // namespace kit::test
