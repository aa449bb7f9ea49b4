#include "kit/render/PictureStore.h"

#include <fstream>
#include <iterator>

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"

namespace kit {

PictureStore& PictureStore::shared() {
    static PictureStore store(Paths::resourcesDirectory() / "images");
    return store;
}

PictureStore::PictureStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::string PictureStore::canonicalName(std::string_view name) {
    std::string result(name);
    if (result.size() > 4 && result.ends_with(".png")) result.resize(result.size() - 4);
    for (std::string_view mark : {"@2x", "@3x"})
        if (result.size() > mark.size() && result.ends_with(mark)) result.resize(result.size() - mark.size());
    return result;
}

std::shared_ptr<Picture> PictureStore::named(std::string_view name) {
    std::string key = canonicalName(name);
    std::lock_guard lock(mutex_);
    if (auto found = loaded_.find(key); found != loaded_.end()) return found->second;
    if (missing_.contains(key)) return nullptr;

    std::shared_ptr<Picture> picture;
    // Names are resource names, never paths: anything that could leave the folder is refused.
    bool plainName = !key.empty() && key.find('/') == std::string::npos && key != "." && key != "..";
    if (plainName) {
        std::ifstream file(directory_ / (key + ".png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        picture = Picture::decode(bytes, kPixelsPerPoint);
    }
    if (!picture) {
        missing_.insert(key);
        log("picture \"{}\" not found among the resources; drawn as a placeholder", key);
        return nullptr;
    }
    loaded_.emplace(key, picture);
    return picture;
}

}  // namespace kit
