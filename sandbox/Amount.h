#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sandbox {

// Amounts (coins, money, share counts) arrive as decimal text. Only whole numbers from 0 to
// kMaxAmount are read: far more than anyone holds, and small enough that sums and differences
// of a few amounts can never overflow.
inline constexpr std::int64_t kMaxAmount = 1'000'000'000;

// The amount written in `text`; empty for anything else (a sign, spaces, a fraction, a number
// beyond kMaxAmount).
std::optional<std::int64_t> parseAmount(std::string_view text);

}  // namespace sandbox
