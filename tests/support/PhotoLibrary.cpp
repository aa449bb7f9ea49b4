/*
 * Points the image picker at a fresh temporary folder of test pictures, with no camera picture,
 * for one test's lifetime. It also drives the photo source choice through its on-screen text.
 */
#include "PhotoLibrary.h"

#include "TestPictures.h"

#include "kit/automation/Interact.h"
#include "kit/services/ImagePickerController.h"

#include <cstdlib>

PhotoLibrary::PhotoLibrary() {
    std::string pattern = (std::filesystem::temp_directory_path() / "photo-library-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    kit::ImagePickerController::setPhotoLibraryDirectory(folder_);
    // Cleared so that no camera picture from an earlier test remains.
    kit::ImagePickerController::setCameraPicture(nullptr);
}

PhotoLibrary::~PhotoLibrary() {
    // An empty path detaches the picker from the folder before the folder is deleted.
    kit::ImagePickerController::setPhotoLibraryDirectory({});
    kit::ImagePickerController::setCameraPicture(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PhotoLibrary::add(const std::string& name, int width, int height) {
    TestPictures::writePng(folder_ / name, width, height);
}

bool PhotoLibrary::pick(kit::ViewController& screen, const std::string& name) {
    // Finds the button by its visible label; returns false when that text is not showing.
    if (!kit::test::tapText(screen.view(), "从手机相册选择")) return false;
    auto picker = std::dynamic_pointer_cast<kit::ImagePickerController>(screen.presentedViewController());
    return picker && picker->pickPhoto(name);
}
