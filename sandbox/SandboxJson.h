#pragma once

#include <nlohmann/json.hpp>

namespace sandbox {

// Key order is kept so that answers read the way the shop's server writes them.
using Json = nlohmann::ordered_json;

}  // namespace sandbox
