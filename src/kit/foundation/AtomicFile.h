#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// Replaces `file` with `bytes` so that a reader (or a crash) sees either the old file or the
// whole new one: written to a temporary file beside it, flushed to disk, then renamed over it.
// Answers false (and puts the reason in `error` when given) if any step failed; the old file is
// then left as it was and no temporary file stays behind.
// With `flush` false nothing waits for the disk: readers, and a crash of this process, still see
// the old file or the whole new one, and flushToDisk(file) later makes it durable. (Renaming
// over a file orders the new data before the rename on ext4 and btrfs, so a power cut in between
// leaves the old or the new file there too.)
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr,
                         bool flush = true);
// Flushes `file` and its name in its folder to disk.
void flushToDisk(const std::filesystem::path& file);
// Flushes the names in `folder` (files made, renamed or removed there) to disk.
void flushFolderToDisk(const std::filesystem::path& folder);

}  // namespace kit
