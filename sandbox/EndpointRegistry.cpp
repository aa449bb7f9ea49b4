/*
 * Keeps endpoints in a map ordered by name and rejects a second endpoint with a name already
 * present.
 */
#include "sandbox/EndpointRegistry.h"

#include <stdexcept>

namespace sandbox {

void EndpointRegistry::add(Endpoint endpoint) {
    // Copied before the move so that the error can still name it.
    const std::string name = endpoint.name;
    if (!endpoints_.emplace(name, std::move(endpoint)).second)
        throw std::logic_error("endpoint registered twice: " + name);
}

const Endpoint* EndpointRegistry::find(const std::string& name) const {
    const auto found = endpoints_.find(name);
    return found == endpoints_.end() ? nullptr : &found->second;
}

}  // namespace sandbox
