/*
 * Walks a window's views in drawing order, pruning hidden and nearly transparent ones and
 * narrowing the visible area at each clipping view, to list the texts shown or find a view by
 * identifier or tag. collect() and findIdentifier() share walk(); find() searches collect()'s list
 * from the end, so views drawn later win.
 */
#include "kit/render/VisibleTexts.h"

#include <charconv>
#include <functional>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Below this alpha a view and all its subviews are skipped.
constexpr double kInvisibleAlpha = 0.01;

// Width and height never go negative, so disjoint rectangles give an empty result.
Rect intersection(Rect a, Rect b) {
    double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    double right = std::min(a.maxX(), b.maxX()), bottom = std::min(a.maxY(), b.maxY());
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

std::string shownText(const View& view) {
    if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
    if (auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
    // A field with text gives displayText(), not text().
    if (auto* input = dynamic_cast<const TextInput*>(&view)) return input->text().empty() ? input->placeholder() : input->displayText();
    return {};
}

// Visits every shown view in drawing order with the part of the window it may show in.
void walk(const std::shared_ptr<View>& view, Rect visible, const std::function<void(const std::shared_ptr<View>&, Rect)>& visit) {
    if (view->isHidden() || view->alpha() < kInvisibleAlpha) return;
    Rect frame = view->convertRect(view->bounds(), nullptr);
    // Only clipping views narrow the area; subviews of one that does not clip may show beyond its
    // frame.
    if (view->clipsToBounds()) visible = intersection(visible, frame);
    if (visible.isEmpty()) return;
    visit(view, visible);
    for (const auto& subview : view->subviews()) walk(subview, visible, visit);
}

}  // namespace

std::vector<VisibleTexts::Shown> VisibleTexts::collect(const Window& window) {
    std::vector<Shown> found;
    auto root = std::const_pointer_cast<View>(window.shared_from_this());
    walk(root, window.bounds(), [&](const std::shared_ptr<View>& view, Rect visible) {
        std::string text = shownText(*view);
        Rect frame = view->convertRect(view->bounds(), nullptr);
        // The view's own frame must overlap the area, since a non-clipping view's area was not cut
        // to it.
        if (!text.empty() && !intersection(frame, visible).isEmpty()) found.push_back({text, std::string(view->kind()), frame});
    });
    return found;
}

std::optional<VisibleTexts::Shown> VisibleTexts::find(const Window& window, const std::string& text) {
    auto all = collect(window);
    // The exact pass comes first: "Save" finds a label "Save" even over a later "Save all".
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->text == text) return *it;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->text.find(text) != std::string::npos) return *it;
    return std::nullopt;
}

std::shared_ptr<View> VisibleTexts::findIdentifier(const Window& window, const std::string& id) {
    int tag = 0;
    // The whole id must parse, so "12a" matches no tag.
    auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), tag);
    bool isNumber = failure == std::errc() && end == id.data() + id.size();
    std::shared_ptr<View> found;
    auto root = std::const_pointer_cast<View>(window.shared_from_this());
    walk(root, window.bounds(), [&](const std::shared_ptr<View>& view, Rect) {
        // Each match overwrites the last, leaving the front-most.
        if (view->identifier() == id || (isNumber && view->tag() == tag)) found = view;
    });
    return found;
}

}  // namespace kit
