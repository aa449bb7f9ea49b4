#pragma once

#include <cstddef>

// Row plan of the lucky-number calculation list: the records before the summed block, the rule
// row, the summed records, the closing-time row and the records after it.
class LuckyRuleRows {
public:
    enum class Kind { beforeRecord, rule, summedRecord, closingTime, afterRecord };

    struct Row {
        Kind kind;
        std::size_t recordIndex;  // index into the row's own list; 0 for the rule and time rows
        double height;
        bool hidesDividers;
    };

    LuckyRuleRows(std::size_t beforeCount, std::size_t summedCount, std::size_t afterCount);

    // No records at all shows an empty list: not even the rule and time rows.
    std::size_t rowCount() const;
    // Undefined for row >= rowCount().
    Row rowAt(std::size_t row) const;

private:
    std::size_t beforeCount_;
    std::size_t summedCount_;
    std::size_t afterCount_;
};
