#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/AttributedText.h"
#include "kit/ui/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextBlocks.h"
#include "kit/ui/TextStyle.h"

namespace kit {

// A text of any length that scrolls: shown whole, wrapped at the view's width inside its insets.
// Its cost follows what shows of it, not its length: the text is cut into blocks (TextBlocks)
// placed at estimated heights, and only the blocks in sight are laid out, measured and shown,
// each in a label of its own (labels of blocks gone out of sight are used again). A block that
// was measured keeps its height; one measured above the top of the view moves the offset with
// it, so that what is in sight stays still, and a view scrolled to the end stays there.
class TextScrollView : public ScrollView {
public:
    explicit TextScrollView(Rect frame = {});
    static std::shared_ptr<TextScrollView> create(Rect frame = {});

    std::string_view kind() const override { return "TextScrollView"; }

    // The text as given (the blocks hold it made valid).
    const std::string& text() const { return text_; }
    // Plain text; drops any attributed text. The offset goes back to the top.
    void setText(std::string text);
    const std::optional<AttributedText>& attributedText() const { return attributed_; }
    // Its runs colour the blocks they cover; its line spacing spaces every line.
    void setAttributedText(AttributedText text);

    void setFont(Font font);
    void setTextColor(Color color);
    void setTextAlignment(TextAlignment alignment);
    // Room kept around the text inside the content.
    void setTextInsets(EdgeInsets insets);

    // The labels of the blocks in sight, top to bottom.
    std::vector<std::shared_ptr<Label>> shownLabels() const;

    void layoutSubviews() override;

protected:
    void contentAreaChanged() override;

private:
    double textWidth() const;
    double lineSpacing() const { return attributed_ ? attributed_->lineSpacing() : 0; }
    // Cuts the text into blocks again and places them at estimated heights.
    void textChanged();
    // Estimates every block's height at the present width and font.
    void placeBlocks();
    void showBlocksInSight();
    // Measures the blocks in sight that are not yet measured; answers whether any height changed.
    bool measureBlocksInSight();
    void dressLabel(Label& label, size_t index) const;
    std::shared_ptr<Label> labelFor(size_t index);
    std::pair<size_t, size_t> blocksInSight() const;

    std::string text_;
    std::optional<AttributedText> attributed_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    EdgeInsets insets_;
    TextBlocks blocks_;
    double placedWidth_ = -1;
    bool showing_ = false;
    std::map<size_t, std::shared_ptr<Label>> shown_;
    std::vector<std::shared_ptr<Label>> spare_;
};

}  // namespace kit
