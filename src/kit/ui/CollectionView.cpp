/*
 * Lays out a collection view as a vertical flow: each section gets a full-width header, then its
 * items placed left to right and wrapped to a new line when the next would pass the right inset,
 * then a full-width footer. Sizes and spacings come from the delegate while one is alive, else
 * from the stored FlowLayout, which the delegate's default methods also answer. computeLayout
 * records each section's item count, and numberOfSections, numberOfItems and cellCount read those
 * back, so they reflect the last layout pass. makeView asks the data source for each view, and
 * selectItem forwards to the delegate.
 */
#include "kit/ui/CollectionView.h"

#include <algorithm>
#include <numeric>

namespace kit {

Size CollectionViewDelegate::sizeForItem(CollectionView& c, IndexPath) { return c.flowLayout().itemSize; }
EdgeInsets CollectionViewDelegate::insetForSection(CollectionView& c, int) { return c.flowLayout().sectionInset; }
double CollectionViewDelegate::minimumLineSpacing(CollectionView& c, int) { return c.flowLayout().minimumLineSpacing; }
double CollectionViewDelegate::minimumInteritemSpacing(CollectionView& c, int) {
    return c.flowLayout().minimumInteritemSpacing;
}
double CollectionViewDelegate::headerHeight(CollectionView& c, int) { return c.flowLayout().headerHeight; }
double CollectionViewDelegate::footerHeight(CollectionView& c, int) { return c.flowLayout().footerHeight; }

CollectionView::CollectionView(Rect frame, FlowLayout layout) : ListView(frame), layout_(layout) {}

std::shared_ptr<CollectionView> CollectionView::create(Rect frame, FlowLayout layout) {
    return std::make_shared<CollectionView>(frame, layout);
}

void CollectionView::setFlowLayout(FlowLayout layout) {
    // Storing the layout alone would not move anything; reloadData runs the layout again with the
    // new values.
    layout_ = layout;
    reloadData();
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
    // Wraps the typed cell factory so the shared registry, which builds ReusableView, can hold it.
    registerReusable(identifier, [factory = std::move(factory)](Rect frame) -> std::shared_ptr<ReusableView> {
        return factory(frame);
    });
}

int CollectionView::numberOfItems(int section) const {
    // Sections outside the last computed layout count as empty rather than indexing past
    // itemCounts_.
    if (section < 0 || section >= numberOfSections()) return 0;
    return itemCounts_[static_cast<size_t>(section)];
}

int CollectionView::cellCount() const { return std::accumulate(itemCounts_.begin(), itemCounts_.end(), 0); }

std::vector<LayoutAttributes> CollectionView::computeLayout(Size& contentSize) {
    // Widths that add up to the line exactly (two halves of an odd width) must still share it,
    // whatever the rounding of the sum.
    constexpr double tolerance = 1e-6;
    std::vector<LayoutAttributes> result;
    // Counts are rebuilt on every pass so they always match the attributes returned.
    itemCounts_.clear();
    double width = frame().width;
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    FlowLayout defaults = layout_;
    // With no data source there are no sections and the content height is 0; negative counts from
    // the source clamp to 0.
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    double y = 0;
    for (int s = 0; s < sections; ++s) {
        int items = std::max(0, source->numberOfItems(*this, s));
        itemCounts_.push_back(items);
        double header = std::max(0.0, delegate ? delegate->headerHeight(*this, s) : defaults.headerHeight);
        result.push_back({Kind::Header, {s, 0}, {0, y, width, header}});
        y += header;
        EdgeInsets inset = delegate ? delegate->insetForSection(*this, s) : defaults.sectionInset;
        double lineSpacing = delegate ? delegate->minimumLineSpacing(*this, s) : defaults.minimumLineSpacing;
        double itemSpacing = delegate ? delegate->minimumInteritemSpacing(*this, s) : defaults.minimumInteritemSpacing;
        double right = width - inset.right;
        y += inset.top;
        double x = inset.left, lineHeight = 0;
        bool lineHasItems = false;
        for (int i = 0; i < items; ++i) {
            Size size = delegate ? delegate->sizeForItem(*this, {s, i}) : defaults.itemSize;
            size = {std::max(0.0, size.width), std::max(0.0, size.height)};
            // The first item on a line never wraps, even when wider than the line. Example: width
            // 100, no insets, spacing 10, items 45 wide: the second sits at 55 and ends at 100,
            // which fits; the third would end at 155, so it starts a new line.
            if (lineHasItems && x + itemSpacing + size.width > right + tolerance) {
                y += lineHeight + lineSpacing;
                x = inset.left;
                lineHeight = 0;
                lineHasItems = false;
            }
            if (lineHasItems) x += itemSpacing;
            result.push_back({Kind::Cell, {s, i}, {x, y, size.width, size.height}});
            x += size.width;
            lineHeight = std::max(lineHeight, size.height);
            lineHasItems = true;
        }
        // An empty section still adds its top and bottom insets, since lineHeight stays 0.
        y += lineHeight + inset.bottom;
        double footer = std::max(0.0, delegate ? delegate->footerHeight(*this, s) : defaults.footerHeight);
        result.push_back({Kind::Footer, {s, 0}, {0, y, width, footer}});
        y += footer;
    }
    contentSize = {width, y};
    return result;
}

std::shared_ptr<View> CollectionView::makeView(const LayoutAttributes& a) {
    auto source = dataSource_.lock();
    if (!source) return nullptr;
    if (a.kind == Kind::Cell) return source->cellForItem(*this, a.indexPath);
    return source->viewForSupplementary(*this, a.kind, a.indexPath);
}

void CollectionView::selectItem(IndexPath indexPath) {
    // Holds a strong reference so this view stays alive if the delegate drops its last owner
    // during the callback; requires the view to be owned by a shared_ptr.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->didSelectItem(*this, indexPath);
}

}  // namespace kit
