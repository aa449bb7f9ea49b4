#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit::test {

// An indented text tree of what a person sees: one line per shown view with its class, frame
// (in its parent) and, where it has them, its text, picture and state. Hidden or fully
// transparent views and their insides are left out. Example line:
//   "  Button (10,25,33,33) image=icon_back"
std::string dump(const std::shared_ptr<View>& root);

// The line of one view, without indentation.
std::string describe(const View& view);

}  // namespace kit::test

namespace kit {
// The first name of these helpers, kept for code written against it. Prefer kit::test: under
// "using namespace kit" a bare testing:: is ambiguous with GoogleTest's namespace.
namespace testing = test;
}  // namespace kit
