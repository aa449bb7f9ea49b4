/*
 * Loads named resource pictures once, caches the bytes of picture files by modification time and
 * size, and decodes picture bytes at the pixel size they are drawn at, with one mutex guarding
 * every map. decoded() and decodeSoon() meet in pending_: decodeSoon() records a key and posts
 * decodeAhead(), which marks the entry started and decodes without the lock, while decoded() waits
 * on decodedAhead_ for a started job, takes over one not started, or decodes itself. Every result
 * goes through keep(), which charges stride times height against the budget and evicts from the
 * back of recent_, the least recently found.
 */
#include "kit/render/PictureStore.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <thread>

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"

namespace kit {
namespace {

// A file that cannot be opened reads as an empty string, which file() answers as null.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Half the cores, two to four: decoding keeps up with scrolling and leaves the rest of the
// machine alone.
int decoderThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2, 4); }

// Compares control blocks, not addresses: bytes that later took a freed address compare different,
// while an expired pointer still equals another from the same owner.
bool sameBytes(const std::weak_ptr<const std::string>& a, const std::weak_ptr<const std::string>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// Built on first use with the default budget; a function-local static is initialised once even
// when threads race to it.
PictureStore& PictureStore::shared() {
    static PictureStore store(Paths::resourcesDirectory() / "images");
    return store;
}

PictureStore::PictureStore(std::filesystem::path directory, size_t budget)
    : directory_(std::move(directory)), budget_(budget), decoders_(decoderThreads()) {}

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
    // The lookup, the file read and the decode all run under the lock, so concurrent callers never
    // read one name twice.
    if (auto found = loaded_.find(key); found != loaded_.end()) return found->second;
    if (missing_.contains(key)) return nullptr;

    std::shared_ptr<Picture> picture;
    // Names are resource names, never paths: anything that could leave the folder is refused.
    bool plainName = !key.empty() && key.find('/') == std::string::npos && key != "." && key != "..";
    if (plainName) {
        // Decoded at kPixelsPerPoint, so a 200-pixel-wide file is 100 points wide.
        picture = Picture::decode(readAll(directory_ / (key + ".png")), kPixelsPerPoint);
    }
    // A refused name and an unreadable or undecodable file both land here; missing_ keeps the log
    // line to one per name.
    if (!picture) {
        missing_.insert(key);
        log("picture \"{}\" not found among the resources; drawn as a placeholder", key);
        return nullptr;
    }
    loaded_.emplace(key, picture);
    return picture;
}

// Time and size are read before the lock; a cached entry is reused only when both match, and any
// change reads the whole file again.
PictureStore::Bytes PictureStore::file(const std::filesystem::path& path) {
    std::error_code failure;
    auto modified = std::filesystem::last_write_time(path, failure);
    if (failure) return nullptr;
    uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) return nullptr;
    std::lock_guard lock(mutex_);
    if (auto found = files_.find(path); found != files_.end()) {
        if (found->second.modified == modified && found->second.size == size) return found->second.bytes;
        files_.erase(found);
    }
    auto bytes = std::make_shared<const std::string>(readAll(path));
    // An empty or unopenable file is not cached.
    if (bytes->empty()) return nullptr;
    // When full, the entry first in path order goes, not the oldest.
    if (files_.size() >= kMaxFiles) files_.erase(files_.begin());
    files_[path] = {modified, size, bytes};
    return bytes;
}

std::shared_ptr<Picture> PictureStore::decoded(const Bytes& bytes, PixelSize size, bool wait) {
    if (!bytes || size.isEmpty()) return nullptr;
    const Key key{bytes.get(), size};
    std::unique_lock lock(mutex_);
    // Each pass rechecks after a wakeup: a finished decode shows up as a kept picture or as the
    // noPicture marker. The loop breaks to decode here when nothing is pending for these bytes, a
    // pending entry for other bytes at this address included.
    while (true) {
        if (const Kept* kept = findKept(key, bytes)) return kept->picture;
        if (findKept(noPicture(bytes), bytes)) return nullptr;
        auto pending = pending_.find(key);
        if (pending == pending_.end() || !sameBytes(pending->second.bytes, bytes)) break;
        if (!wait) return nullptr;
        if (!pending->second.started) {
            // Not started yet: made here at once rather than after the decoders' other work.
            pending_.erase(pending);
            break;
        }
        // notify_all wakes every waiter whatever its key, so each rechecks its own.
        decodedAhead_.wait(lock);
    }
    // A larger kept picture of the same bytes is resampled instead of decoding again: with 400x300
    // kept, 200x150 is scaled down from it.
    auto source = largerKept(bytes, size);
    lock.unlock();
    auto picture = source ? source->resampled(size) : decodeAt(*bytes, size);
    // Dropped before relocking, so if the entry was evicted meanwhile its pixels are freed outside
    // the lock.
    source.reset();
    lock.lock();
    // Another thread may have kept this key meanwhile; keep() replaces it.
    keep(key, bytes, picture);
    return picture;
}

void PictureStore::decodeSoon(const Bytes& bytes, PixelSize size) {
    if (!bytes || size.isEmpty()) return;
    const Key key{bytes.get(), size};
    {
        std::lock_guard lock(mutex_);
        // A picture at this size, a failed decode, or any larger picture decoded() could resample
        // all make the job needless.
        if (decoders_.isStopped() || findKept(key, bytes) || findKept(noPicture(bytes), bytes) ||
            largerKept(bytes, size))
            return;
        auto pending = pending_.find(key);
        if (pending != pending_.end() && sameBytes(pending->second.bytes, bytes)) return;
        // A new key is refused once kMaxPending are waiting; an entry whose bytes are other bytes
        // at this address is still replaced.
        if (pending == pending_.end() && pending_.size() >= kMaxPending) return;
        pending_[key] = {bytes};
    }
    // The job holds only a weak pointer, so queued work does not keep the bytes alive.
    decoders_.post([this, key, weak = std::weak_ptr(bytes)] { decodeAhead(key, weak); });
}

void PictureStore::decodeAhead(const Key& key, const std::weak_ptr<const std::string>& weak) {
    Bytes bytes;
    {
        std::lock_guard lock(mutex_);
        auto pending = pending_.find(key);
        // Leaves when decoded() took the job over, another job started it, or the entry now
        // belongs to other bytes at this address.
        if (pending == pending_.end() || pending->second.started || !sameBytes(pending->second.bytes, weak)) return;
        bytes = weak.lock();
        if (!bytes) {
            pending_.erase(pending);
            return;
        }
        // Started tells decoded() to wait instead of taking over, since the decode below runs
        // without the lock.
        pending->second.started = true;
    }
    auto picture = decodeAt(*bytes, key.size);
    {
        std::lock_guard lock(mutex_);
        // By key, as the iterator may be gone; erasing a missing key is harmless.
        pending_.erase(key);
        keep(key, bytes, std::move(picture));
    }
    decodedAhead_.notify_all();
}

void PictureStore::endDecoding() {
    // Entries never run would otherwise make decoded() without wait answer null for their keys
    // indefinitely.
    decoders_.stop();
    // What was dropped is decoded where it is asked for from now on.
    std::lock_guard lock(mutex_);
    pending_.clear();
}

size_t PictureStore::keptBytes() const {
    std::lock_guard lock(mutex_);
    return keptBytes_;
}

// Decodes at one pixel per point and resamples unless the natural pixel size already matches; a
// failed decode gives null.
std::shared_ptr<Picture> PictureStore::decodeAt(const std::string& bytes, PixelSize size) {
    auto picture = Picture::decode(bytes, 1);
    if (!picture || (picture->pixelWidth() == size.width && picture->pixelHeight() == size.height)) return picture;
    return picture->resampled(size);
}

// An entry whose weak bytes no longer lock to `bytes` was made for earlier bytes at this address
// and is dropped on sight. A hit moves to the front of recent_ by splicing, in constant time.
const PictureStore::Kept* PictureStore::findKept(const Key& key, const Bytes& bytes) {
    auto found = kept_.find(key);
    if (found == kept_.end()) return nullptr;
    if (found->second.bytes.lock() != bytes) {
        forget(found);
        return nullptr;
    }
    recent_.splice(recent_.begin(), recent_, found->second.recent);
    return &found->second;
}

// Keys sort by address then size, so starting at the smallest size walks just this address's
// entries. Failure markers, pictures smaller either way and those of earlier bytes are skipped;
// the widest of the rest wins.
std::shared_ptr<Picture> PictureStore::largerKept(const Bytes& bytes, PixelSize size) const {
    std::shared_ptr<Picture> largest;
    for (auto entry = kept_.lower_bound({bytes.get(), {INT_MIN, INT_MIN}});
         entry != kept_.end() && entry->first.bytes == bytes.get(); ++entry) {
        const PixelSize kept = entry->first.size;
        if (!entry->second.picture || kept.width < size.width || kept.height < size.height ||
            entry->second.bytes.lock() != bytes)
            continue;
        if (!largest || kept.width > largest->pixelWidth()) largest = entry->second.picture;
    }
    return largest;
}

// decoded() and decodeSoon() check this key before any other, so one failure stops decoding at
// every size.
PictureStore::Key PictureStore::noPicture(const Bytes& bytes) { return {bytes.get(), {}}; }

void PictureStore::keep(const Key& wanted, const Bytes& bytes, std::shared_ptr<Picture> picture) {
    const Key key = picture ? wanted : noPicture(bytes);
    if (auto old = kept_.find(key); old != kept_.end()) forget(old);
    // A 100x50 picture with a 400-byte stride costs 20000; a failure marker costs nothing.
    const size_t cost =
        picture ? static_cast<size_t>(cairo_image_surface_get_stride(picture->surface())) * picture->pixelHeight() : 0;
    // The picture still reaches the caller; only the cache skips it, instead of evicting
    // everything and still not fitting.
    if (cost > budget_) return;
    // Dead bytes are swept on every keep, before any live picture is evicted.
    std::erase_if(kept_, [this](auto& entry) {
        if (!entry.second.bytes.expired()) return false;
        keptBytes_ -= entry.second.cost;
        recent_.erase(entry.second.recent);
        return true;
    });
    while (keptBytes_ + cost > budget_ && !recent_.empty()) forget(kept_.find(recent_.back()));
    recent_.push_front(key);
    kept_[key] = {bytes, std::move(picture), cost, recent_.begin()};
    keptBytes_ += cost;
}

// Keeps keptBytes_, recent_ and kept_ in step; the iterator must be valid and mutex_ held.
void PictureStore::forget(std::map<Key, Kept>::iterator entry) {
    keptBytes_ -= entry->second.cost;
    recent_.erase(entry->second.recent);
    kept_.erase(entry);
}

}  // namespace kit
