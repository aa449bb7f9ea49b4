/*
 * Shows a text of any length by cutting it into blocks, giving every block an estimated height,
 * and laying out only the blocks whose range falls in the visible part of the content, each in a
 * label taken from a pool. Setting the text rebuilds the blocks and returns the offset to the top.
 * Style setters and a change of width only estimate the heights again, through placeBlocks. A
 * scroll only runs showBlocksInSight, which measures in rounds, because each measured height can
 * move other blocks into or out of sight. It then returns labels outside the range to spare_ and
 * frames those inside it.
 */
#include "kit/ui/TextScrollView.h"

#include <algorithm>

namespace kit {
namespace {

// Rounds of measuring in one move at most: each round measures blocks that came into sight as
// the ones before took their true heights.
constexpr int kMostRounds = 8;

}  // namespace

TextScrollView::TextScrollView(Rect frame) : ScrollView(frame) {}

std::shared_ptr<TextScrollView> TextScrollView::create(Rect frame) { return std::make_shared<TextScrollView>(frame); }

void TextScrollView::setText(std::string text) {
    text_ = std::move(text);
    // Without runs, dressLabel gives each label plain text through setText.
    attributed_.reset();
    textChanged();
}

void TextScrollView::setAttributedText(AttributedText text) {
    // The plain string is kept too, so text() and the blocks read the same characters as the runs
    // index.
    text_ = text.text();
    attributed_ = std::move(text);
    textChanged();
}

void TextScrollView::setFont(Font font) {
    font_ = std::move(font);
    placeBlocks();
}

void TextScrollView::setTextColor(Color color) {
    textColor_ = color;
    // Colour and alignment do not change heights, but placeBlocks puts every label back in the
    // pool, so labelFor dresses each shown label again with the new style.
    placeBlocks();
}

void TextScrollView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    placeBlocks();
}

void TextScrollView::setTextInsets(EdgeInsets insets) {
    insets_ = insets;
    placeBlocks();
}

std::vector<std::shared_ptr<Label>> TextScrollView::shownLabels() const {
    std::vector<std::shared_ptr<Label>> labels;
    for (const auto& [index, label] : shown_) labels.push_back(label);
    return labels;
}

// Clamped at 0 when the insets are wider than the frame.
double TextScrollView::textWidth() const { return std::max(0.0, frame().width - insets_.left - insets_.right); }

void TextScrollView::textChanged() {
    blocks_ = TextBlocks(text_);
    placeBlocks();
    // placeBlocks shows blocks at the old offset first; the offset then goes back to the top for
    // the new text.
    setContentOffset(minContentOffset());
}

void TextScrollView::placeBlocks() {
    // Every label goes back to the pool, so none keeps a block's old text or style; the next
    // showBlocksInSight dresses them afresh.
    for (auto& [index, label] : shown_) {
        label->removeFromSuperview();
        spare_.push_back(label);
    }
    shown_.clear();
    TextLayout::Style oneLine;
    oneLine.font = font_;
    // The height of one line in the present font, from a single-character layout, which the
    // estimates build on.
    const double lineHeight = TextLayout("中", nullptr, oneLine, 0).size().height;
    // Starts at -1, which textWidth() (never below 0) cannot equal, so the first layoutSubviews
    // always places the blocks.
    placedWidth_ = textWidth();
    blocks_.estimate(placedWidth_, lineHeight, font_.size, lineSpacing());
    showBlocksInSight();
}

void TextScrollView::layoutSubviews() {
    if (textWidth() != placedWidth_) placeBlocks();
    ScrollView::layoutSubviews();
}

void TextScrollView::contentAreaChanged() { showBlocksInSight(); }

std::pair<size_t, size_t> TextScrollView::blocksInSight() const {
    if (blocks_.count() == 0) return {0, 0};
    // Offsets are turned into text coordinates: an offset of 100 with a top inset of 20 looks at
    // text from 80 to 80 plus the frame height. The range is half-open, so the block at the bottom
    // edge is included by the +1.
    const double top = contentOffset().y - insets_.top;
    return {blocks_.blockAt(top), blocks_.blockAt(top + frame().height) + 1};
}

bool TextScrollView::measureBlocksInSight() {
    const auto [first, end] = blocksInSight();
    const double top = contentOffset().y - insets_.top;
    bool changed = false;
    double shift = 0;
    for (size_t i = first; i < end; ++i) {
        if (blocks_.isMeasured(i)) continue;
        // A height of 0 leaves the layout unbounded, so the whole block is measured at the present
        // text width.
        const double height = labelFor(i)->layoutFor({textWidth(), 0}).size().height;
        // Tested against the estimated top, before setMeasured moves the blocks below it.
        const bool above = blocks_.top(i) < top;
        const double change = blocks_.setMeasured(i, height);
        changed = changed || change != 0;
        // What shows of a block that starts above the view is its end: it stays where it was.
        if (above) shift += change;
    }
    // Recomputed after every round, since the total grows or shrinks with each measured height.
    setContentSize({frame().width, insets_.top + blocks_.totalHeight() + insets_.bottom});
    if (shift != 0) setContentOffset({contentOffset().x, contentOffset().y + shift});
    return changed;
}

void TextScrollView::showBlocksInSight() {
    if (showing_) return;
    showing_ = true;
    for (int round = 0; round < kMostRounds; ++round) {
        // Taken before measuring: the view counts as at the end when it is past the top and within
        // half a point of the greatest offset. A view at the top whose content fits is not pinned.
        // After the content grows, the offset is set to the new end.
        const bool atEnd = contentOffset().y > minContentOffset().y && contentOffset().y >= maxContentOffset().y - 0.5;
        const bool changed = measureBlocksInSight();
        if (atEnd) setContentOffset({contentOffset().x, maxContentOffset().y});
        // A round that changed no height ends the loop; kMostRounds caps it when heights keep
        // moving blocks into sight.
        if (!changed) break;
    }
    const auto [first, end] = blocksInSight();
    // Labels of blocks that left the range go back to the pool and out of the view.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first >= first && it->first < end) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        spare_.push_back(it->second);
        it = shown_.erase(it);
    }
    // Blocks in range that have no label yet get one from labelFor; each is framed at its top and
    // its height, measured or estimated.
    for (size_t i = first; i < end; ++i)
        labelFor(i)->setFrame({insets_.left, insets_.top + blocks_.top(i), textWidth(), blocks_.height(i)});
    showing_ = false;
}

std::shared_ptr<Label> TextScrollView::labelFor(size_t index) {
    // A block already shown keeps its label and its dressing.
    if (auto found = shown_.find(index); found != shown_.end()) return found->second;
    std::shared_ptr<Label> label;
    if (spare_.empty()) {
        label = Label::create();
    } else {
        label = std::move(spare_.back());
        spare_.pop_back();
    }
    // A label taken from the pool or made new is dressed for this block before it is added.
    dressLabel(*label, index);
    addSubview(label);
    shown_.emplace(index, label);
    return label;
}

void TextScrollView::dressLabel(Label& label, size_t index) const {
    label.setFont(font_);
    label.setTextColor(textColor_);
    label.setTextAlignment(alignment_);
    // No line limit and word wrapping, so a label shows its whole block, as it was measured.
    label.setNumberOfLines(0);
    label.setLineBreakMode(LineBreakMode::WordWrap);
    const std::string text(blocks_.block(index));
    if (!attributed_) {
        label.setText(text);
        return;
    }
    // The runs over this block's characters, counted from its start.
    const size_t first = blocks_.firstCharacter(index);
    const size_t end = first + blocks_.characterCount(index);
    AttributedText part(text);
    part.setLineSpacing(attributed_->lineSpacing());
    for (const auto& run : attributed_->runs()) {
        const size_t from = std::max(run.start, first);
        // When a run reaches past the block, `to` becomes the block's end without adding start and
        // length. For example, with block characters 10 to 30 and a run of 10 from 25, the run
        // covers 25 to 30, which is 5 characters from 15 in the part.
        const size_t to = std::min(run.length > end - run.start ? end : run.start + run.length, end);
        // Runs that do not reach into this block are skipped.
        if (from >= to) continue;
        if (run.color) part.color(from - first, to - from, *run.color);
        if (run.font) part.font(from - first, to - from, *run.font);
    }
    label.setAttributedText(std::move(part));
}

}  // namespace kit
