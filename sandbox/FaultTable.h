#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// A fault a test asks for: the next answers of one endpoint are delayed and/or replaced.
struct Fault {
    double delaySeconds = 0;
    std::optional<std::string> body;  // replaces the answer when set
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    int times = 1;  // how many requests it hits; negative: every request until cleared
};

class FaultTable {
public:
    void set(const std::string& endpoint, const Fault& fault);
    void clear(const std::string& endpoint);
    void clearAll();
    // The fault for this request of `endpoint`, counting it against the fault's `times`.
    std::optional<Fault> take(const std::string& endpoint);

private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

}  // namespace sandbox
