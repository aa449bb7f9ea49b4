/*
 * Reads record fields as display text first and then applies defaults, number parsing and
 * clamping, so each helper treats missing and malformed values the same way.
 */
#include "ui/CommodityRecord.h"

#include "net/TYSignUtil.h"

#include <algorithm>

std::string CommodityRecord::displayTitle(const kit::Json& record, bool reducedMode) {
    std::string title = kit::displayText(record, "title");
    if (reducedMode) title += reducedModeSuffix;
    return title;
}

std::string CommodityRecord::announcedText(const kit::Json& record, std::string_view key) {
    std::string text = kit::displayText(record, key);
    return text.empty() ? std::string(unknownValue) : text;
}

std::string CommodityRecord::announcedShareCount(const kit::Json& record) {
    std::string text = announcedText(record, "announce_num");
    // A literal "0" is treated the same as a missing count.
    return text == "0" ? std::string(unknownValue) : text;
}

double CommodityRecord::progress(const kit::Json& record) {
    long long total = kit::longValue(std::string_view(kit::displayText(record, "num")));
    long long sold = kit::longValue(std::string_view(kit::displayText(record, "buy_num")));
    // Counts at zero or below give 0 before the division, so total is never zero there; 30 sold
    // out of 20 clamps to 1.0.
    if (total <= 0 || sold <= 0) return 0.0;
    return std::min(1.0, static_cast<double>(sold) / static_cast<double>(total));
}

std::int64_t CommodityRecord::announceTime(const kit::Json& record) {
    return kit::longValue(std::string_view(kit::displayText(record, "announce_countdown")));
}

bool CommodityRecord::isCountingDown(const kit::Json& record) {
    // Less than one second left counts as announced, so a label is never started for a sub-second
    // remainder.
    return TYSignUtil::secondsUntilTime(announceTime(record)) >= 1;
}

bool CommodityRecord::hasWinner(const kit::Json& record) { return !kit::displayText(record, "announce_name").empty(); }

kit::Json CommodityRecord::recordsOf(const kit::Json& answer, std::string_view key) {
    if (!answer.is_object()) return kit::Json::array();
    auto found = answer.find(key);
    // A missing key gives an empty list, the same as a value that is not an array.
    return found == answer.end() ? kit::Json::array() : recordsOf(*found);
}

kit::Json CommodityRecord::recordsOf(const kit::Json& list) {
    kit::Json records = kit::Json::array();
    if (!list.is_array()) return records;
    for (const kit::Json& item : list)
        if (item.is_object()) records.push_back(item);
    return records;
}
