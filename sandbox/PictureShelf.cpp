/*
 * Loads every .png in a folder into memory once, keyed by file name. Names beginning with avatar-
 * map to one of the face- pictures, picked by a stable hash of the whole name. Any other unknown
 * name falls back to placeholder.png, and find returns null only when that placeholder is missing
 * too.
 */
#include "sandbox/PictureShelf.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sandbox {

namespace {

// FNV-1a: a hash that is the same in every build, so a user keeps a face across restarts.
std::uint64_t stableHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

PictureShelf::PictureShelf(const std::string& directory) {
    std::error_code error;
    // A folder that cannot be read yields no entries instead of throwing, which leaves the shelf
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        pictures_[entry.path().filename().string()] = bytes.str();
    }
    // The pointers into the map stay valid because map nodes never move. The map's name order
    // decides which face each hash index selects.
    for (const auto& [name, bytes] : pictures_)
        if (name.rfind("face-", 0) == 0) faces_.push_back(&bytes);
}

const std::string* PictureShelf::find(const std::string& name) const {
    if (name.rfind("avatar-", 0) == 0 && !faces_.empty()) return faces_[stableHash(name) % faces_.size()];
    const auto found = pictures_.find(name);
    if (found != pictures_.end()) return &found->second;
    const auto placeholder = pictures_.find("placeholder.png");
    return placeholder == pictures_.end() ? nullptr : &placeholder->second;
}

}  // namespace sandbox
