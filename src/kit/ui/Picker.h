#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

// Spinning columns of rows with one selected row per column.
class Picker : public View {
public:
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

private:
    std::vector<std::vector<std::string>> columns_;
    std::vector<int> selected_;
};

}  // namespace kit
