#pragma once

#include <memory>

#include "kit/ui/TextInput.h"
#include "kit/ui/TextLayout.h"

namespace kit {

// A multi-line text input; the return key types a line break (through shouldChangeCharacters,
// where screens catch "\n").
//
// Its content is the whole text, wrapped to the view's width inside a margin, so a text taller
// than the view scrolls (by drag and wheel, as any scroll view) instead of being cut. The caret
// sits after the last character: while the view is being edited, a change of text scrolls the
// end of the content into sight.
class TextView : public TextInput {
public:
    // The text keeps this far from the view's edges.
    static constexpr double textInset = 8;

    explicit TextView(Rect frame = {});
    static std::shared_ptr<TextView> create(Rect frame = {});

    std::string_view kind() const override { return "TextView"; }

    void setFrame(Rect frame) override;

    void pressReturn() override;
    // Sets shouldChangeCharacters so that a typed line break (the return key too) puts the
    // keyboard away instead of going into the text; every other edit is allowed.
    void resignOnReturn();

    // How the shown text is laid out: wrapped at textWidth(), as many lines as it has.
    TextLayout::Style textStyle() const;
    double textWidth() const;

protected:
    void shownTextChanged() override;
    void didGainFocus() override;

private:
    // Content as tall as the laid-out text and its margins.
    void fitContentToText();
    // The end of the content in sight while editing; else the offset kept within the content.
    void followCaret();
};

}  // namespace kit
