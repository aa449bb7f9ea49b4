#include "session/SignInPass.h"

#include "kit/foundation/AtomicFile.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = "signed-in-";

std::filesystem::path folder() { return kit::UserDefaults::standard().filePath().parent_path(); }

std::string newId() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}", random(), random());
}

// Removes every pass but `keep` and flushes the folder.
void revokeAllBut(const std::filesystem::path& passes, const std::string& keep) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(passes, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kPrefix) || name.substr(kPrefix.size()) == keep) continue;
        std::error_code removeError;
        if (!std::filesystem::remove(it->path(), removeError) && removeError)
            kit::log("SignInPass: cannot remove {}: {}", name, removeError.message());
    }
    if (error) kit::log("SignInPass: cannot list {}: {}", passes.string(), error.message());
    kit::flushFolderToDisk(passes);
}

}  // namespace

std::string SignInPass::issue() {
    const auto passes = folder();
    if (passes.empty()) return "";
    const std::string id = newId();
    const auto file = passes / (std::string(kPrefix) + id);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        kit::log("SignInPass: cannot make {}", file.string());
        return "";
    }
    ::close(fd);
    revokeAllBut(passes, id);  // its flush also makes the new pass durable
    return id;
}

void SignInPass::revokeAll() {
    const auto passes = folder();
    if (!passes.empty()) revokeAllBut(passes, "");
}

bool SignInPass::isValid(const std::string& id) {
    const auto passes = folder();
    // Only an id this code made names a pass: nothing stored leads the look out of the folder.
    const bool madeHere = !id.empty() && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    std::error_code error;
    return madeHere && !passes.empty() && std::filesystem::is_regular_file(passes / (std::string(kPrefix) + id), error);
}
