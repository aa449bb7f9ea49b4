#include "kit/ui/Picker.h"

namespace kit {

Picker::Picker(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

std::shared_ptr<Picker> Picker::create(Rect frame) { return std::make_shared<Picker>(frame); }

void Picker::setColumns(std::vector<std::vector<std::string>> columns) {
    columns_ = std::move(columns);
    selected_.assign(columns_.size(), 0);
    setNeedsDisplay();
}

void Picker::setRows(int column, std::vector<std::string> rows) {
    if (column < 0 || column >= numberOfColumns()) return;
    auto c = static_cast<size_t>(column);
    columns_[c] = std::move(rows);
    if (selected_[c] >= static_cast<int>(columns_[c].size())) selected_[c] = 0;
    setNeedsDisplay();
}

const std::vector<std::string>& Picker::rows(int column) const {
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
    auto keep = shared_from_this();
    if (onChange) onChange(column, row);
}

}  // namespace kit
