#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/ui/ScrollView.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/View.h"

namespace kit::test {

// A finger on the screen. Every call acts as a person would and refuses what a person could not
// do: a view that is hidden, transparent, refuses touches (itself or an ancestor), is covered
// by another view or lies outside the window is not tapped.

// Taps the middle of `view`; answers whether some view used the tap. In a window the touch
// goes through hit testing (so a dialog on top takes it); outside a window it is offered to
// the view and then its ancestors.
bool tap(const std::shared_ptr<View>& view);
// Taps the first shown view of `root` with this text.
bool tapText(const std::shared_ptr<View>& root, std::string_view text);

// Focuses the field (as a tap would) and types `text` as one edit (a paste when longer than
// one character). Answers whether the field took the edit.
bool type(const std::shared_ptr<TextInput>& field, const std::string& text);
// One press of the delete key.
bool deleteBackward(const std::shared_ptr<TextInput>& field);
void pressReturn(const std::shared_ptr<TextInput>& field);

// Drags the content up by `distance` points (down for negative values) and lets go.
void scroll(const std::shared_ptr<ScrollView>& scrollView, double distance);
// Pulls the content down past the refresh header and lets go.
void pullToRefresh(const std::shared_ptr<ScrollView>& scrollView);
// Drags to the end of the content and beyond the load-more footer, and lets go.
void pullUp(const std::shared_ptr<ScrollView>& scrollView);

// Moves the manual clock on, firing timers and animations that come due.
void advance(double seconds);

}  // namespace kit::test

namespace kit {
// The first name of these helpers, kept for code written against it. Prefer kit::test: under
// "using namespace kit" a bare testing:: is ambiguous with GoogleTest's namespace.
namespace testing = test;
}  // namespace kit
