#include "kit/ui/TableView.h"

#include <algorithm>

namespace kit {

double TableViewDelegate::heightForRow(TableView& table, IndexPath) { return table.rowHeight(); }

double TableViewDelegate::heightForHeader(TableView& table, int) { return table.sectionHeaderHeight(); }

double TableViewDelegate::heightForFooter(TableView& table, int) { return table.sectionFooterHeight(); }

TableView::TableView(Rect frame, Style style) : ListView(frame), style_(style) {
    if (style == Style::Grouped) setBackgroundColor(Color::rgb(239, 239, 244));
}

std::shared_ptr<TableView> TableView::create(Rect frame, Style style) {
    return std::make_shared<TableView>(frame, style);
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    setNeedsDisplay();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    setNeedsDisplay();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeader_) tableHeader_->removeFromSuperview();
    tableHeader_ = std::move(view);
    if (tableHeader_) addSubview(tableHeader_);
    reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooter_) tableFooter_->removeFromSuperview();
    tableFooter_ = std::move(view);
    if (tableFooter_) addSubview(tableFooter_);
    reloadData();
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return rowCounts_[static_cast<size_t>(section)];
}

std::vector<LayoutAttributes> TableView::computeLayout(Size& contentSize) {
    std::vector<LayoutAttributes> result;
    rowCounts_.clear();
    double width = frame().width;
    double y = 0;
    if (tableHeader_) {
        tableHeader_->setFrame({0, 0, width, tableHeader_->frame().height});
        y = tableHeader_->frame().height;
    }
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        int rows = std::max(0, source->numberOfRows(*this, s));
        rowCounts_.push_back(rows);
        double header = delegate ? delegate->heightForHeader(*this, s) : sectionHeaderHeight_;
        result.push_back({Kind::Header, {s, 0}, {0, y, width, std::max(0.0, header)}});
        y += std::max(0.0, header);
        for (int r = 0; r < rows; ++r) {
            double h = delegate ? delegate->heightForRow(*this, {s, r}) : rowHeight_;
            h = std::max(0.0, h);
            result.push_back({Kind::Cell, {s, r}, {0, y, width, h}});
            y += h;
        }
        double footer = delegate ? delegate->heightForFooter(*this, s) : sectionFooterHeight_;
        result.push_back({Kind::Footer, {s, 0}, {0, y, width, std::max(0.0, footer)}});
        y += std::max(0.0, footer);
    }
    if (tableFooter_) {
        tableFooter_->setFrame({0, y, width, tableFooter_->frame().height});
        y += tableFooter_->frame().height;
    }
    contentSize = {width, y};
    return result;
}

std::shared_ptr<View> TableView::makeView(const LayoutAttributes& a) {
    auto source = dataSource_.lock();
    if (!source) return nullptr;
    if (a.kind == Kind::Cell) return source->cellForRow(*this, a.indexPath);
    auto delegate = delegate_.lock();
    if (!delegate) return nullptr;
    return a.kind == Kind::Header ? delegate->viewForHeader(*this, a.indexPath.section)
                                  : delegate->viewForFooter(*this, a.indexPath.section);
}

void TableView::reloadSections(const std::vector<int>& sections) {
    reload([&](Kind, IndexPath p) { return std::find(sections.begin(), sections.end(), p.section) != sections.end(); });
}

void TableView::reloadRows(const std::vector<IndexPath>& rows) {
    reload([&](Kind kind, IndexPath p) {
        return kind == Kind::Cell && std::find(rows.begin(), rows.end(), p) != rows.end();
    });
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath indexPath) const {
    return std::dynamic_pointer_cast<TableViewCell>(visibleView(Kind::Cell, indexPath));
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [path, view] : visibleViews(Kind::Cell))
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) cells.push_back(cell);
    return cells;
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
        Point offset{contentOffset().x, rect->y};
        Point max = maxContentOffset(), min = minContentOffset();
        offset.y = std::clamp(offset.y, min.y, max.y);
        setContentOffset(offset, animated);
    }
}

void TableView::selectRow(IndexPath indexPath) {
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, indexPath);
}

}  // namespace kit
