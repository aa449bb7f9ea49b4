#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "kit/foundation/WorkerPool.h"
#include "kit/render/Picture.h"

namespace kit {

// The application's pictures. Named ones are loaded once from the images folder of the
// resources (NAME.png, drawn at two pixels per point). Downloaded ones, and picture files the
// application wrote, come as bytes and are decoded at the size they are drawn at on screen; those
// are kept within a budget of pixel bytes while their bytes live, the least recently drawn
// dropped first, so that what scrolled out of sight goes before what is shown.
class PictureStore {
public:
    using Bytes = std::shared_ptr<const std::string>;

    static constexpr size_t kDefaultBudget = 32 * 1024 * 1024;

    static PictureStore& shared();
    explicit PictureStore(std::filesystem::path directory, size_t budget = kDefaultBudget);

    // A name may carry the platform's ".png" extension or an "@2x"/"@3x" mark; both are ignored.
    // A name with no file is logged once and answers null, and the painter shows a labelled
    // placeholder in its place.
    std::shared_ptr<Picture> named(std::string_view name);
    // The bytes of a picture file on disk (a photo the application wrote), read again when the
    // file changes; null when it cannot be read.
    Bytes file(const std::filesystem::path& path);

    // The picture in `bytes` resampled to exactly `size` pixels (its size in points stays the
    // picture's own): made once and kept while the budget allows. Bytes being decoded for that size
    // by decodeSoon() are waited for, or answer null unless `wait`. Null for bytes that are no
    // picture; they are not decoded again while they live.
    std::shared_ptr<Picture> decoded(const Bytes& bytes, PixelSize size, bool wait = true);
    // Starts decoding `bytes` for `size` on the store's decoder threads, so that the pictures a
    // frame is about to paint decode side by side. Does nothing for a picture kept (or that one
    // kept can be resampled from) or on its way, while many are on their way, or once decoding
    // has ended.
    void decodeSoon(const Bytes& bytes, PixelSize size);
    // Ends the decoder threads: work not started is dropped and the threads are joined. Call
    // before the program ends; pictures are then decoded where they are asked for.
    void endDecoding();

    // The pixel bytes of the pictures kept for bytes, at most the budget.
    size_t keptBytes() const;

    // "icon_back@2x.png" -> "icon_back".
    static std::string canonicalName(std::string_view name);
    static constexpr double kPixelsPerPoint = 2;

private:
    // A picture of some bytes at one size. The bytes' address stands for them while they live;
    // the weak pointer beside it tells them from bytes that later took the same address.
    struct Key {
        const std::string* bytes = nullptr;
        PixelSize size;
        auto operator<=>(const Key&) const = default;
    };
    struct Kept {
        std::weak_ptr<const std::string> bytes;
        std::shared_ptr<Picture> picture;  // null: the bytes are no picture
        size_t cost = 0;
        std::list<Key>::iterator recent;
    };
    struct Pending {
        std::weak_ptr<const std::string> bytes;
        bool started = false;
    };
    struct FileEntry {
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        Bytes bytes;
    };

    // The kept picture for `key` made from `bytes`, marked as the latest drawn (mutex_ held).
    const Kept* findKept(const Key& key, const Bytes& bytes);
    // The largest picture kept for `bytes` that is at least `size` both ways (mutex_ held).
    std::shared_ptr<Picture> largerKept(const Bytes& bytes, PixelSize size) const;
    // Where bytes that are no picture are marked, whatever the size asked.
    static Key noPicture(const Bytes& bytes);
    // Keeps what was made for `wanted`, dropping pictures of bytes that are gone, then the least
    // recently drawn, until it fits the budget; a picture larger than the budget is not kept
    // (mutex_ held).
    void keep(const Key& wanted, const Bytes& bytes, std::shared_ptr<Picture> picture);
    void forget(std::map<Key, Kept>::iterator entry);
    // A decoder thread's job: `key`'s picture, unless painting took it over or its bytes are gone.
    void decodeAhead(const Key& key, const std::weak_ptr<const std::string>& bytes);
    static std::shared_ptr<Picture> decodeAt(const std::string& bytes, PixelSize size);

    std::filesystem::path directory_;
    const size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable decodedAhead_;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> loaded_;
    std::set<std::string, std::less<>> missing_;
    // Files read, a few at a time: pictures come and go as screens do.
    std::map<std::filesystem::path, FileEntry> files_;
    static constexpr size_t kMaxFiles = 16;
    std::map<Key, Kept> kept_;
    std::list<Key> recent_;  // the latest drawn first
    size_t keptBytes_ = 0;
    std::map<Key, Pending> pending_;
    static constexpr size_t kMaxPending = 16;
    // Last: its threads are joined before the rest of the store goes.
    WorkerPool decoders_;
};

}  // namespace kit
