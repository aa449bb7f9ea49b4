#pragma once

#include <cstddef>
#include <string_view>

namespace sandbox {

// The length the client counts for a text limit: UTF-16 units of UTF-8 text.
inline size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += (c & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace sandbox
