#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace kit {

// Writes one diagnostic line (to stderr unless a sink is installed).
void logLine(std::string_view line);

// Routes diagnostic lines to `sink` (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

template <class... A>
void log(fmt::format_string<A...> pattern, A&&... arguments) {
    logLine(fmt::format(pattern, std::forward<A>(arguments)...));
}

}  // namespace kit
