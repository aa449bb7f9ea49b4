#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/View.h"

namespace kit::test {

// Queries over a view tree, as a person looking at the screen would make them: by default
// hidden (or fully transparent) views and everything inside them are left out.
struct FindOptions {
    bool includeHidden = false;
};

// The text a view shows: a label's text, a button's current title (else the words in its
// picture), a field's text (dots for a secure one) or (when empty) its placeholder, a tab item's
// title; "" for other views.
std::string shownText(const View& view);

// Every view of the tree (root included) that `match` accepts, in drawing order.
std::vector<std::shared_ptr<View>> findAll(const std::shared_ptr<View>& root,
                                           const std::function<bool(const View&)>& match, FindOptions options = {});
std::shared_ptr<View> findFirst(const std::shared_ptr<View>& root, const std::function<bool(const View&)>& match,
                                FindOptions options = {});

// The first view whose shown text equals / contains `text`.
std::shared_ptr<View> findText(const std::shared_ptr<View>& root, std::string_view text, FindOptions options = {});
std::shared_ptr<View> findTextContaining(const std::shared_ptr<View>& root, std::string_view text,
                                         FindOptions options = {});
std::shared_ptr<View> findTag(const std::shared_ptr<View>& root, int tag, FindOptions options = {});
std::shared_ptr<View> findIdentifier(const std::shared_ptr<View>& root, std::string_view identifier,
                                     FindOptions options = {});
// By class name as kind() gives it ("Button", "TableViewCell", "MainPublishCell", ...).
std::vector<std::shared_ptr<View>> findKind(const std::shared_ptr<View>& root, std::string_view kind,
                                            FindOptions options = {});

// By C++ class (subclasses included).
template <class T>
std::vector<std::shared_ptr<T>> findAllOf(const std::shared_ptr<View>& root, FindOptions options = {}) {
    std::vector<std::shared_ptr<T>> result;
    for (auto& v : findAll(
             root, [](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; }, options))
        result.push_back(std::static_pointer_cast<T>(v));
    return result;
}
template <class T>
std::shared_ptr<T> findFirstOf(const std::shared_ptr<View>& root, FindOptions options = {}) {
    auto all = findAllOf<T>(root, options);
    return all.empty() ? nullptr : all.front();
}

}  // namespace kit::test

namespace kit {
// The first name of these helpers, kept for code written against it. Prefer kit::test: under
// "using namespace kit" a bare testing:: is ambiguous with GoogleTest's namespace.
namespace testing = test;
}  // namespace kit
