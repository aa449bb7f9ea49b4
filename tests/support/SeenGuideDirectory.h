#pragma once

#include <filesystem>

// A data directory of a client that has seen its first-launch guide already, so that an
// end-to-end test starts on the tabs; removed afterwards.
struct SeenGuideDirectory {
    std::filesystem::path path;

    SeenGuideDirectory();
    ~SeenGuideDirectory();
    SeenGuideDirectory(const SeenGuideDirectory&) = delete;
    SeenGuideDirectory& operator=(const SeenGuideDirectory&) = delete;
};
