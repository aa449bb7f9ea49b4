#include "ui/AreaColumns.h"

namespace {

// Per column: the key of an entry's name (an area is a bare name), the key of the list the
// column below shows, and the part of the location the column sets.
const char* const nameKeys[AreaColumns::columnCount] = {"region", "province", "city", nullptr};
const char* const childKeys[AreaColumns::columnCount] = {"provinces", "cities", "areas", nullptr};
std::string AreaObject::*const locationParts[AreaColumns::columnCount] = {&AreaObject::region, &AreaObject::province,
                                                                          &AreaObject::city, &AreaObject::area};

// An entry's list under `key`, or an empty array when it has none.
kit::Json childList(const kit::Json& entries, int row, const char* key) {
    if (!entries.is_array() || row < 0 || row >= static_cast<int>(entries.size())) return kit::Json::array();
    const kit::Json& entry = entries[static_cast<size_t>(row)];
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_array()) return kit::Json::array();
    return entry[key];
}

}  // namespace

AreaColumns::AreaColumns(kit::Json regions) {
    lists[0] = regions.is_array() ? std::move(regions) : kit::Json::array();
    show(0, 0);
}

int AreaColumns::rowCount(int column) const {
    if (column < 0 || column >= columnCount) return 0;
    return static_cast<int>(lists[column].size());
}

// Names that are missing or not texts read as empty: never "(null)" on screen or in a request.
std::string AreaColumns::title(int column, int row) const {
    if (row < 0 || row >= rowCount(column)) return "";
    const kit::Json& entry = lists[column][static_cast<size_t>(row)];
    const kit::Json* name = &entry;
    if (nameKeys[column]) {
        if (!entry.is_object() || !entry.contains(nameKeys[column])) return "";
        name = &entry[nameKeys[column]];
    }
    return name->is_string() ? name->get<std::string>() : "";
}

void AreaColumns::show(int column, int row) {
    selectedRows[column] = row;
    location.*locationParts[column] = title(column, row);
    if (column + 1 == columnCount) return;
    lists[column + 1] = childList(lists[column], row, childKeys[column]);
    show(column + 1, 0);
}

void AreaColumns::select(int column, int row) {
    if (row < 0 || row >= rowCount(column)) return;
    show(column, row);
}

int AreaColumns::find(int column, const std::string& name) const {
    for (int row = 0; row < rowCount(column); ++row) {
        if (title(column, row) == name) return row;
    }
    return -1;
}

void AreaColumns::preset(const std::vector<std::string>& names) {
    if (names.size() < 2) return;
    for (int column = 0; column < columnCount && column < static_cast<int>(names.size()); ++column) {
        const int row = find(column, names[static_cast<size_t>(column)]);
        if (row >= 0) select(column, row);
    }
}
