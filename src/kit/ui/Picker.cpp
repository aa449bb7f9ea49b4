/*
 * Keeps columns of strings alongside one selected index per column, and works out all geometry
 * from the frame. Columns split the width evenly, and rows stack around a band in the middle that
 * holds the selection. shownRows, handleTap and userDrag are built on rowFrame and columnAt.
 * selectRow changes a selection quietly, while userSelectRow also fires onChange.
 */
#include "kit/ui/Picker.h"

#include <algorithm>
#include <cmath>

namespace kit {

Picker::Picker(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

std::shared_ptr<Picker> Picker::create(Rect frame) { return std::make_shared<Picker>(frame); }

void Picker::setColumns(std::vector<std::vector<std::string>> columns) {
    columns_ = std::move(columns);
    // Gives one selection per column, reset to row 0; selected_ must stay as long as columns_,
    // since other methods index it by column.
    selected_.assign(columns_.size(), 0);
    setNeedsDisplay();
}

void Picker::setRows(int column, std::vector<std::string> rows) {
    if (column < 0 || column >= numberOfColumns()) return;
    auto c = static_cast<size_t>(column);
    columns_[c] = std::move(rows);
    // A selection past the new end falls back to 0; for example, row 5 with 3 new rows becomes 0.
    if (selected_[c] >= static_cast<int>(columns_[c].size())) selected_[c] = 0;
    setNeedsDisplay();
}

const std::vector<std::string>& Picker::rows(int column) const {
    // A shared empty list, so a bad column still returns a reference that outlives the call.
    static const std::vector<std::string> none;
    if (column < 0 || column >= numberOfColumns()) return none;
    return columns_[static_cast<size_t>(column)];
}

int Picker::selectedRow(int column) const {
    if (column < 0 || column >= numberOfColumns() || rows(column).empty()) return -1;
    return selected_[static_cast<size_t>(column)];
}

void Picker::selectRow(int row, int column) {
    if (column < 0 || column >= numberOfColumns()) return;
    if (row < 0 || row >= static_cast<int>(rows(column).size())) return;
    selected_[static_cast<size_t>(column)] = row;
    setNeedsDisplay();
}

void Picker::userSelectRow(int row, int column) {
    if (column < 0 || column >= numberOfColumns()) return;
    if (row < 0 || row >= static_cast<int>(rows(column).size())) return;
    selectRow(row, column);
    // Keeps the picker alive through onChange, which may drop its last other owner.
    auto keep = shared_from_this();
    if (onChange) onChange(column, row);
}

int Picker::columnAt(double x) const {
    if (columns_.empty() || x < 0 || x >= frame().width) return -1;
    // Even split: width 300 with 3 columns gives 100 each, so x 250 maps to column 2; the min
    // guards against rounding up past the last column.
    return std::min(static_cast<int>(x / (frame().width / numberOfColumns())), numberOfColumns() - 1);
}

Rect Picker::rowFrame(int row, int column) const {
    const double columnWidth = columns_.empty() ? 0 : frame().width / numberOfColumns();
    // Top of the centre band: a height of 216 gives 216/2 - 36/2 = 90.
    const double middle = frame().height / 2 - rowHeight / 2;
    // Rows above the selection get negative steps; an empty column is treated as if row 0 were
    // selected.
    return {column * columnWidth, middle + (row - std::max(selectedRow(column), 0)) * rowHeight, columnWidth,
            rowHeight};
}

std::vector<Picker::ShownRow> Picker::shownRows() const {
    std::vector<ShownRow> shown;
    // Rows within this many steps of the selection may fit: a height of 216 gives 216/2/36 = 3,
    // plus 1 = 4.
    const int reach = static_cast<int>(frame().height / 2 / rowHeight) + 1;
    for (int column = 0; column < numberOfColumns(); ++column) {
        const int selected = selectedRow(column);
        if (selected < 0) continue;
        const int last = static_cast<int>(rows(column).size()) - 1;
        for (int row = std::max(selected - reach, 0); row <= std::min(selected + reach, last); ++row) {
            const Rect box = rowFrame(row, column);
            // Only rows wholly inside the frame are kept; rows that are partly clipped are
            // dropped.
            if (box.y >= 0 && box.maxY() <= frame().height) shown.push_back({column, row, box});
        }
    }
    return shown;
}

bool Picker::handleTap(Point local) {
    for (const ShownRow& shown : shownRows()) {
        if (!shown.frame.contains(local)) continue;
        // A tap on the row already selected is still claimed but fires no onChange.
        if (shown.row != selectedRow(shown.column)) userSelectRow(shown.row, shown.column);
        return true;
    }
    // A tap inside the columns but off every shown row is still claimed; a tap outside them
    // returns false.
    return columnAt(local.x) >= 0;
}

void Picker::userDrag(Point start, double fingerDy) {
    const int column = columnAt(start.x);
    const int selected = selectedRow(column);
    // Also covers a start outside the columns (column -1) and a column with no rows.
    if (selected < 0) return;
    const int last = static_cast<int>(rows(column).size()) - 1;
    // A finger moving down goes to earlier rows: fingerDy 80 with a row height of 36 rounds to 2,
    // so row 5 becomes row 3, clamped to the column's rows.
    const int row = std::clamp(selected - static_cast<int>(std::lround(fingerDy / rowHeight)), 0, last);
    if (row != selected) userSelectRow(row, column);
}

}  // namespace kit
