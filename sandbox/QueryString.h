#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sandbox {

using QueryParams = std::map<std::string, std::string>;

// Decodes one query component the way the shop's PHP server does: %XX sequences become bytes
// ('%' followed by anything else stays as it is) and '+' becomes a space.
std::string decodeQueryComponent(std::string_view text);

// Splits a raw query ("a=1&b=x+y") into decoded pairs; a later equal key replaces the earlier
// one and a pair without '=' has the empty value, as PHP reads $_GET.
QueryParams parseQuery(std::string_view query);

// Percent-escapes every byte outside the unreserved set, for addresses the sandbox builds.
std::string encodeQueryComponent(std::string_view text);

}  // namespace sandbox
