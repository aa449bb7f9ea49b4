#include "ui/AreaColumns.h"

namespace {

const char* const nameKeys[AreaColumns::columnCount] = {"region", "province", "city", nullptr};

// An entry's list under `key`, or an empty array when it has none.
kit::Json childList(const kit::Json& entries, int row, const char* key) {
    if (!entries.is_array() || row < 0 || row >= static_cast<int>(entries.size())) return kit::Json::array();
    const kit::Json& entry = entries[static_cast<size_t>(row)];
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_array()) return kit::Json::array();
    return entry[key];
}

}  // namespace

AreaColumns::AreaColumns(kit::Json regions) : regionArr(regions.is_array() ? std::move(regions) : kit::Json::array()) {
    showRegion(0);
}

const kit::Json& AreaColumns::list(int column) const {
    switch (column) {
        case 0:
            return regionArr;
        case 1:
            return provinceArr;
        case 2:
            return cityArr;
        default:
            return areaArr;
    }
}

int AreaColumns::rowCount(int column) const {
    if (column < 0 || column >= columnCount) return 0;
    return static_cast<int>(list(column).size());
}

// Names that are missing or not texts read as empty: never "(null)" on screen or in a request.
std::string AreaColumns::title(int column, int row) const {
    if (row < 0 || row >= rowCount(column)) return "";
    const kit::Json& entry = list(column)[static_cast<size_t>(row)];
    const kit::Json* name = &entry;
    if (nameKeys[column]) {
        if (!entry.is_object() || !entry.contains(nameKeys[column])) return "";
        name = &entry[nameKeys[column]];
    }
    return name->is_string() ? name->get<std::string>() : "";
}

void AreaColumns::showRegion(int row) {
    selectedRows[0] = row;
    location.region = title(0, row);
    provinceArr = childList(regionArr, row, "provinces");
    showProvince(0);
}

void AreaColumns::showProvince(int row) {
    selectedRows[1] = row;
    location.province = title(1, row);
    cityArr = childList(provinceArr, row, "cities");
    showCity(0);
}

void AreaColumns::showCity(int row) {
    selectedRows[2] = row;
    location.city = title(2, row);
    areaArr = childList(cityArr, row, "areas");
    showArea(0);
}

void AreaColumns::showArea(int row) {
    selectedRows[3] = row;
    location.area = title(3, row);
}

void AreaColumns::select(int column, int row) {
    if (row < 0 || row >= rowCount(column)) return;
    switch (column) {
        case 0:
            showRegion(row);
            break;
        case 1:
            showProvince(row);
            break;
        case 2:
            showCity(row);
            break;
        case 3:
            showArea(row);
            break;
        default:
            break;
    }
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
