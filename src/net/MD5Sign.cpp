#include "net/MD5Sign.h"

#include "kit/foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr std::string_view partSeparator = "^:^";
constexpr std::string_view skipFirstKeys = "m86j10x";
constexpr std::string_view skipFirstValues = "i31gk";
constexpr std::string_view skipSecondHalf = "&*%~!@";

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Length in bytes of the UTF-8 character that starts with this byte (1 for stray bytes).
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = std::min(characterLength(static_cast<unsigned char>(text[i])), text.size() - i);
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// Keys are stored reversed character by character (whole UTF-8 characters, never split).
std::string reversedKey(std::string_view key) {
    auto chars = characters(key);
    std::string result;
    result.reserve(key.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) result += *it;
    return result;
}

// One octal-weighted term, computed as the key format was defined: a single-precision product,
// truncated to 32 bits with saturation (a zero digit stays zero however large its weight).
std::int32_t groupTerm(int digit, int exponent) {
    if (digit == 0) return 0;
    float term = static_cast<float>(digit) * std::ldexp(1.0f, 3 * exponent);
    if (!(term < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(term);
}

std::int32_t groupValue(std::string_view group) {
    std::uint32_t sum = 0;  // 32-bit wrap-around, done unsigned to stay defined
    const int n = static_cast<int>(group.size());
    for (int j = 0; j < n; ++j) {
        char c = group[static_cast<std::size_t>(j)];
        int digit = (c >= '0' && c <= '9') ? c - '0' : 0;
        sum += static_cast<std::uint32_t>(groupTerm(digit, n - 1 - j));
    }
    return static_cast<std::int32_t>(sum);
}

std::string zeroPadded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

using KeyMap = std::map<std::string, std::string>;

void decodeFirstHalf(std::string_view keysPart, std::string_view valuesPart, KeyMap& into) {
    std::string keysText(keysPart);
    std::replace_if(
        keysText.begin(), keysText.end(),
        [](char c) { return c == '%' || c == '^' || c == '&' || c == '*' || c == '(' || c == ')'; }, '~');
    std::vector<std::string_view> keys;
    for (auto piece : split(keysText, "~"))
        if (!piece.empty()) keys.push_back(piece);
    std::reverse(keys.begin(), keys.end());

    auto groups = split(valuesPart, ".");
    std::string digits;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::string decimal = std::to_string(groupValue(groups[g]));
        if (g + 1 < groups.size()) {
            digits += zeroPadded(decimal, 9);
        } else {
            std::size_t wanted = keys.size() + 1;
            std::size_t have = digits.size();
            digits += have < wanted ? zeroPadded(decimal, wanted - have) : decimal;
        }
    }
    // The first digit only carries the padding; the rest pair with the keys in order. Value
    // characters beyond the last key have no key and are dropped.
    std::string_view values = std::string_view(digits).substr(1);
    for (std::size_t i = 0; i < values.size() && i < keys.size(); ++i)
        into[reversedKey(keys[i])] = std::string(1, values[i]);
}

void decodeSecondHalf(std::string_view text, KeyMap& into) {
    auto chars = characters(text);
    std::size_t start = 0;
    for (std::size_t c = start; c < chars.size(); ++c) {
        const auto& ch = chars[c];
        if (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9') continue;
        std::string key;
        for (std::size_t k = start; k < c; ++k) key += chars[k];
        into[reversedKey(key)] = std::string(ch);
        start = c + 1;
    }
    // Digits after the last non-digit have no value character and are ignored.
}

}  // namespace

std::string MD5Sign::decodeCipher(std::string_view cipher) const {
    auto parts = split(cipher, partSeparator);
    if (parts.size() != 3) return {};

    KeyMap first;
    if (parts[0] != skipFirstKeys && parts[1] != skipFirstValues) decodeFirstHalf(parts[0], parts[1], first);
    KeyMap second;
    if (parts[2] != skipSecondHalf) decodeSecondHalf(parts[2], second);

    KeyMap merged = std::move(first);
    for (auto& [key, value] : second) merged[key] = value;

    // Keys order by their integer reading; equal readings keep the text order of the map.
    std::vector<const KeyMap::value_type*> ordered;
    for (const auto& entry : merged) ordered.push_back(&entry);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return kit::intValue(a->first) < kit::intValue(b->first); });

    std::string key;
    for (auto* entry : ordered) key += entry->second;
    return key;
}
