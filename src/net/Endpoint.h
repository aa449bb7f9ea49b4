#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

// How one of the client's requests looks on the wire. Every request is described once, in
// net/Endpoints.h; SignedRequest builds the request from the description and the values a
// screen passes by key.

// The server folder of the address: "/api/ios/sdk/" or "/api/ios/system/".
enum class Folder { sdk, system };

enum class Method {
    get,            // GET with the values in the query
    postJson,       // POST of a JSON body; the signed values are the body's
    postMultipart,  // POST of up to three Documents pictures; the values travel in the query
    serverAddress,  // GET of an address the server gave (a record's `detail`), sent as given
};

// Keys in their order on the wire, written as keys and lists of keys: {"pt_id", deviceKeys, "PIN"}.
// Built at compile time: a list longer than its capacity fails to build.
class KeyList {
public:
    static constexpr std::size_t capacity = 24;

    // One key, or a whole list spliced in at its place. A list is copied, not pointed to, so that
    // the table stays a constant expression in sanitizer builds too.
    class Part {
    public:
        constexpr Part(const char* key) : keys_{key}, size_(1) {}
        constexpr Part(const KeyList& keys) : keys_(keys.keys_), size_(keys.size_) {}

    private:
        friend class KeyList;
        std::array<std::string_view, capacity> keys_{};
        std::size_t size_ = 0;
    };

    constexpr KeyList() = default;
    constexpr KeyList(std::initializer_list<Part> parts) {
        for (const Part& part : parts)
            for (std::size_t i = 0; i < part.size_; ++i) append(part.keys_[i]);
    }

    constexpr const std::string_view* begin() const { return keys_.data(); }
    constexpr const std::string_view* end() const { return keys_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }

private:
    constexpr void append(std::string_view key) {
        if (size_ == capacity) throw std::length_error("more keys than a KeyList holds");
        keys_[size_++] = key;
    }

    std::array<std::string_view, capacity> keys_{};
    std::size_t size_ = 0;
};

struct Endpoint {
    std::string_view name;  // the address's NAME.php
    Folder folder;
    Method method;
    KeyList queryKeys;   // in the query's order (none for a JSON body or a server-given address)
    KeyList signedKeys;  // the values the header `sign` covers, in order
    // The `sign` follows the signed values with this fixed text instead of the key of the day's
    // cipher (the cipher fetch itself, which runs before any cipher is known).
    std::string_view fixedSalt = {};
};
