/*
 * Answers queries over a view tree by predicate. collect visits a view before its subviews, in
 * subview order, and skips hidden or nearly transparent subtrees unless includeHidden is set.
 * findAll keeps every match, and findFirst takes the earliest one in that order. The text, tag,
 * identifier and kind finders are predicates on top of these two, and shownText supplies the text
 * that the text-based predicates compare.
 */
#include "kit/automation/Find.h"

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TextInput.h"

namespace kit::test {
namespace {

void collect(const std::shared_ptr<View>& view, const std::function<bool(const View&)>& match, FindOptions options,
             std::vector<std::shared_ptr<View>>& out) {
    // The root is tested too, so a hidden root yields no matches at all.
    if (!options.includeHidden && (view->isHidden() || view->alpha() <= 0.01)) return;
    // The view is pushed before its subviews, so an ancestor always comes before its descendants
    // in the result.
    if (match(*view)) out.push_back(view);
    for (auto& sub : view->subviews()) collect(sub, match, options, out);
}

}  // namespace

std::string shownText(const View& view) {
    // The casts are tried in order, so a view that is a Label reports its label text even if it
    // also matches a later type.
    if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        std::string title = button->currentTitle();
        // An empty title falls back to the text in the button's picture.
        return title.empty() ? button->imageText() : title;
    }
    // A secure field shows dots, never the secret it holds.
    if (auto* input = dynamic_cast<const TextInput*>(&view)) return input->displayText();
    if (auto* item = dynamic_cast<const TabBarButton*>(&view)) return item->title;
    return {};
}

std::vector<std::shared_ptr<View>> findAll(const std::shared_ptr<View>& root,
                                           const std::function<bool(const View&)>& match, FindOptions options) {
    std::vector<std::shared_ptr<View>> out;
    if (root) collect(root, match, options, out);
    return out;
}

std::shared_ptr<View> findFirst(const std::shared_ptr<View>& root, const std::function<bool(const View&)>& match,
                                FindOptions options) {
    auto all = findAll(root, match, options);
    // The whole tree is searched even when only the first match is wanted.
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<View> findText(const std::shared_ptr<View>& root, std::string_view text, FindOptions options) {
    return findFirst(
        root, [text](const View& v) { return shownText(v) == text; }, options);
}

std::shared_ptr<View> findTextContaining(const std::shared_ptr<View>& root, std::string_view text,
                                         FindOptions options) {
    return findFirst(
        root,
        [text](const View& v) {
            std::string shown = shownText(v);
            // Views with no shown text are excluded, so a view without text never counts as
            // containing anything.
            return !shown.empty() && shown.find(text) != std::string::npos;
        },
        options);
}

std::shared_ptr<View> findTag(const std::shared_ptr<View>& root, int tag, FindOptions options) {
    return findFirst(
        root, [tag](const View& v) { return v.tag() == tag; }, options);
}

std::shared_ptr<View> findIdentifier(const std::shared_ptr<View>& root, std::string_view identifier,
                                     FindOptions options) {
    return findFirst(
        root, [identifier](const View& v) { return v.identifier() == identifier; }, options);
}

std::vector<std::shared_ptr<View>> findKind(const std::shared_ptr<View>& root, std::string_view kind,
                                            FindOptions options) {
    // Unlike the other finders, this one returns every match rather than the first.
    return findAll(
        root, [kind](const View& v) { return v.kind() == kind; }, options);
}

}  // namespace kit::test
