#include "sandbox/Amount.h"

#include <charconv>

namespace sandbox {

std::optional<std::int64_t> parseAmount(std::string_view text) {
    // from_chars would take a leading '-'; amounts have none.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > kMaxAmount) return std::nullopt;
    return value;
}

}  // namespace sandbox
