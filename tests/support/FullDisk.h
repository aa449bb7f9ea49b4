#pragma once

#include <filesystem>
#include <utility>
#include <vector>

// Makes every write of the store kept in a data directory fail, as on a full disk, until freed
// (or destroyed): a directory stands where the store writes its temporary file. What is stored
// stays readable, and names are still renamed and removed, as on a full disk. With no room even
// for an empty file, a sign-in pass cannot be made either (a directory stands where it is made).
// Several may block the same directory: each frees only what it blocked.
class FullDisk {
public:
    enum class Room { forAnEmptyFile, none };

    explicit FullDisk(const std::filesystem::path& dataDirectory, Room room = Room::forAnEmptyFile) {
        block(dataDirectory / "defaults.json.tmp");
        if (room == Room::none) block(dataDirectory / "signed-in.new");
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void free() {
        for (const auto& obstacle : obstacles_) {
            std::error_code ignored;
            std::filesystem::remove(obstacle, ignored);
        }
        obstacles_.clear();
    }

private:
    void block(const std::filesystem::path& name) {
        std::error_code ignored;
        if (std::filesystem::create_directory(name, ignored)) obstacles_.push_back(name);
    }

    std::vector<std::filesystem::path> obstacles_;
};
