#pragma once

#include <memory>

#include "kit/ui/TextInput.h"

namespace kit {

// A multi-line text input; the return key types a line break (through shouldChangeCharacters,
// where screens catch "\n").
class TextView : public TextInput {
public:
    explicit TextView(Rect frame = {});
    static std::shared_ptr<TextView> create(Rect frame = {});

    std::string_view kind() const override { return "TextView"; }

    void pressReturn() override;
    // Sets shouldChangeCharacters so that a typed line break (the return key too) puts the
    // keyboard away instead of going into the text; every other edit is allowed.
    void resignOnReturn();
};

}  // namespace kit
