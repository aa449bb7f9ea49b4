#pragma once

#include "kit/ui/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The amounts a top-up offers: the server's entries in order, three to a row, one of which
// ("other") stands for the amount the user types. The free entry is found by its text wherever
// it sits, and a list without it simply offers no free amount.
class TopUpAmounts {
public:
    static constexpr const char* freeEntry = "other";
    static constexpr int perRow = 3;

    explicit TopUpAmounts(std::vector<std::string> entries = {});

    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::string>& entries() const { return entries_; }
    std::optional<int> freeIndex() const { return freeIndex_; }
    bool isFree(int index) const { return freeIndex_ == index; }

    // The amount sent for entry `index`: its text, or for the free entry the typed amount's whole
    // value in decimal ("007" is 7, "12abc" is 12). None when the typed value is 0 or less, or
    // the index is out of range.
    std::optional<std::string> amount(int index, std::string_view typed) const;
    // What the free field shows once the keyboard goes: the whole value, "1" when it is 0 or less.
    static std::string settledFreeAmount(std::string_view typed);

    // The panel holding the buttons, in points at scale s (one design point): its caption row and one
    // 40-point row per three entries.
    double panelHeight(double s) const;
    // Entry `index`'s button inside the panel of a screen `width` wide.
    static kit::Rect buttonFrame(int index, double width, double s);

private:
    std::vector<std::string> entries_;
    std::optional<int> freeIndex_;
};
