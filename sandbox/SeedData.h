#pragma once

#include "sandbox/SandboxJson.h"

#include <string>

namespace sandbox {

// Reads the seed of the shop from `directory` (catalogue.json, users.json, config.json) into
// one object: categories, products, banners, users, config. Throws with the file's name when a
// file is missing or broken.
Json loadSeedData(const std::string& directory);

}  // namespace sandbox
