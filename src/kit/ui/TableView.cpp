/*
 * Lays out a table's sections lazily on top of the list view base: a reload records each section's
 * row count and header and footer heights, and with a delegate the row heights are asked one at a
 * time, only as drawing or lookups reach them. sections_, sectionTops_, placingSection_ and the
 * running placed totals are shared by every placing and measuring method and are all reset in
 * computeLayout, so a reload must come before any lookup. Places below the first section not
 * placed whole are estimated from the average placed row height. With no delegate, every place
 * follows from rowHeight_ and is known at once.
 */
#include "kit/ui/TableView.h"

#include <algorithm>

namespace kit {

// These defaults fall back to the table's fixed heights, so a delegate that overrides nothing
// still gets rows rowHeight() high.
double TableViewDelegate::heightForRow(TableView& table, IndexPath) { return table.rowHeight(); }

double TableViewDelegate::heightForHeader(TableView& table, int) { return table.sectionHeaderHeight(); }

double TableViewDelegate::heightForFooter(TableView& table, int) { return table.sectionFooterHeight(); }

TableView::TableView(Rect frame, Style style) : ListView(frame), style_(style) {
    if (style == Style::Grouped) setBackgroundColor(Color::rgb(239, 239, 244));
}

std::shared_ptr<TableView> TableView::create(Rect frame, Style style) {
    return std::make_shared<TableView>(frame, style);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    replaceSubview(tableHeader_, std::move(view));
    // A reload recomputes contentTop_ and every section top from the new header's height.
    reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    replaceSubview(tableFooter_, std::move(view));
    // A reload places the new footer below the last section and adds its height to the content
    // size.
    reloadData();
}

int TableView::numberOfRows(int section) const {
    // Sections out of range, negative or past the last, report no rows rather than reading outside
    // sections_.
    if (section < 0 || section >= numberOfSections()) return 0;
    return sections_[static_cast<size_t>(section)].rows;
}

int TableView::cellCount() const {
    int count = 0;
    for (const Section& section : sections_) count += section.rows;
    return count;
}

// Returns no attributes: pieces are handed out later through piecesIn and piece, which place rows
// on demand. Every placement field is reset first, so no height from the previous data survives.
std::vector<LayoutAttributes> TableView::computeLayout(Size& contentSize) {
    sections_.clear();
    sectionTops_.clear();
    placingSection_ = 0;
    placedHeight_ = 0;
    placedRows_ = 0;
    contentTop_ = 0;
    if (tableHeader_) {
        // The table header spans the table's width, keeps its own height and pushes every section
        // down by it.
        tableHeader_->setFrame({0, 0, frame().width, tableHeader_->frame().height});
        contentTop_ = tableHeader_->frame().height;
    }
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    // Any delegate, even one keeping the default heights, turns uniform rows off, so heights are
    // then asked row by row.
    uniformRows_ = !delegate;
    // Negative counts and heights from the data source or delegate are clamped to zero.
    int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.rows = std::max(0, source->numberOfRows(*this, s));
        section.header = std::max(0.0, delegate ? delegate->heightForHeader(*this, s) : sectionHeaderHeight_);
        section.footer = std::max(0.0, delegate ? delegate->heightForFooter(*this, s) : sectionFooterHeight_);
        sections_.push_back(std::move(section));
    }
    // sectionTops_ always holds at least the first section's top, which is also the content's end
    // when there are no sections.
    sectionTops_.push_back(contentTop_);
    if (uniformRows_) {
        // Every place is known: the sections are stacked at once.
        for (int s = 0; s < count; ++s) {
            const Section& section = sections_[static_cast<size_t>(s)];
            sectionTops_.push_back(sectionTops_.back() + section.header + rowsHeight(s) + section.footer);
        }
        // Marking every section placed makes placeNextRow return false at once in this mode.
        placingSection_ = count;
    }
    contentSize = placedContentSize();
    return {};
}

bool TableView::isPlaced(int section) const { return section < placingSection_; }

double TableView::averageRowHeight() const {
    // Before any row is placed the estimate is rowHeight_; placed rows of 40, 60 and 50 give 50.
    return placedRows_ > 0 ? placedHeight_ / static_cast<double>(placedRows_) : rowHeight_;
}

// Places exactly one row, the next unasked one of placingSection_. Sections with no rows left are
// closed on the way by recording the next section's top. Returns false once every section is
// placed.
bool TableView::placeNextRow() const {
    auto delegate = delegate_.lock();
    while (placingSection_ < numberOfSections()) {
        Section& section = sections_[static_cast<size_t>(placingSection_)];
        int row = static_cast<int>(section.rowBottoms.size());
        if (row < section.rows) {
            // Asking is logically const: the answers are only remembered until the next reload.
            double height =
                delegate ? delegate->heightForRow(const_cast<TableView&>(*this), {placingSection_, row}) : rowHeight_;
            height = std::max(0.0, height);
            // Bottoms are running sums within the section: heights 40 then 60 store 40 and 100.
            section.rowBottoms.push_back((row > 0 ? section.rowBottoms.back() : 0) + height);
            placedHeight_ += height;
            ++placedRows_;
            return true;
        }
        // The section is placed whole: the next one starts below its footer.
        sectionTops_.push_back(sectionTops_.back() + section.header + rowsHeight(placingSection_) + section.footer);
        ++placingSection_;
    }
    return false;
}

void TableView::placeThrough(double y) const {
    while (placingSection_ < numberOfSections()) {
        const Section& section = sections_[static_cast<size_t>(placingSection_)];
        double placedBottom =
            sectionTops_.back() + section.header + (section.rowBottoms.empty() ? 0 : section.rowBottoms.back());
        // Stops once the current section's placed rows reach y, so heights are asked only as far
        // down as needed. A section whose rows are all placed is closed by placeNextRow and the
        // loop moves on.
        if (placedBottom >= y || !placeNextRow()) return;
    }
}

void TableView::placeThroughRow(int section, int row) const {
    // Row -1 (for a header) stops as soon as the section becomes placingSection_, because every
    // earlier section is then whole and its top exact. Row equal to rows (for a footer) is never
    // below rowBottoms.size(), so the whole section gets placed.
    while (!isPlaced(section) &&
           !(section == placingSection_ &&
             row < static_cast<int>(sections_[static_cast<size_t>(section)].rowBottoms.size())) &&
           placeNextRow()) {
    }
}

double TableView::rowsHeight(int section) const {
    const Section& s = sections_[static_cast<size_t>(section)];
    // Placed rows count exactly and the rest by the average: 3 rows placed to a bottom of 150,
    // with a 50 average, in a 10-row section give 150 + 7 × 50 = 500.
    if (uniformRows_) return s.rows * rowHeight_;
    double placed = s.rowBottoms.empty() ? 0 : s.rowBottoms.back();
    return placed + static_cast<double>(s.rows - static_cast<int>(s.rowBottoms.size())) * averageRowHeight();
}

double TableView::sectionTop(int section) const {
    // sectionTops_ has placingSection_ + 1 entries, so every section through placingSection_ is
    // read directly. In uniform mode that includes numberOfSections(), the content's end.
    if (section < static_cast<int>(sectionTops_.size())) return sectionTops_[static_cast<size_t>(section)];
    // Below the first section not placed whole the places are estimates.
    double top = sectionTops_.back();
    for (int s = placingSection_; s < section; ++s) {
        const Section& next = sections_[static_cast<size_t>(s)];
        top += next.header + rowsHeight(s) + next.footer;
    }
    return top;
}

double TableView::rowTop(int section, int row) const {
    if (uniformRows_) return row * rowHeight_;
    // Without uniform rows the row must already be placed: rowBottoms is indexed without a check.
    return row > 0 ? sections_[static_cast<size_t>(section)].rowBottoms[static_cast<size_t>(row - 1)] : 0;
}

double TableView::rowHeightAt(int section, int row) const {
    if (uniformRows_) return rowHeight_;
    return sections_[static_cast<size_t>(section)].rowBottoms[static_cast<size_t>(row)] - rowTop(section, row);
}

Size TableView::placedContentSize() {
    double width = frame().width;
    // The top past the last section is the sections' end, an estimate until every row is placed;
    // the table footer is moved there each time.
    double bottom = sectionTop(numberOfSections());
    if (tableFooter_) {
        tableFooter_->setFrame({0, bottom, width, tableFooter_->frame().height});
        bottom += tableFooter_->frame().height;
    }
    return {width, bottom};
}

void TableView::piecesIn(double top, double bottom, std::vector<LayoutAttributes>& out) const {
    // Rows are placed down to bottom first, so the range is built from asked heights.
    placeThrough(bottom);
    double width = frame().width;
    auto meets = [&](const Rect& r) { return r.maxY() > top && r.y < bottom; };
    // The last section that starts at or above `top` may still reach it.
    int first =
        static_cast<int>(std::upper_bound(sectionTops_.begin(), sectionTops_.end(), top) - sectionTops_.begin());
    for (int s = std::max(0, first - 1); s < numberOfSections(); ++s) {
        const Section& section = sections_[static_cast<size_t>(s)];
        double sectionY = sectionTop(s);
        if (sectionY >= bottom) break;
        Rect header{0, sectionY, width, section.header};
        if (meets(header)) out.push_back({Kind::Header, {s, 0}, header});
        double rowsY = sectionY + section.header;
        int placed = uniformRows_ ? section.rows : static_cast<int>(section.rowBottoms.size());
        int row = 0;
        // The first row reaching top is found by division in uniform mode (skipped for a zero
        // height) and by binary search of rowBottoms otherwise; top 500, rowsY 100 and height 44
        // start at row 9.
        if (uniformRows_ && rowHeight_ > 0)
            row = std::clamp(static_cast<int>((top - rowsY) / rowHeight_), 0, placed);
        else if (!uniformRows_)
            row = static_cast<int>(std::upper_bound(section.rowBottoms.begin(), section.rowBottoms.end(), top - rowsY) -
                                   section.rowBottoms.begin());
        for (; row < placed; ++row) {
            Rect cell{0, rowsY + rowTop(s, row), width, rowHeightAt(s, row)};
            if (cell.y >= bottom) break;
            if (meets(cell)) out.push_back({Kind::Cell, {s, row}, cell});
        }
        // Unplaced rows lie below bottom, because placeThrough stopped only there or at the end,
        // so the footer and later sections cannot meet the range.
        if (!isPlaced(s)) break;
        Rect footer{0, rowsY + rowsHeight(s), width, section.footer};
        if (meets(footer)) out.push_back({Kind::Footer, {s, 0}, footer});
    }
}

std::optional<LayoutAttributes> TableView::piece(Kind kind, IndexPath path) const {
    int s = path.section;
    if (s < 0 || s >= numberOfSections()) return std::nullopt;
    const Section& section = sections_[static_cast<size_t>(s)];
    double width = frame().width;
    switch (kind) {
        case Kind::Header:
            // Placing up to the section makes its top exact before it is read.
            placeThroughRow(s, -1);
            return LayoutAttributes{kind, {s, 0}, {0, sectionTop(s), width, section.header}};
        case Kind::Cell: {
            if (path.row < 0 || path.row >= section.rows) return std::nullopt;
            placeThroughRow(s, path.row);
            double y = sectionTop(s) + section.header + rowTop(s, path.row);
            return LayoutAttributes{kind, path, {0, y, width, rowHeightAt(s, path.row)}};
        }
        case Kind::Footer:
            // The footer needs the whole section placed, so that rowsHeight is exact.
            placeThroughRow(s, section.rows);
            return LayoutAttributes{
                kind, {s, 0}, {0, sectionTop(s) + section.header + rowsHeight(s), width, section.footer}};
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::makeView(const LayoutAttributes& a) {
    auto source = dataSource_.lock();
    // Without a data source nothing is made, headers and footers included. Cells come from the
    // data source and section views from the delegate.
    if (!source) return nullptr;
    if (a.kind == Kind::Cell) return source->cellForRow(*this, a.indexPath);
    auto delegate = delegate_.lock();
    if (!delegate) return nullptr;
    return a.kind == Kind::Header ? delegate->viewForHeader(*this, a.indexPath.section)
                                  : delegate->viewForFooter(*this, a.indexPath.section);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    Rect area = bounds();
    for (auto& [path, view] : visibleViews(Kind::Cell))
        if (view->frame().intersects(area)) paths.push_back(path);
    return paths;
}

void TableView::scrollToRow(IndexPath indexPath, bool animated) {
    if (auto rect = rectForRow(indexPath)) {
        setContentSize(placedContentSize());  // the rows above it are placed now: the end is better known
        // The row's top becomes the offset, clamped to the offset limits so rows near either end
        // do not scroll past the content.
        Point offset{contentOffset().x, rect->y};
        Point max = maxContentOffset(), min = minContentOffset();
        offset.y = std::clamp(offset.y, min.y, max.y);
        setContentOffset(offset, animated);
    }
}

void TableView::selectRow(IndexPath indexPath) {
    // This strong reference keeps the table alive through the delegate's call, even if the
    // delegate drops every other owner.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, indexPath);
}

}  // namespace kit
