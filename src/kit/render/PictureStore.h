#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "kit/render/Picture.h"

namespace kit {

// The application's pictures by name, loaded once from the images folder of the resources
// (NAME.png, drawn at two pixels per point). A name may carry the platform's ".png" extension or
// an "@2x"/"@3x" mark; both are ignored. A name with no file is logged once and answers null,
// and the painter shows a labelled placeholder in its place.
class PictureStore {
public:
    static PictureStore& shared();
    explicit PictureStore(std::filesystem::path directory);

    std::shared_ptr<Picture> named(std::string_view name);

    // "icon_back@2x.png" -> "icon_back".
    static std::string canonicalName(std::string_view name);
    static constexpr double kPixelsPerPoint = 2;

private:
    std::filesystem::path directory_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> loaded_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace kit
