/*
 * Creates a randomly named temporary directory holding a defaults.json with fristOpenApp set to
 * "1", and deletes the directory with its contents when destroyed.
 */
#include "SeenGuideDirectory.h"

#include <fstream>
#include <random>
#include <string>

SeenGuideDirectory::SeenGuideDirectory() {
    std::random_device random;
    path = std::filesystem::temp_directory_path() / ("shop-seen-guide-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    std::ofstream(path / "defaults.json") << R"({"fristOpenApp": "1"})";
}

SeenGuideDirectory::~SeenGuideDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
