#include "session/SignInPass.h"

#include "kit/foundation/AtomicFile.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = "signed-in-";
// Neither is a pass by its name, so that no sign-in removes them.
constexpr std::string_view kRevocationMark = "signed-out";
constexpr std::string_view kNewPass = "signed-in.new";

std::filesystem::path folder() { return kit::UserDefaults::standard().filePath().parent_path(); }

// Asks the kernel directly, which needs no file: no free file descriptor, no error to throw.
std::string newId() {
    std::array<uint32_t, 2> random{};
    if (::getrandom(random.data(), sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return "";
    return fmt::format("{:08x}{:08x}", random[0], random[1]);
}

// Calls `visit` with the path of every pass in `passes` but `keep`.
void forEachPassBut(const std::filesystem::path& passes, const std::string& keep,
                    const std::function<void(const std::filesystem::path&)>& visit) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(passes, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kPrefix) && name.substr(kPrefix.size()) != keep) visit(it->path());
    }
    if (error) kit::log("SignInPass: cannot list {}: {}", passes.string(), error.message());
}

void removeLogged(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::remove(file, error) && error)
        kit::log("SignInPass: cannot remove {}: {}", file.filename().string(), error.message());
}

}  // namespace

std::string SignInPass::issue() {
    const auto passes = folder();
    const std::string id = newId();
    if (passes.empty() || id.empty()) return "";
    // Made under one fixed name, then renamed to its id, as the store makes its file: a test
    // stands in for a disk without room even for an empty file by blocking that one name.
    const auto made = passes / kNewPass;
    ::unlink(made.c_str());  // what a crash may have left
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        kit::log("SignInPass: cannot make {}", made.string());
        return "";
    }
    ::close(fd);
    if (::rename(made.c_str(), (passes / (std::string(kPrefix) + id)).c_str()) != 0) {
        kit::log("SignInPass: cannot name {}", made.string());
        ::unlink(made.c_str());
        return "";
    }
    forEachPassBut(passes, id, removeLogged);
    kit::flushFolderToDisk(passes);  // also makes the new pass durable
    return id;
}

void SignInPass::revokeAll() {
    const auto passes = folder();
    if (passes.empty()) return;
    bool marked = false;
    forEachPassBut(passes, "", [&](const std::filesystem::path& pass) {
        if (!marked) {
            std::error_code error;
            std::filesystem::rename(pass, passes / kRevocationMark, error);
            marked = !error;
            if (marked) return;
            kit::log("SignInPass: cannot mark the sign-out with {}: {}", pass.filename().string(), error.message());
        }
        removeLogged(pass);
    });
    kit::flushFolderToDisk(passes);
}

bool SignInPass::isValid(const std::string& id) {
    const auto passes = folder();
    // Only an id this code made names a pass: nothing stored leads the look out of the folder.
    const bool madeHere = !id.empty() && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    std::error_code error;
    return madeHere && !passes.empty() && std::filesystem::is_regular_file(passes / (std::string(kPrefix) + id), error);
}

bool SignInPass::wasRevoked() {
    const auto passes = folder();
    std::error_code error;
    return !passes.empty() && std::filesystem::exists(passes / kRevocationMark, error);
}

void SignInPass::clearRevocation() {
    const auto passes = folder();
    if (passes.empty() || !wasRevoked()) return;
    removeLogged(passes / kRevocationMark);
    kit::flushFolderToDisk(passes);
}
