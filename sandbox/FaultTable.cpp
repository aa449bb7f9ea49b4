/*
 * Holds per-endpoint faults behind one mutex, so tests can set them while requests take them.
 */
#include "sandbox/FaultTable.h"

namespace sandbox {

void FaultTable::set(const std::string& endpoint, const Fault& fault) {
    std::scoped_lock lock(mutex_);
    faults_[endpoint] = fault;
}

void FaultTable::clear(const std::string& endpoint) {
    std::scoped_lock lock(mutex_);
    faults_.erase(endpoint);
}

void FaultTable::clearAll() {
    std::scoped_lock lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(const std::string& endpoint) {
    std::scoped_lock lock(mutex_);
    const auto found = faults_.find(endpoint);
    if (found == faults_.end()) return std::nullopt;
    Fault fault = found->second;
    // A positive count drops the fault after its last use; zero or a negative count keeps it until
    // cleared.
    if (found->second.times > 0 && --found->second.times == 0) faults_.erase(found);
    return fault;
}

}  // namespace sandbox
