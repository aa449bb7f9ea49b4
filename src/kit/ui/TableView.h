#pragma once

#include <memory>
#include <vector>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ListView.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

class TableView;

// Supplies a table's rows. Held weakly by the table: a screen usually is its own data source.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView& table, int section) = 0;
    // A filled cell for the row: dequeue one by identifier (TableView::dequeueReusableCell), or
    // create one when the pool is empty.
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath indexPath) = 0;
};

// Sizes, section headers and footers, selection. Held weakly; every method has a default.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual double heightForRow(TableView& table, IndexPath indexPath);
    virtual double heightForHeader(TableView& table, int section);
    virtual double heightForFooter(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeader(TableView&, int) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int) { return nullptr; }
    virtual void didSelectRow(TableView&, IndexPath) {}
};

// A vertical list of rows in sections, with an optional table header and footer view.
//
// Rows are placed lazily: without a delegate every row has the table's row height and any row's
// place is known at once; with one, a reload asks for the heights only of the rows as far down
// as the list has been shown (or asked about), in order. Rows not asked yet count with the
// average height of those asked, so the content height is an estimate until they are reached,
// and exact when all rows are as high as each other.
class TableView : public ListView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(Rect frame = {}, Style style = Style::Plain);
    static std::shared_ptr<TableView> create(Rect frame = {}, Style style = Style::Plain);

    std::string_view kind() const override { return "TableView"; }

    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Style style() const { return style_; }
    // Used when the delegate gives no heights.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style) { redrawWith(separatorStyle_, style); }
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color) { redrawWith(separatorColor_, color); }

    // Views above the first section and below the last (their heights count; widths follow
    // the table's).
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
    void setTableFooterView(std::shared_ptr<View> view);

    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier) {
        return dequeueReusable<TableViewCell>(identifier);
    }
    template <class T>
    std::shared_ptr<T> dequeueReusableCell(const std::string& identifier) {
        return dequeueReusable<T>(identifier);
    }
    void reloadRows(const std::vector<IndexPath>& indexPaths) { reloadCells(indexPaths); }

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    // The shown cell of a row, null when the row is not in the visible area.
    std::shared_ptr<TableViewCell> cellForRow(IndexPath indexPath) const { return shownCell<TableViewCell>(indexPath); }
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const { return shownCells<TableViewCell>(); }
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const View& cell) const { return indexPathOf(cell); }
    std::optional<Rect> rectForRow(IndexPath indexPath) const { return frameOf(Kind::Cell, indexPath); }
    std::shared_ptr<View> headerView(int section) const { return visibleView(Kind::Header, {section, 0}); }
    void scrollToRow(IndexPath indexPath, bool animated = false);
    // What a user's tap on the row does: the delegate's didSelectRow.
    void selectRow(IndexPath indexPath);

protected:
    std::vector<LayoutAttributes> computeLayout(Size& contentSize) override;
    void piecesIn(double top, double bottom, std::vector<LayoutAttributes>& out) const override;
    std::optional<LayoutAttributes> piece(Kind kind, IndexPath indexPath) const override;
    Size placedContentSize() override;
    std::shared_ptr<View> makeView(const LayoutAttributes& attributes) override;
    void cellTapped(IndexPath indexPath) override { selectRow(indexPath); }
    int cellCount() const override;

private:
    struct Section {
        int rows = 0;
        double header = 0;
        double footer = 0;
        // Bottoms of the rows placed so far, from the top of the section's first row.
        std::vector<double> rowBottoms;
    };

    // Asks the delegate for row heights, in order, until the rows reach `y` (or `section`/`row`).
    void placeThrough(double y) const;
    void placeThroughRow(int section, int row) const;
    bool placeNextRow() const;
    bool isPlaced(int section) const;
    double averageRowHeight() const;
    // Top of a section's header; exact for every section down to the first not wholly placed.
    double sectionTop(int section) const;
    double rowsHeight(int section) const;
    double rowTop(int section, int row) const;
    double rowHeightAt(int section, int row) const;

    Style style_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = 0;
    double sectionFooterHeight_ = 0;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    std::shared_ptr<View> tableHeader_;
    std::shared_ptr<View> tableFooter_;
    // Laid out on reload; rows are placed (their heights asked) as they are needed.
    mutable std::vector<Section> sections_;
    mutable std::vector<double> sectionTops_;  // of the sections placed whole, and the next one
    mutable int placingSection_ = 0;
    mutable double placedHeight_ = 0;  // of the rows placed
    mutable long long placedRows_ = 0;
    bool uniformRows_ = true;  // no delegate: every row is rowHeight_ high
    double contentTop_ = 0;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
};

}  // namespace kit
