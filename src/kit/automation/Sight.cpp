#include "kit/automation/Sight.h"

#include "kit/automation/Find.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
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

// Opaque all over: an opaque background, nothing translucent above it in its tree. Rounded
// corners leave the corners uncovered, so only the part inside them counts.
bool isOpaque(const View& view) {
    if (view.backgroundColor().a < 0.99) return false;
    for (const View* v = &view; v; v = v->superview().get())
        if (v->alpha() < 0.99) return false;
    return true;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

bool showsText(const View& view) {
    if (view.isHidden() || view.alpha() <= 0.01) return false;
    if (!shownText(view).empty()) return true;
    for (const auto& sub : view.subviews())
        if (showsText(*sub)) return true;
    return false;
}

}  // namespace

Sight::Sight(Window& window) {
    auto root = std::static_pointer_cast<View>(window.shared_from_this());
    for (auto& view : findAll(root, [](const View&) { return true; })) {
        Rect rect = visibleRect(*view, window);
        if (rect.isEmpty()) continue;
        const bool covers = view.get() != &window && isOpaque(*view);
        const double corner = view->cornerRadius();
        views_.push_back({view, covers ? rect.insetBy(corner, corner) : rect, covers});
    }
}

bool Sight::covered(size_t index) const {
    const Seen& seen = views_[index];
    for (size_t later = index + 1; later < views_.size(); ++later) {
        const Seen& other = views_[later];
        if (other.covers && contains(other.rect, seen.rect) && !other.view->isDescendantOf(*seen.view)) return true;
    }
    return false;
}

bool Sight::sees(const View& view) const { return !seenRect(view).isEmpty(); }

Rect Sight::seenRect(const View& view) const {
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].view.get() == &view) return covered(i) ? Rect{} : views_[i].rect;
    return {};
}

std::vector<std::shared_ptr<View>> Sight::all(const std::function<bool(const View&)>& match) const {
    std::vector<std::shared_ptr<View>> result;
    for (size_t i = 0; i < views_.size(); ++i)
        if (match(*views_[i].view) && !covered(i)) result.push_back(views_[i].view);
    return result;
}

std::vector<std::shared_ptr<View>> Sight::namelessControls() const {
    return all([](const View& v) { return isControl(v) && automationIdentifier(v).empty() && !showsText(v); });
}

std::string automationIdentifier(const View& view) {
    if (!view.identifier().empty()) return view.identifier();
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        for (const std::string& name : {button->image(), button->backgroundImage(), button->title()})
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
