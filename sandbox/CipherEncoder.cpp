#include "sandbox/CipherEncoder.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace sandbox {

namespace {

// Markers that make the decoder skip a half that has nothing to carry.
constexpr std::string_view kSkipFirstHalf = "m86j10x";
constexpr std::string_view kSkipSecondHalf = "&*%~!@";
constexpr std::string_view kPartSeparator = "^:^";
constexpr std::string_view kPieceSeparators = "%^&*()~";

struct Entry {
    std::string position;  // decimal text whose integer value orders the decoded characters
    char value;
};

// Keys of two or more characters are read back reversed, so they are written reversed.
std::string written(const std::string& text) {
    return text.size() >= 2 ? std::string(text.rbegin(), text.rend()) : text;
}

std::string octal(std::uint32_t value) {
    if (value == 0) return "0";
    std::string digits;
    for (; value != 0; value /= 8) digits.insert(digits.begin(), static_cast<char>('0' + value % 8));
    return digits;
}

std::string digitHalf(const std::vector<Entry>& entries, std::mt19937_64& random) {
    // Positions appear in P0 in reverse order of the key list.
    std::string positions;
    std::uniform_int_distribution<size_t> pick(0, kPieceSeparators.size() - 1);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!positions.empty() || random() % 3 == 0) positions += kPieceSeparators[pick(random)];
        if (random() % 4 == 0) positions += kPieceSeparators[pick(random)];  // empty pieces are dropped
        positions += written(it->position);
    }

    // The decoded digit text loses its first character, so a filler digit leads it. It is cut
    // into nine-digit groups (each below 2^31, so the decoder's float steps stay exact) written
    // in base 8; leading zeros come back through the decoder's padding rules.
    std::string digits(1, static_cast<char>('0' + random() % 10));
    for (const Entry& entry : entries) digits += entry.value;
    std::string groups;
    for (size_t start = 0; start < digits.size(); start += 9) {
        if (!groups.empty()) groups += '.';
        groups += octal(static_cast<std::uint32_t>(std::stoul(digits.substr(start, 9))));
    }
    return positions + std::string(kPartSeparator) + groups;
}

std::string letterHalf(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) text += written(entry.position) + entry.value;
    return text;
}

}  // namespace

std::string encodeCipher(std::string_view key, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Entry> digitEntries;
    std::vector<Entry> letterEntries;
    long position = static_cast<long>(random() % 5);
    for (char c : key) {
        const bool lineBreakOrTab = c == '\n' || c == '\r' || c == '\t';
        if ((c < 0x20 && !lineBreakOrTab) || c > 0x7e) throw std::invalid_argument("cipher keys are printable ASCII");
        position += 1 + static_cast<long>(random() % 4);
        std::string text = std::to_string(position);
        if (random() % 5 == 0) text.insert(text.begin(), '0');  // "07" still orders as 7
        (c >= '0' && c <= '9' ? digitEntries : letterEntries).push_back({text, c});
    }
    if (!digitEntries.empty() && !letterEntries.empty()) {
        const Entry& overridden = letterEntries[random() % letterEntries.size()];
        digitEntries.push_back({overridden.position, static_cast<char>('0' + random() % 10)});
    }
    std::shuffle(digitEntries.begin(), digitEntries.end(), random);
    std::shuffle(letterEntries.begin(), letterEntries.end(), random);

    const std::string first = digitEntries.empty() ? std::string(kSkipFirstHalf) + std::string(kPartSeparator) + "1.7"
                                                   : digitHalf(digitEntries, random);
    const std::string second = letterEntries.empty() ? std::string(kSkipSecondHalf) : letterHalf(letterEntries);
    return first + std::string(kPartSeparator) + second;
}

}  // namespace sandbox
