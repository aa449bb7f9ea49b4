#pragma once

#include "sandbox/Endpoint.h"

#include <map>
#include <string>

namespace sandbox {

// Endpoint name -> endpoint. Each endpoint lives in its own file under sandbox/endpoints/ and
// is added by `registerShopEndpoints`.
class EndpointRegistry {
public:
    void add(Endpoint endpoint);
    const Endpoint* find(const std::string& name) const;
    size_t size() const { return endpoints_.size(); }

private:
    std::map<std::string, Endpoint> endpoints_;
};

// Every endpoint the sandbox answers.
void registerShopEndpoints(EndpointRegistry& registry);

}  // namespace sandbox
