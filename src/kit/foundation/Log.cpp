#include "kit/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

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

}  // namespace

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
