#pragma once

#include <filesystem>
#include <vector>

#include "kit/render/Picture.h"

namespace kit {

// Stand-in for the platform's photo album: a folder "Album" in the data directory, one PNG file
// per saved picture ("IMG_0001.png", "IMG_0002.png", ...).
class PhotoAlbum {
public:
    PhotoAlbum() = delete;

    static std::filesystem::path directory();
    // Saves `picture` as the album's next file; false (logged) when it cannot be written.
    static bool saveImage(const Picture& picture);
    // The album's files in the order they were saved.
    static std::vector<std::filesystem::path> savedFiles();
};

}  // namespace kit
