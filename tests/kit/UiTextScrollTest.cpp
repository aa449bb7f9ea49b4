// A text that scrolls is shown whole, however long, at a cost that follows what is in sight: it is
// cut into blocks, and only the blocks in sight are laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "kit/ui/TextBlocks.h"
#include "kit/ui/TextScrollView.h"
#include "kit/ui/Utf8.h"

using namespace kit;

namespace {

// U+FFFD in UTF-8, what each invalid byte turns into.
const std::string kReplacement = "\xEF\xBF\xBD";

// Collects each block as a string; `most` is the bound on characters per block.
std::vector<std::string> blocksOf(const std::string& text, size_t most) {
    const TextBlocks blocks(text, most);
    std::vector<std::string> out;
    for (size_t i = 0; i < blocks.count(); ++i) out.emplace_back(blocks.block(i));
    return out;
}

// The text the label handed to Pango for its own frame size.
std::string laidOut(const Label& label) {
    return pango_layout_get_text(label.layoutFor(label.frame().size()).pangoLayout());
}

// Lines of differing lengths, some wrapping, with wide letters the estimates take too narrow.
std::string lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) text += '\n';
        text += "line " + std::to_string(n) + std::string(static_cast<size_t>(n % 7) * 9, 'W');
    }
    return text;
}

void scrollToEnd(ScrollView& view) {
    // Far past the end, as a hard flick does; the content settles at its end.
    for (int i = 0; i < 3; ++i) view.userDrag({0, -1e7});
}

}  // namespace

TEST(TextBlocks, KeepParagraphsWholeAndCutLongOnesWhereALineMayBreak) {
    struct Case {
        const char* what;
        std::string text;
        size_t most;
        std::vector<std::string> blocks;
    };
    // A line break where a block ends belongs to neither block, and a space stays with the text
    // before it. With 10: "一二三四五六七八九十，一" cannot end at 十, since the comma may not start a line, so
    // 十 moves with it; "012345678🇨🇳" would reach 11 with the flag's two characters, so the flag
    // goes whole to the next block.
    const Case cases[] = {
        {"paragraphs together", "ab\ncd\nef", 10, {"ab\ncd\nef"}},
        {"a block ends at a line break", "abcd\nefgh\nijkl", 10, {"abcd\nefgh", "ijkl"}},
        {"the line break right at the bound", "abcdefghij\nkl", 10, {"abcdefghij", "kl"}},
        {"after a space", "aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc"}},
        {"between wide characters", "一二三四五六七八九，十一", 10, {"一二三四五六七八九，", "十一"}},
        {"not before punctuation", "一二三四五六七八九十，一", 10, {"一二三四五六七八九", "十，一"}},
        {"unbroken, between characters", "0123456789012", 10, {"0123456789", "012"}},
        {"a flag kept whole", "012345678🇨🇳", 10, {"012345678", "🇨🇳"}},
        {"CR LF ends a line together", "abc\r\ndef", 4, {"abc", "def"}},
        {"invalid bytes, one character each", "X\x80\x80\x80", 2, {"X" + kReplacement, kReplacement + kReplacement}},
    };
    for (const Case& c : cases) EXPECT_EQ(blocksOf(c.text, c.most), c.blocks) << c.what;

    // Each block knows where its characters stand in the whole text, line breaks counted.
    const TextBlocks blocks("abcd\nefgh\nijkl", 10);
    // "abcd\nefgh\n" is 10 characters, so the second block starts at 10 even though its own text
    // leaves out the break before it.
    EXPECT_EQ(blocks.firstCharacter(1), 10u);
    EXPECT_EQ(blocks.characterCount(1), 4u);
}

TEST(TextScrollView, ShowsAWholeLongTextToItsLastLineLayingOutOnlyWhatIsInSight) {
    auto view = TextScrollView::create({0, 0, 200, 300});
    view->setFont(Font::system(15));
    view->setText(lines(3000));
    ASSERT_FALSE(view->shownLabels().empty());
    EXPECT_EQ(laidOut(*view->shownLabels().front()).substr(0, 7), "line 1W");
    // 300 points of view need at most two blocks laid out, however many lines the text has.
    EXPECT_LE(view->shownLabels().size(), 2u);

    scrollToEnd(*view);
    const auto shown = view->shownLabels();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), 2u);
    const std::string last = laidOut(*shown.back());
    EXPECT_EQ(last.substr(last.rfind('\n') + 1, 9), "line 3000");
    // The last line sits at the bottom of the view.
    EXPECT_EQ(view->contentOffset().y, view->maxContentOffset().y);
    // The last block ends exactly at the content's end, so the estimated heights were replaced by
    // measured ones by the time it was reached.
    EXPECT_EQ(shown.back()->frame().maxY(), view->contentSize().height);
    EXPECT_GT(shown.back()->frame().maxY(), view->contentOffset().y);
}

TEST(TextScrollView, WhatIsInSightStaysStillAsTheBlocksAboveItAreMeasured) {
    auto view = TextScrollView::create({0, 0, 200, 300});
    view->setText(lines(3000));
    scrollToEnd(*view);
    // Forty drags of 250 points cover about 10,000 points of blocks whose real heights are learnt
    // on the way.
    for (int step = 0; step < 40; ++step) {
        const auto top = view->shownLabels().front();
        const std::string text = top->text();
        // The top label's position in the view's coordinates before the drag.
        const double onScreen = top->frame().y - view->contentOffset().y;
        view->userDrag({0, 250});  // the finger moves down: the text before comes into sight
        bool found = false;
        for (const auto& label : view->shownLabels())
            if (label->text() == text) {
                found = true;
                // The same label must sit exactly 250 points lower on screen, so blocks measured
                // above it may not shift it.
                EXPECT_EQ(label->frame().y - view->contentOffset().y, onScreen + 250) << "step " << step;
            }
        EXPECT_TRUE(found) << "step " << step;
    }
}

TEST(TextScrollView, InvalidBytesAreReplacementCharactersAndCostWhatCharactersCost) {
    auto view = TextScrollView::create({0, 0, 280, 400});
    // 300,000 invalid bytes are as many characters, so the text needs many blocks, not one block
    // of replacements.
    view->setText("X" + std::string(300'000, '\x80'));
    auto shown = view->shownLabels();
    ASSERT_FALSE(shown.empty());
    const std::string first = laidOut(*shown.front());
    EXPECT_EQ(first.substr(0, 1 + kReplacement.size()), "X" + kReplacement);
    EXPECT_LE(utf8::characterCount(first), TextBlocks::kMostCharacters);

    scrollToEnd(*view);
    shown = view->shownLabels();
    ASSERT_FALSE(shown.empty());
    for (const auto& label : shown) {
        const std::string text = laidOut(*label);
        EXPECT_LE(utf8::characterCount(text), TextBlocks::kMostCharacters);
        // Every block of the run of invalid bytes, the last one included, ends on a replacement
        // character.
        EXPECT_EQ(text.substr(text.size() - kReplacement.size()), kReplacement);
    }
    EXPECT_EQ(shown.back()->frame().maxY(), view->contentSize().height);
}

TEST(TextScrollView, ColoursTheRunsOfTheBlocksTheyCover) {
    std::string numbers;
    // Each entry is an eight-digit number and two spaces, ten characters, 30,000 in all.
    for (int n = 1; n <= 3000; ++n) numbers += std::to_string(10000000 + n) + "  ";
    // 30,000 - 20 is 29,980, where entry 2999, "10002999", begins; the last entry takes the final
    // ten characters.
    const size_t marked = utf8::characterCount(numbers) - 20;  // the number before the last
    AttributedText text(numbers);
    text.color(marked, 8, Color::rgb(217, 24, 37)).setLineSpacing(5);
    auto view = TextScrollView::create({0, 0, 280, 180});
    view->setAttributedText(text);
    scrollToEnd(*view);
    const auto label = view->shownLabels().back();
    ASSERT_TRUE(label->attributedText());
    // The last shown block keeps just the one run that falls in it, with its start moved to the
    // block's own characters.
    ASSERT_EQ(label->attributedText()->runs().size(), 1u);
    const auto& run = label->attributedText()->runs().front();
    EXPECT_EQ(utf8::substring(label->text(), run.start, run.length), "10002999");
    // The line spacing set on the whole text reaches each block's label.
    EXPECT_EQ(label->attributedText()->lineSpacing(), 5);
}
