#pragma once

#include "kit/foundation/Json.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kit {

// Reads XML property lists: dict, array, string, key, integer, real, true, false, date and data
// (the last two as their text). Returns nothing for a document that is not a well-formed list.
class Plist {
public:
    static std::optional<Json> parse(std::string_view xml);
    static std::optional<Json> read(const std::filesystem::path& file);
};

}  // namespace kit
