#include "kit/render/PictureStore.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"

namespace kit {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

PictureStore& PictureStore::shared() {
    static PictureStore store(Paths::resourcesDirectory() / "images");
    return store;
}

PictureStore::PictureStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::string PictureStore::canonicalName(std::string_view name) {
    std::string result(name);
    if (result.size() > 4 && result.ends_with(".png")) result.resize(result.size() - 4);
    for (std::string_view mark : {"@2x", "@3x"})
        if (result.size() > mark.size() && result.ends_with(mark)) result.resize(result.size() - mark.size());
    return result;
}

std::shared_ptr<Picture> PictureStore::named(std::string_view name) {
    std::string key = canonicalName(name);
    std::lock_guard lock(mutex_);
    if (auto found = loaded_.find(key); found != loaded_.end()) return found->second;
    if (missing_.contains(key)) return nullptr;

    std::shared_ptr<Picture> picture;
    // Names are resource names, never paths: anything that could leave the folder is refused.
    bool plainName = !key.empty() && key.find('/') == std::string::npos && key != "." && key != "..";
    if (plainName) {
        picture = Picture::decode(readAll(directory_ / (key + ".png")), kPixelsPerPoint);
    }
    if (!picture) {
        missing_.insert(key);
        log("picture \"{}\" not found among the resources; drawn as a placeholder", key);
        return nullptr;
    }
    loaded_.emplace(key, picture);
    return picture;
}

std::shared_ptr<Picture> PictureStore::file(const std::filesystem::path& path) {
    std::error_code failure;
    auto modified = std::filesystem::last_write_time(path, failure);
    if (failure) return nullptr;
    uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) return nullptr;
    std::lock_guard lock(mutex_);
    if (auto found = files_.find(path); found != files_.end()) {
        if (found->second.modified == modified && found->second.size == size) return found->second.picture;
        files_.erase(found);
    }
    auto picture = Picture::decode(readAll(path), 1);
    if (!picture) return nullptr;
    if (files_.size() >= kMaxFiles) files_.erase(files_.begin());
    files_[path] = {modified, size, picture};
    return picture;
}

std::shared_ptr<Picture> PictureStore::decoded(const std::shared_ptr<const std::string>& bytes, bool wait) {
    if (!bytes) return nullptr;
    std::lock_guard lock(mutex_);
    collectDecoded();
    if (auto found = decoded_.find(bytes.get()); found != decoded_.end()) {
        // The same address may hold new bytes once the old ones are gone.
        if (found->second.bytes.lock() == bytes) return found->second.picture;
        decoded_.erase(found);
    }
    std::shared_ptr<Picture> picture;
    auto decoding = decoding_.find(bytes.get());
    bool onItsWay = decoding != decoding_.end() && decoding->second.bytes.lock() == bytes;
    if (onItsWay && !wait) return nullptr;
    if (onItsWay)
        picture = decoding->second.picture.get();
    else
        picture = Picture::decode(*bytes, 1);
    if (decoding != decoding_.end()) decoding_.erase(decoding);
    if (picture) keepDecoded(bytes, picture);
    return picture;
}

void PictureStore::decodeSoon(const std::shared_ptr<const std::string>& bytes,
                              std::function<void(const Picture&)> prepare) {
    if (!bytes) return;
    std::lock_guard lock(mutex_);
    collectDecoded();
    if (decoding_.size() >= kMaxDecoding || decoding_.contains(bytes.get())) return;
    if (auto found = decoded_.find(bytes.get()); found != decoded_.end() && found->second.bytes.lock() == bytes) return;
    decoding_[bytes.get()] = {bytes, std::async(std::launch::async, [bytes, prepare = std::move(prepare)] {
                                  auto picture = Picture::decode(*bytes, 1);
                                  if (picture && prepare) prepare(*picture);
                                  return picture;
                              })};
}

void PictureStore::keepDecoded(const std::shared_ptr<const std::string>& bytes, std::shared_ptr<Picture> picture) {
    if (decoded_.size() >= kMaxDecoded) {
        std::erase_if(decoded_, [](const auto& entry) { return entry.second.bytes.expired(); });
        if (decoded_.size() >= kMaxDecoded) decoded_.erase(decoded_.begin());
    }
    decoded_[bytes.get()] = {bytes, std::move(picture)};
}

void PictureStore::collectDecoded() {
    for (auto entry = decoding_.begin(); entry != decoding_.end();) {
        if (entry->second.picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++entry;
            continue;
        }
        auto bytes = entry->second.bytes.lock();
        auto picture = entry->second.picture.get();
        entry = decoding_.erase(entry);
        if (bytes && picture) keepDecoded(bytes, std::move(picture));
    }
}

}  // namespace kit
