#pragma once

#include "kit/ui/ViewController.h"

#include <filesystem>
#include <string>

// The image picker's photo library for one test: a fresh folder of pictures, and no camera.
// Also answers a photo source choice as a person would.
class PhotoLibrary {
public:
    PhotoLibrary();
    ~PhotoLibrary();
    PhotoLibrary(const PhotoLibrary&) = delete;
    PhotoLibrary& operator=(const PhotoLibrary&) = delete;

    // A `width` x `height` picture (left half red, right half blue) named `name`.
    void add(const std::string& name, int width, int height);
    const std::filesystem::path& folder() const { return folder_; }

    // With the source choice open over `screen`: chooses the library, then the picture `name`.
    // False when there was no choice to answer or no picker came.
    static bool pick(kit::ViewController& screen, const std::string& name);

private:
    std::filesystem::path folder_;
};
