#pragma once

#include <filesystem>

namespace kit {

// Where the client keeps its files. The data directory is given by --data-dir, else
// $XDG_DATA_HOME/shop-client, else ~/.local/share/shop-client.
class Paths {
public:
    static void setDataDirectory(std::filesystem::path directory);
    static std::filesystem::path dataDirectory();
    // The data directory when --data-dir names none.
    static std::filesystem::path defaultDataDirectory();
    // Folders inside the data directory, created on first use.
    static std::filesystem::path documentsDirectory();
    static std::filesystem::path cachesDirectory();
    // The application's images and region list.
    static std::filesystem::path resourcesDirectory();
};

}  // namespace kit
