#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"

namespace kit {

class View;
class Window;

// The texts a person can see in a window, in drawing order (back to front): labels, button
// titles, and text fields' texts or placeholders, each with its frame in window coordinates.
// Views that are hidden, transparent, outside the window or cut off by a clipping ancestor
// are left out.
class VisibleTexts {
public:
    struct Shown {
        std::string text;
        std::string kind;
        Rect frame;
    };

    static std::vector<Shown> collect(const Window& window);
    // The front-most text equal to `text`, else the front-most one containing it.
    static std::optional<Shown> find(const Window& window, const std::string& text);
    // The front-most visible view whose identifier is `id`, or whose tag is the number `id`.
    static std::shared_ptr<View> findIdentifier(const Window& window, const std::string& id);
};

}  // namespace kit
