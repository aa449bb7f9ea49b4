#pragma once

#include <string>
#include <string_view>

namespace kit {

// The pieces of an address that routing and cookies need. No decoding is done.
struct Url {
    std::string scheme;  // lowercase, without "://"; empty for a bare path
    std::string host;    // lowercase, without port or user
    std::string path;    // "/" when the address has none
    std::string query;   // after "?", without "#fragment"

    static Url parse(std::string_view address);
};

}  // namespace kit
