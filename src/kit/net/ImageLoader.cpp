/*
 * Serves image bytes by address from a memory cache, then a disk file named by the address's
 * SHA-256, and only then from a request. recent_ keeps entries in order of use while memory_ maps
 * each address to its list node, and memoryUsed_ is the sum of their sizes. load() gathers callers
 * of one address in waiting_, so one request serves them all, and finish() answers them. A
 * downloaded picture is written to disk and remembered in memory before the waiters run.
 */
#include "kit/net/ImageLoader.h"

#include <openssl/evp.h>

#include <fstream>
#include <sstream>

#include <fmt/core.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"

namespace kit {

namespace {

// The 64 lowercase hex digits of the address's SHA-256, giving one fixed-length file name per
// address with no path characters in it.
std::string digestName(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    std::string name;
    for (unsigned int i = 0; i < length; ++i) name += fmt::format("{:02x}", digest[i]);
    return name;
}

}  // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

void ImageLoader::setMemoryLimit(size_t bytes) {
    memoryLimit_ = bytes;
    // Null bytes add nothing and only evict, so lowering the limit takes effect at once.
    remember({}, nullptr);
}

void ImageLoader::clearMemory() {
    // Only the memory cache is emptied; the disk files stay and cached() reads them back.
    recent_.clear();
    memory_.clear();
    memoryUsed_ = 0;
}

void ImageLoader::setDiskDirectory(std::filesystem::path directory) { diskDirectory_ = std::move(directory); }

std::filesystem::path ImageLoader::diskDirectory() const {
    return diskDirectory_.empty() ? Paths::cachesDirectory() / "images" : diskDirectory_;
}

std::filesystem::path ImageLoader::diskFile(const std::string& url) const { return diskDirectory() / digestName(url); }

// Puts `bytes` first in the memory cache (when given), then evicts down to the limit.
void ImageLoader::remember(const std::string& url, Bytes bytes) {
    if (bytes) {
        auto found = memory_.find(url);
        // A replaced entry's size is taken off first, so memoryUsed_ stays the sum of the listed
        // entries.
        if (found != memory_.end()) {
            memoryUsed_ -= found->second->second->size();
            recent_.erase(found->second);
        }
        recent_.emplace_front(url, bytes);
        memory_[url] = recent_.begin();
        memoryUsed_ += bytes->size();
    }
    // Evicts from the back, the least recently used. Example: limit 10, entries of 6 then 6 bytes,
    // so the older one goes. A single entry larger than the limit is dropped even when it was just
    // added.
    while (memoryUsed_ > memoryLimit_ && !recent_.empty()) {
        memoryUsed_ -= recent_.back().second->size();
        memory_.erase(recent_.back().first);
        recent_.pop_back();
    }
}

ImageLoader::Bytes ImageLoader::cached(const std::string& url) {
    auto found = memory_.find(url);
    if (found != memory_.end()) {
        Bytes bytes = found->second->second;
        // A memory hit moves the entry to the front of the order of use.
        remember(url, bytes);
        return bytes;
    }
    std::ifstream in(diskFile(url), std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file counts as not cached, so load() fetches the picture again.
    if (contents.str().empty()) return nullptr;
    auto bytes = std::make_shared<const std::string>(contents.str());
    remember(url, bytes);
    return bytes;
}

void ImageLoader::load(const std::string& url, Completion completion) {
    // A cached answer is still posted, so the completion never runs inside load().
    if (Bytes bytes = cached(url)) {
        RunLoop::main().post([completion = std::move(completion), bytes] {
            if (completion) completion(bytes);
        });
        return;
    }
    auto& waiting = waiting_[url];
    waiting.push_back(std::move(completion));
    // Only the first caller for an address starts a request; later ones wait in the same list.
    if (waiting.size() > 1) return;
    auto request = HttpRequest::get(url);
    request.answerLimit = kPictureLimit;
    HttpClient::shared().send(
        std::move(request), [this, alive = std::weak_ptr<int>(alive_), url](HttpResponse response) {
            if (alive.expired()) return;
            bool good = !response.transportFailed() && response.status >= 200 && response.status <= 299 &&
                        !response.body.empty();
            if (!good) {
                log("ImageLoader: {} failed: {}", outsideValue(url),
                    response.error.empty() ? std::to_string(response.status) : outsideValue(response.error));
                // Waiters get null, and nothing is written to either cache.
                finish(url, nullptr);
                return;
            }
            auto bytes = std::make_shared<const std::string>(std::move(response.body));
            std::error_code error;
            // Errors are collected in `error` rather than thrown; a failed write still leaves the
            // bytes in memory.
            std::filesystem::create_directories(diskDirectory(), error);
            auto file = diskFile(url);
            auto temporary = file;
            // Written under a temporary name and renamed, so the final file name only appears once
            // the whole file is written and cached() never reads a partial file.
            temporary += ".tmp";
            {
                std::ofstream out(temporary, std::ios::binary);
                out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            }
            std::filesystem::rename(temporary, file, error);
            if (error) std::filesystem::remove(temporary, error);  // the memory cache still has it
            // Remembered before the waiters run, so a waiter that calls cached() finds it in
            // memory.
            remember(url, bytes);
            finish(url, bytes);
        });
}

void ImageLoader::finish(const std::string& url, Bytes bytes) {
    auto found = waiting_.find(url);
    if (found == waiting_.end()) return;
    // The list is moved out and erased before any call, so a completion that loads the same
    // address starts a new request.
    auto completions = std::move(found->second);
    waiting_.erase(found);
    for (auto& completion : completions) {
        if (completion) completion(bytes);
    }
}

}  // namespace kit
