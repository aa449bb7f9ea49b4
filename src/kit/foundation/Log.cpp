#include "kit/foundation/Log.h"

#include "kit/foundation/Utf8Bytes.h"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace kit {

namespace {

// Never destroyed, so that objects torn down at exit may still log.
std::mutex& sinkMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::function<void(std::string_view)>& currentSink() {
    static auto* sink = new std::function<void(std::string_view)>;
    return *sink;
}

// What the log writes for the character (or broken byte) at the start of `rest`, and how many
// bytes of `rest` that stands for.
std::pair<std::string, size_t> loggedForm(std::string_view rest) {
    const size_t length = utf8SequenceLength(rest, 0);
    if (length == 0) return {"\uFFFD", 1};
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c == '\n') return {"\\n", 1};
    if (c == '\r') return {"\\r", 1};
    if (c == '\t') return {"\\t", 1};
    if (c < 0x20 || c == 0x7F) return {fmt::format("\\x{:02X}", c), 1};
    return {std::string(rest.substr(0, length)), length};
}

}  // namespace

std::string outsideValue(std::string_view value, size_t maxBytes) {
    std::string shown;
    for (size_t at = 0; at < value.size();) {
        auto [form, consumed] = loggedForm(value.substr(at));
        if (shown.size() + form.size() > maxBytes) return fmt::format("{}… ({} bytes)", shown, value.size());
        shown += form;
        at += consumed;
    }
    return shown;
}

void logLine(std::string_view line) {
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void setLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace kit
