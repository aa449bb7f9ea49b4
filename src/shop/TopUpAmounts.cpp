/*
 * Turns the server's top-up entries into the amount to send and the layout of their buttons. The
 * constructor finds the free entry once, and amount() and isFree() rely on the index it stores.
 */
#include "shop/TopUpAmounts.h"

#include "kit/foundation/Json.h"

#include <algorithm>

TopUpAmounts::TopUpAmounts(std::vector<std::string> entries) : entries_(std::move(entries)) {
    const auto found = std::find(entries_.begin(), entries_.end(), freeEntry);
    if (found != entries_.end()) freeIndex_ = static_cast<int>(found - entries_.begin());
}

std::optional<std::string> TopUpAmounts::amount(int index, std::string_view typed) const {
    if (index < 0 || index >= count()) return std::nullopt;
    if (!isFree(index)) return entries_[static_cast<size_t>(index)];
    // Example: with entries {"10","50","other"}, index 2 and typed "0", the value is 0 and nothing
    // is sent; typed "25" sends "25". Index 1 sends "50" whatever was typed.
    const int value = kit::intValue(typed);
    if (value <= 0) return std::nullopt;
    return std::to_string(value);
}

std::string TopUpAmounts::settledFreeAmount(std::string_view typed) {
    return std::to_string(std::max(kit::intValue(typed), 1));
}

double TopUpAmounts::panelHeight(double s) const {
    // Integer division gives the rows beyond the first: seven entries give (7-1)/3 = 2, so the
    // height is (2*40+85)*s; one to three entries add no row.
    const int rows = std::max(count() - 1, 0) / perRow;
    return (rows * 40 + 85) * s;
}

kit::Rect TopUpAmounts::buttonFrame(int index, double width, double s) {
    // The width left after three 100-point buttons is cut into sixths: a sixth at each edge and a
    // third between neighbours.
    const double gap = width - 300 * s;
    return {gap / 6 + (100 * s + gap / 3) * (index % perRow), ((index / perRow) * 40 + 35) * s, 100 * s, 35 * s};
}
