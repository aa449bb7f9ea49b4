/*
 * Saves pictures as numbered PNG files in an album folder under the data directory and lists them.
 * directory() makes the folder on every call; saveImage picks the first free number from the file
 * count plus one up to 9999, and savedFiles lists the "IMG_*.png" files sorted by path.
 */
#include "kit/services/PhotoAlbum.h"

#include <algorithm>
#include <cstdio>

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/render/Imaging.h"

namespace kit {

namespace {

constexpr int kMaxFiles = 9999;

std::filesystem::path albumFile(int number) {
    char name[32];
    // Zero-padding to four digits makes name order match number order up to 9999, e.g. IMG_0009
    // before IMG_0010.
    std::snprintf(name, sizeof name, "IMG_%04d.png", number);
    return PhotoAlbum::directory() / name;
}

}  // namespace

std::filesystem::path PhotoAlbum::directory() {
    auto folder = Paths::dataDirectory() / "Album";
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

bool PhotoAlbum::saveImage(const Picture& picture) {
    // Example: with files 1, 2 and 4 the count is 3, so number 4 is tried, found taken, and 5 is
    // used; the gap at 3 stays empty.
    const int next = static_cast<int>(savedFiles().size()) + 1;
    std::error_code error;
    int number = next;
    while (number <= kMaxFiles && std::filesystem::exists(albumFile(number), error)) ++number;
    // Preset so that running past 9999 logs "full"; otherwise writePNG is handed this string for
    // its own reason.
    std::string reason = "the album is full";
    if (number <= kMaxFiles && Imaging::writePNG(picture, albumFile(number), &reason)) return true;
    log("PhotoAlbum: the picture was not saved: {}", reason);
    return false;
}

std::vector<std::filesystem::path> PhotoAlbum::savedFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("IMG_", 0) == 0 && it->path().extension() == ".png") files.push_back(it->path());
    }
    // Sorted by path, which with the padded names is number order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace kit
