#pragma once

#include <string>
#include <string_view>

namespace sandbox {

// Lowercase hexadecimal MD5 of the bytes of `text`: the digest every `sign` is compared with.
std::string md5Hex(std::string_view text);

}  // namespace sandbox
