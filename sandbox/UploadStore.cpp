/*
 * Keeps uploaded pictures in a queue capped at `kCapacity` and works out their width and height
 * from the PNG header. The format is judged from the leading bytes alone, not from the client's
 * content type.
 */
#include "sandbox/UploadStore.h"

#include <cstdint>

namespace sandbox {

namespace {

// The 24-byte minimum lets `pngSize` read width and height at bytes 16 to 23 without running past
// the end.
bool isPng(const std::string& bytes) { return bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

bool isJpeg(const std::string& bytes) { return bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0; }

// The caller must supply four readable bytes from `at`. Values above the `int` maximum come back
// as 0.
int bigEndian32(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value > 0x7fffffff ? 0 : static_cast<int>(value);
}

}  // namespace

// The third upload, if it is a JPEG, is named "upload-3.jpg". `clear` does not reset the counter,
// so names never repeat. Adding the 201st picture drops the oldest one.
std::string UploadStore::add(const UploadedPart& part) {
    const bool png = isPng(part.bytes);
    if (!png && !isJpeg(part.bytes)) return "";
    Upload upload{"upload-" + std::to_string(nextNumber_++) + (png ? ".png" : ".jpg"), png ? "image/png" : "image/jpeg",
                  part.bytes};
    uploads_.push_back(std::move(upload));
    if (uploads_.size() > kCapacity) uploads_.pop_front();
    return uploads_.back().name;
}

const UploadStore::Upload* UploadStore::find(const std::string& name) const {
    for (const Upload& upload : uploads_)
        if (upload.name == name) return &upload;
    return nullptr;
}

void UploadStore::clear() { uploads_.clear(); }

PictureSize pngSize(const std::string& bytes) {
    // The IHDR chunk comes first: width and height at bytes 16 and 20.
    if (!isPng(bytes) || bytes.compare(12, 4, "IHDR") != 0) return {};
    return {bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

}  // namespace sandbox
