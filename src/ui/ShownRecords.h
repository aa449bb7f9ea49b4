#pragma once

#include "kit/foundation/Json.h"

#include <functional>

// The records a list shows, a row or an item each, and what a tap on one of them does.
class ShownRecords {
public:
    using Select = std::function<void(const kit::Json& record, int index)>;

    // An array, always; what the list's next reload shows.
    const kit::Json& records() const { return records_; }
    kit::Json& records() { return records_; }

    // A tapped record; nothing happens without it.
    Select onSelect;

protected:
    int recordCount() const { return records_.is_array() ? static_cast<int>(records_.size()) : 0; }
    const kit::Json& recordAt(int index) const { return records_.at(static_cast<std::size_t>(index)); }
    // Hands the record at `index` to onSelect; a tap on a row the records no longer reach does nothing.
    void select(int index) const {
        if (onSelect && index >= 0 && index < recordCount()) onSelect(recordAt(index), index);
    }

private:
    kit::Json records_ = kit::Json::array();
};
