#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kit {

// Loads image files by address through HttpClient, keeping their bytes in a memory cache (least
// recently used first out) and a disk cache under the caches folder. Decoding is the UI's job.
// Completions run later on the main run loop; a failed load gives null bytes and is not cached.
// Main thread only.
class ImageLoader {
public:
    using Bytes = std::shared_ptr<const std::string>;
    using Completion = std::function<void(Bytes)>;

    static constexpr size_t kDefaultMemoryLimit = 32 * 1024 * 1024;
    // A larger picture fails to load: the shop's pictures are a few hundred kilobytes.
    static constexpr size_t kPictureLimit = 8 * 1024 * 1024;

    static ImageLoader& shared();

    // Concurrent loads of one address share one request.
    void load(const std::string& url, Completion completion);
    // The bytes from memory or disk, without a request; null when not cached.
    Bytes cached(const std::string& url);

    void setMemoryLimit(size_t bytes);
    void clearMemory();
    // Empty means Paths::cachesDirectory()/"images".
    void setDiskDirectory(std::filesystem::path directory);
    std::filesystem::path diskDirectory() const;

private:
    std::filesystem::path diskFile(const std::string& url) const;
    void remember(const std::string& url, Bytes bytes);
    void finish(const std::string& url, Bytes bytes);

    size_t memoryLimit_ = kDefaultMemoryLimit;
    size_t memoryUsed_ = 0;
    std::list<std::pair<std::string, Bytes>> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<std::pair<std::string, Bytes>>::iterator> memory_;
    std::map<std::string, std::vector<Completion>> waiting_;
    std::filesystem::path diskDirectory_;
    // Answers that arrive after this loader is gone find the token expired and do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kit
