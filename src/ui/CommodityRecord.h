#pragma once

#include "kit/foundation/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reading product and draw records (dictionaries as the server sends them, any key may be
// missing) the way every list, cell and page shows them. Plain values read through
// kit::displayText, so a screen never shows "(null)", "<null>" or a raw structure.
class CommodityRecord {
public:
    CommodityRecord() = delete;

    // Suffix of every product title in reduced mode.
    static constexpr std::string_view reducedModeSuffix = "(本活动与苹果公司无关)";
    // Shown for a missing or empty value of an announced period.
    static constexpr std::string_view unknownValue = "???";

    // The title as lists show it; in reduced mode followed by the suffix.
    static std::string displayTitle(const kit::Json& record, bool reducedMode);

    // An announced value: as sent, or "???" when it is missing or empty.
    static std::string announcedText(const kit::Json& record, std::string_view key);

    // The winner's share count: as announcedText, and "???" for "0" too.
    static std::string announcedShareCount(const kit::Json& record);

    // buy_num / num clamped to 0..1; 0 when num is 0, negative or not a number.
    static double progress(const kit::Json& record);

    // Unix time of the announcement (`announce_countdown`), 0 when missing.
    static std::int64_t announceTime(const kit::Json& record);

    // Whether the announcement is still a whole second or more ahead: the period shows its
    // countdown, not its winner. Every list, cell and page asks this, and only this.
    static bool isCountingDown(const kit::Json& record);

    // Whether the winner's nickname is known yet.
    static bool hasWinner(const kit::Json& record);

    // The records of answer[key]: only dictionaries are kept, in answer order; an answer that is
    // no dictionary, or whose value is no array, gives an empty list.
    static kit::Json recordsOf(const kit::Json& answer, std::string_view key);

    // The dictionaries of a bare array answer, in order; anything else gives an empty list.
    static kit::Json recordsOf(const kit::Json& list);
};
