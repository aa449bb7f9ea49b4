/*
 * Resolves the client's file locations from one data directory. That directory is set explicitly,
 * or else filled in from the environment on first read and then kept. A mutex guards the shared
 * path, and the folders inside it are created each time they are asked for.
 */
#include "kit/foundation/Paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace kit {

namespace {

std::mutex& pathMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& chosenDataDirectory() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path createdFolder(const std::filesystem::path& folder) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write later
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::filesystem::path Paths::defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; with HOME=/h and no XDG_DATA_HOME the result is
    // /h/.local/share/shop-client, and with neither it is a path under the current directory.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "shop-client";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "shop-client";
}

void Paths::setDataDirectory(std::filesystem::path directory) {
    std::lock_guard lock(pathMutex());
    chosenDataDirectory() = std::move(directory);
}

std::filesystem::path Paths::dataDirectory() {
    std::lock_guard lock(pathMutex());
    if (chosenDataDirectory().empty()) chosenDataDirectory() = defaultDataDirectory();
    return chosenDataDirectory();
}

std::filesystem::path Paths::documentsDirectory() { return createdFolder(dataDirectory() / "Documents"); }

std::filesystem::path Paths::cachesDirectory() { return createdFolder(dataDirectory() / "Caches"); }

std::filesystem::path Paths::resourcesDirectory() { return SHOP_RESOURCE_DIR; }

}  // namespace kit
