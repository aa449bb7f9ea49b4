#pragma once

#include <functional>
#include <memory>

#include "kit/ui/TextInput.h"

namespace kit {

// A one-line text input.
class TextField : public TextInput {
public:
    explicit TextField(Rect frame = {});
    static std::shared_ptr<TextField> create(Rect frame = {});

    std::string_view kind() const override { return "TextField"; }

    // The return key: asks shouldReturn (nothing more happens here; screens usually resign).
    std::function<bool()> shouldReturn;
    void pressReturn() override;
    // Sets shouldReturn to run `action` (if any), then put the keyboard away.
    void resignOnReturn(std::function<void()> action = {});
};

}  // namespace kit
