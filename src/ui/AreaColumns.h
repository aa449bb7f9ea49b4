#pragma once

#include "kit/foundation/Json.h"
#include "ui/AreaObject.h"

#include <string>
#include <vector>

// The four cascading columns of the region picker over the region list (regions, their
// provinces, cities and areas) and the location they currently show.
class AreaColumns {
public:
    static constexpr int columnCount = 4;

    // `regions` is the region list's root; anything but an array gives four empty columns.
    explicit AreaColumns(kit::Json regions);

    int rowCount(int column) const;
    std::string title(int column, int row) const;

    // The user turned `column` to `row`: the columns below restart at their first rows.
    void select(int column, int row);

    // Starts at a location given as its names (region, province, city, area). Each level that
    // matches selects its row and restarts the columns below; a level without a match, or
    // without a name in `names`, leaves things as they are. Fewer than two names: no change.
    void preset(const std::vector<std::string>& names);

    // The row each column shows.
    int selectedRow(int column) const { return selectedRows[column]; }
    const AreaObject& locate() const { return location; }

private:
    // The entries each column lists: the regions, the shown region's provinces, the shown
    // province's cities and the shown city's areas.
    kit::Json lists[columnCount];
    int selectedRows[columnCount] = {0, 0, 0, 0};
    AreaObject location;

    // Shows `row` of `column` and the first rows of the columns below it.
    void show(int column, int row);
    int find(int column, const std::string& name) const;
};
