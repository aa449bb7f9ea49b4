#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

// Spinning columns of rows with one selected row per column. Columns share the width evenly;
// each shows its selected row in a band across the middle and its neighbours above and below.
// A person spins a column by dragging it (one row per row height the finger moves, down for
// earlier rows) or by tapping a row in sight; either way onChange runs.
class Picker : public View {
public:
    static constexpr double rowHeight = 36;

    explicit Picker(Rect frame = {});
    static std::shared_ptr<Picker> create(Rect frame = {});

    std::string_view kind() const override { return "Picker"; }

    // Replaces every column; each selects its first row.
    void setColumns(std::vector<std::vector<std::string>> columns);
    // Replaces one column's rows; its selection is kept where it still exists, else row 0.
    void setRows(int column, std::vector<std::string> rows);
    int numberOfColumns() const { return static_cast<int>(columns_.size()); }
    const std::vector<std::string>& rows(int column) const;
    // -1 for a column that does not exist or has no rows.
    int selectedRow(int column) const;
    // The program's choice: no callback. Out-of-range values are ignored.
    void selectRow(int row, int column);
    // A user's spin to a row: selects it and runs onChange.
    void userSelectRow(int row, int column);

    std::function<void(int column, int row)> onChange;

    // Geometry, in the picker's own coordinates.
    // The column under `x`; -1 outside the columns.
    int columnAt(double x) const;
    // Where row `row` of `column` is drawn, given the selection.
    Rect rowFrame(int row, int column) const;
    // The rows that lie wholly inside the picker, column by column.
    struct ShownRow {
        int column = 0;
        int row = 0;
        Rect frame;
    };
    std::vector<ShownRow> shownRows() const;

    // Touches. A tap on a row in sight spins its column to that row.
    bool handleTap(Point local) override;
    // A finger put down at `start` and moved by `fingerDy` spins the column under it.
    void userDrag(Point start, double fingerDy);

private:
    std::vector<std::vector<std::string>> columns_;
    std::vector<int> selected_;
};

}  // namespace kit
