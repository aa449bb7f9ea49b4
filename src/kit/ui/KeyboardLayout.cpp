#include "kit/ui/KeyboardLayout.h"

#include <array>
#include <set>
#include <string_view>

#include "kit/ui/Graphemes.h"

namespace kit {
namespace {

constexpr double kGap = 6;
constexpr const char* kDelete = "⌫";

// Lays `labels` out side by side from `left`, each `width` wide.
void addRow(std::vector<KeyboardKey>& keys, const std::vector<std::string_view>& labels, double left, double top,
            double width, double height) {
    for (std::string_view label : labels) {
        keys.push_back({std::string(label), {left, top, width, height}, false});
        left += width + kGap;
    }
}

std::vector<KeyboardKey> letters(KeyboardType type, ReturnKeyType returnKey, Rect frame) {
    std::vector<KeyboardKey> keys;
    const double unit = (frame.width - 11 * kGap) / 10;
    const double height = (frame.height - 5 * kGap) / 4;
    auto rowTop = [&](int row) { return frame.y + kGap + row * (height + kGap); };
    auto centred = [&](size_t count) { return frame.x + (frame.width - count * unit - (count - 1) * kGap) / 2; };

    addRow(keys, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}, centred(10), rowTop(0), unit, height);
    addRow(keys, {"a", "s", "d", "f", "g", "h", "j", "k", "l"}, centred(9), rowTop(1), unit, height);
    const double wide = unit * 1.5;
    keys.push_back({"⇧", {frame.x + kGap, rowTop(2), wide, height}, true});
    addRow(keys, {"z", "x", "c", "v", "b", "n", "m"}, centred(7), rowTop(2), unit, height);
    keys.push_back({kDelete, {frame.maxX() - kGap - wide, rowTop(2), wide, height}, true});

    // The bottom row: the switch to numbers, what the field's kind needs, space and return.
    std::vector<std::string_view> extra;
    if (type == KeyboardType::EmailAddress) extra = {"@", "."};
    if (type == KeyboardType::URL) extra = {"/", "."};
    const double side = unit * 2.5;
    double left = frame.x + kGap;
    keys.push_back({"123", {left, rowTop(3), side, height}, true});
    left += side + kGap;
    const double spaceWidth = frame.maxX() - kGap - side - kGap - left - extra.size() * (unit + kGap);
    keys.push_back({"空格", {left, rowTop(3), spaceWidth, height}, false});
    left += spaceWidth + kGap;
    addRow(keys, extra, left, rowTop(3), unit, height);
    keys.push_back(
        {KeyboardLayout::returnKeyLabel(returnKey), {frame.maxX() - kGap - side, rowTop(3), side, height}, true});
    return keys;
}

bool isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad || type == KeyboardType::PhonePad;
}

// The pad's key left of "0": what it types, and its label.
std::string_view cornerKey(KeyboardType type) {
    return type == KeyboardType::DecimalPad ? "." : type == KeyboardType::PhonePad ? "+*#" : "";
}

std::vector<KeyboardKey> pad(KeyboardType type, Rect frame) {
    std::vector<KeyboardKey> keys;
    const double width = (frame.width - 4 * kGap) / 3;
    const double height = (frame.height - 5 * kGap) / 4;
    const std::string_view corner = cornerKey(type);
    const std::array<std::array<std::string_view, 3>, 4> rows{{
        {"1", "2", "3"},
        {"4", "5", "6"},
        {"7", "8", "9"},
        {corner, "0", kDelete},
    }};
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < 3; ++column) {
            const std::string_view label = rows[row][column];
            const Rect key{frame.x + kGap + column * (width + kGap), frame.y + kGap + row * (height + kGap), width,
                           height};
            // The pad's empty corner is no key at all.
            if (!label.empty()) keys.push_back({std::string(label), key, label == kDelete || label == corner});
        }
    return keys;
}

}  // namespace

std::vector<KeyboardKey> KeyboardLayout::keys(KeyboardType type, ReturnKeyType returnKey, Rect frame) {
    return isPad(type) ? pad(type, frame) : letters(type, returnKey, frame);
}

std::vector<std::string> KeyboardLayout::missingKeys(KeyboardType type, std::string_view text) {
    std::vector<std::string> missing;
    if (!isPad(type)) return missing;
    std::set<std::string_view> named;
    for (std::string_view character : graphemes::split(text)) {
        const bool onPad = character.size() == 1 && ((character[0] >= '0' && character[0] <= '9') ||
                                                     cornerKey(type).find(character[0]) != std::string_view::npos);
        if (!onPad && named.insert(character).second) missing.emplace_back(character);
    }
    return missing;
}

std::string KeyboardLayout::returnKeyLabel(ReturnKeyType returnKey) {
    switch (returnKey) {
        case ReturnKeyType::Next:
            return "下一项";
        case ReturnKeyType::Done:
            return "完成";
        case ReturnKeyType::Go:
            return "前往";
        case ReturnKeyType::Send:
            return "发送";
        case ReturnKeyType::Search:
            return "搜索";
        default:
            return "换行";
    }
}

}  // namespace kit
