#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "kit/render/Picture.h"

namespace kit {

// The application's pictures by name, loaded once from the images folder of the resources
// (NAME.png, drawn at two pixels per point). A name may carry the platform's ".png" extension or
// an "@2x"/"@3x" mark; both are ignored. A name with no file is logged once and answers null,
// and the painter shows a labelled placeholder in its place.
class PictureStore {
public:
    static PictureStore& shared();
    explicit PictureStore(std::filesystem::path directory);

    std::shared_ptr<Picture> named(std::string_view name);
    // A picture file on disk (a downloaded picture, a photo the application wrote), at one pixel
    // per point. A file that changes is read again; one that cannot be read answers null.
    std::shared_ptr<Picture> file(const std::filesystem::path& path);
    // Downloaded bytes (PNG or JPEG) at one pixel per point, decoded once while the bytes live.
    // Bytes still being decoded by decodeSoon() are waited for, or answer null unless `wait`.
    std::shared_ptr<Picture> decoded(const std::shared_ptr<const std::string>& bytes, bool wait = true);
    // Starts decoding downloaded bytes on a thread of their own, so that the pictures a frame is
    // about to paint decode side by side; decoded() then takes that picture, waiting for it if
    // need be. Does nothing for bytes decoded or being decoded already, or while many are.
    // `prepare`, when given, is called on that thread with the decoded picture before it is
    // shared (to resample it to its size on screen).
    void decodeSoon(const std::shared_ptr<const std::string>& bytes, std::function<void(const Picture&)> prepare = {});

    // "icon_back@2x.png" -> "icon_back".
    static std::string canonicalName(std::string_view name);
    static constexpr double kPixelsPerPoint = 2;

private:
    std::filesystem::path directory_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> loaded_;
    std::set<std::string, std::less<>> missing_;
    struct FileEntry {
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        std::shared_ptr<Picture> picture;
    };
    // Decoded files, a few at a time: pictures come and go as lists scroll.
    std::map<std::filesystem::path, FileEntry> files_;
    static constexpr size_t kMaxFiles = 64;
    struct DecodedEntry {
        std::weak_ptr<const std::string> bytes;
        std::shared_ptr<Picture> picture;
    };
    std::map<const std::string*, DecodedEntry> decoded_;
    static constexpr size_t kMaxDecoded = 128;
    struct Decoding {
        std::weak_ptr<const std::string> bytes;
        std::shared_future<std::shared_ptr<Picture>> picture;
    };
    std::map<const std::string*, Decoding> decoding_;
    static constexpr size_t kMaxDecoding = 8;

    // Keeps a picture decoded from `bytes` (mutex_ held).
    void keepDecoded(const std::shared_ptr<const std::string>& bytes, std::shared_ptr<Picture> picture);
    // Keeps the pictures whose decoding has ended, dropping those whose bytes are gone (mutex_ held).
    void collectDecoded();
};

}  // namespace kit
