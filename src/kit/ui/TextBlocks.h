#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A long text cut into blocks that are laid out, measured and painted each on its own, so that
// what shows of a text costs what that part costs, however long the text is. A block holds whole
// paragraphs up to a bound of characters; a longer paragraph is cut after a space or between
// two wide characters where one is near the bound, else between clusters (a cut that ends a line
// early). The line break between two blocks is not in either of them.
//
// Each block has a height: estimated until it is measured, so that a text is placed at once and
// only the blocks in sight are laid out. Blocks stand one under the other, `spacing` apart.
class TextBlocks {
public:
    static constexpr size_t kMostCharacters = 2000;

    TextBlocks() = default;
    // `text` is made valid (each byte that is no character becomes U+FFFD).
    explicit TextBlocks(std::string_view text, size_t mostCharacters = kMostCharacters);

    const std::string& text() const { return text_; }
    size_t count() const { return blocks_.size(); }
    std::string_view block(size_t index) const;
    // The index in text() of the block's first character.
    size_t firstCharacter(size_t index) const { return blocks_[index].firstCharacter; }
    size_t characterCount(size_t index) const { return blocks_[index].characters; }

    // Heights.
    // Every block gets an estimated height again, none counting as measured.
    void estimate(double width, double lineHeight, double fontSize, double spacing);
    bool isMeasured(size_t index) const { return blocks_[index].measured; }
    double height(size_t index) const { return blocks_[index].height; }
    // Answers how much the block's height changed.
    double setMeasured(size_t index, double height);
    double top(size_t index) const;
    double totalHeight() const;
    // The block at `y` (the first or the last outside the blocks); 0 when there are none.
    size_t blockAt(double y) const;

private:
    struct Block {
        size_t begin = 0;  // bytes of text_
        size_t end = 0;
        size_t firstCharacter = 0;
        size_t characters = 0;
        double height = 0;
        bool measured = false;
    };
    void split(size_t mostCharacters);
    // Where a block from `begin` ends when the bound falls before `limit`, inside a paragraph.
    size_t cutInParagraph(size_t begin, size_t limit, size_t mostCharacters) const;
    void placeAll() const;

    std::string text_;
    std::vector<Block> blocks_;
    double spacing_ = 0;
    // Top of each block and the total height, placed again after a height changes.
    mutable std::vector<double> tops_;
    mutable double total_ = 0;
    mutable bool placed_ = false;
};

}  // namespace kit
