#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace kit {

// Writes one diagnostic line (to stderr unless a sink is installed).
void logLine(std::string_view line);

// Routes diagnostic lines to `sink` (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

// How much of a value from outside a log line shows: enough to recognise it, never a whole answer.
inline constexpr size_t kOutsideValueBytes = 160;

// A value from outside (an answer's text, an address or an error text a server gave) as a log
// line may carry it: on one line (control characters written as \n, \xNN), valid UTF-8 (a
// broken byte becomes U+FFFD) and, when that is longer than `maxBytes`, cut between characters
// and followed by "… (N bytes)", N being the value's whole length.
std::string outsideValue(std::string_view value, size_t maxBytes = kOutsideValueBytes);

template <class... A>
void log(fmt::format_string<A...> pattern, A&&... arguments) {
    logLine(fmt::format(pattern, std::forward<A>(arguments)...));
}

}  // namespace kit
