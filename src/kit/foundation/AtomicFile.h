#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// Replaces `file` with `bytes` so that a reader (or a crash) sees either the old file or the
// whole new one: written to a temporary file beside it, flushed to disk, then renamed over it.
// Answers false (and puts the reason in `error` when given) if any step failed; the old file is
// then left as it was and no temporary file stays behind.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace kit
