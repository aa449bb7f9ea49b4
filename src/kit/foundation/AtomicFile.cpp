#include "kit/foundation/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kit {

namespace {

// Loops because write may accept fewer bytes than asked; EINTR retries, and a zero return counts
// as failure so the loop cannot spin.
bool writeAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool fail(std::string* error, const std::string& step, int code) {
    if (error) *error = step + ": " + std::strerror(code);
    return false;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error, bool flush) {
    auto temporary = file;
    temporary += ".tmp";
    // A fresh file only: whatever sits at the temporary path (a FIFO would block the open) goes.
    ::unlink(temporary.c_str());
    // O_EXCL with O_NOFOLLOW refuses anything that appears at the path after the unlink, a symlink
    // included; mode 0600 makes the file readable and writable by its owner only.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(error, "cannot create " + temporary.string(), errno);
    bool written = writeAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    // errno is saved before close, which may overwrite it, so the error reported is that of the
    // failed write or fsync.
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    // The rename runs only after the write and close succeeded, so the target is never replaced by
    // partial data.
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail(error, "cannot write " + file.string(), savedErrno);
    }
    // fsync on the folder makes the rename itself durable, not just the file's contents.
    if (flush) flushFolderToDisk(file.parent_path());
    return true;
}

void flushToDisk(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from blocking on a FIFO or similar special file.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    flushFolderToDisk(file.parent_path());
}

void flushFolderToDisk(const std::filesystem::path& folder) {
    // An empty parent path means the file was named relative to the working directory, so "." is
    // flushed.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace kit
