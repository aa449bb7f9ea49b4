#pragma once

#include <filesystem>
#include <utility>

// Makes every write of the store kept in a data directory fail, as on a full disk, until freed
// (or destroyed): a directory stands where the store writes its temporary file. What is stored
// stays readable, as it does on a full disk.
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& dataDirectory) : obstacle_(dataDirectory / "defaults.json.tmp") {
        std::filesystem::create_directories(obstacle_);
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void free() {
        std::error_code ignored;
        std::filesystem::remove(obstacle_, ignored);
    }

private:
    std::filesystem::path obstacle_;
};
