/*
 * Computes the on-screen keyboard's keys as rectangles inside a given frame. letters() builds the
 * letter and sign pages, pad() builds the three-column digit pads, and keys() picks between them
 * by keyboard type. keyAt hit-tests keys with a margin of half the gap, and missingKeys uses the
 * same pad signs to decide what a pad cannot type. Each key, function keys included, is a
 * KeyboardKey whose role tells Keyboard what a press does.
 */
#include "kit/ui/KeyboardLayout.h"

#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "kit/ui/Graphemes.h"

namespace kit {
namespace {

// This is the spacing in points between keys and around the frame's edges.
constexpr double kGap = 6;
constexpr const char* kDelete = "⌫";

KeyboardKey character(std::string text, Rect frame, bool isFunction = false) {
    // A character key types its own label; callers may change the label afterwards, as the space
    // key does.
    return {text, frame, isFunction, KeyboardKey::Role::Character, text};
}

KeyboardKey function(std::string label, Rect frame, KeyboardKey::Role role, KeyboardPage page = KeyboardPage::First) {
    // Function keys type nothing, and `page` matters only for Role::Page.
    return {std::move(label), frame, true, role, "", page};
}

// Lays `labels` out side by side from `left`, each `width` wide, each typing itself.
void addRow(std::vector<KeyboardKey>& keys, const std::vector<std::string>& labels, double left, double top,
            double width, double height) {
    for (const std::string& label : labels) {
        keys.push_back(character(label, {left, top, width, height}));
        left += width + kGap;
    }
}

// One key for each letter of `row`, or for its capital.
std::vector<std::string> letterRow(std::string_view row, bool capitals) {
    std::vector<std::string> labels;
    for (char letter : row)
        labels.emplace_back(1, capitals ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter);
    return labels;
}

std::vector<KeyboardKey> letters(KeyboardType type, ReturnKeyType returnKey, Rect frame, KeyboardPage page) {
    std::vector<KeyboardKey> keys;
    // Ten keys and eleven gaps fill the width, and four rows with five gaps fill the height. A 375
    // by 216 frame gives keys 30.9 points wide and 46.5 points high.
    const double unit = (frame.width - 11 * kGap) / 10;
    const double height = (frame.height - 5 * kGap) / 4;
    auto rowTop = [&](int row) { return frame.y + kGap + row * (height + kGap); };
    auto centred = [&](size_t count, double width) {
        // This is the left edge that centres `count` keys: ten keys of 30.9 in 375 points start at
        // 6, and the middle row's nine start at 24.45.
        return frame.x + (frame.width - count * width - (count - 1) * kGap) / 2;
    };
    // Shift, delete and the third row of the signs page are one and a half keys wide.
    const double wide = unit * 1.5;

    if (page == KeyboardPage::Signs) {
        addRow(keys, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, centred(10, unit), rowTop(0), unit, height);
        addRow(keys, {"-", "/", ":", ";", "(", ")", "¥", "&", "@", "\""}, centred(10, unit), rowTop(1), unit, height);
        addRow(keys, {".", ",", "?", "!", "'"}, centred(5, wide), rowTop(2), wide, height);
    } else {
        const bool capitals = page == KeyboardPage::Capitals;
        addRow(keys, letterRow("qwertyuiop", capitals), centred(10, unit), rowTop(0), unit, height);
        addRow(keys, letterRow("asdfghjkl", capitals), centred(9, unit), rowTop(1), unit, height);
        // Shift stands lit while the capitals show; it turns back to the letters.
        KeyboardKey shift = function("⇧", {frame.x + kGap, rowTop(2), wide, height}, KeyboardKey::Role::Page,
                                     capitals ? KeyboardPage::First : KeyboardPage::Capitals);
        shift.isFunction = !capitals;
        keys.push_back(shift);
        addRow(keys, letterRow("zxcvbnm", capitals), centred(7, unit), rowTop(2), unit, height);
    }
    // Delete sits at the right end of the third row on both the letter and sign pages.
    keys.push_back(function(kDelete, {frame.maxX() - kGap - wide, rowTop(2), wide, height}, KeyboardKey::Role::Delete));

    // The bottom row: the switch between letters and signs, what the field's kind needs, space and
    // return.
    std::vector<std::string> extra;
    if (type == KeyboardType::EmailAddress) extra = {"@", "."};
    if (type == KeyboardType::URL) extra = {"/", "."};
    // The page switch and the return key each take two and a half key widths.
    const double side = unit * 2.5;
    double left = frame.x + kGap;
    if (page == KeyboardPage::Signs)
        keys.push_back(function("ABC", {left, rowTop(3), side, height}, KeyboardKey::Role::Page, KeyboardPage::First));
    else
        keys.push_back(function("123", {left, rowTop(3), side, height}, KeyboardKey::Role::Page, KeyboardPage::Signs));
    left += side + kGap;
    // Space takes what is left between the switch and return after any extra keys. That is 196.5
    // points in a 375-point frame, or 122.7 with the two mail-address keys.
    const double spaceWidth = frame.maxX() - kGap - side - kGap - left - extra.size() * (unit + kGap);
    KeyboardKey space = character(" ", {left, rowTop(3), spaceWidth, height});
    // Space types a blank but shows its own label.
    space.label = "空格";
    keys.push_back(space);
    left += spaceWidth + kGap;
    addRow(keys, extra, left, rowTop(3), unit, height);
    keys.push_back(function(KeyboardLayout::returnKeyLabel(returnKey),
                            {frame.maxX() - kGap - side, rowTop(3), side, height}, KeyboardKey::Role::Return));
    return keys;
}

bool isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad || type == KeyboardType::PhonePad;
}

// The signs a pad types besides its digits: the decimal point, or a phone pad's.
std::string_view padSigns(KeyboardType type) {
    return type == KeyboardType::DecimalPad ? "." : type == KeyboardType::PhonePad ? "+*#" : "";
}

// Digits in three columns, and in the bottom row the corner key, "0" and delete. A decimal pad's
// corner types its point; a phone pad's turns to its signs (and back to the digits); a number pad
// has none.
std::vector<KeyboardKey> pad(KeyboardType type, Rect frame, KeyboardPage page) {
    std::vector<KeyboardKey> keys;
    // Three columns and four gaps fill the width, so each key is 117 points wide in a 375-point
    // frame.
    const double width = (frame.width - 4 * kGap) / 3;
    const double height = (frame.height - 5 * kGap) / 4;
    auto place = [&](size_t row, size_t column) {
        return Rect{frame.x + kGap + column * (width + kGap), frame.y + kGap + row * (height + kGap), width, height};
    };
    // Only a phone pad has a signs page; every other pad ignores `page`.
    const bool signs = type == KeyboardType::PhonePad && page == KeyboardPage::Signs;
    const std::array<std::array<std::string_view, 3>, 3> digits{{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}};
    if (signs) {
        for (size_t column = 0; column < 3; ++column)
            keys.push_back(character(std::string(padSigns(type).substr(column, 1)), place(0, column)));
    } else {
        for (size_t row = 0; row < digits.size(); ++row)
            for (size_t column = 0; column < 3; ++column)
                keys.push_back(character(std::string(digits[row][column]), place(row, column)));
    }
    // The decimal point types like a character key but is drawn as a function key.
    if (type == KeyboardType::DecimalPad) keys.push_back(character(".", place(3, 0), true));
    if (type == KeyboardType::PhonePad)
        keys.push_back(signs ? function("123", place(3, 0), KeyboardKey::Role::Page, KeyboardPage::First)
                             : function("+*#", place(3, 0), KeyboardKey::Role::Page, KeyboardPage::Signs));
    keys.push_back(character("0", place(3, 1)));
    keys.push_back(function(kDelete, place(3, 2), KeyboardKey::Role::Delete));
    return keys;
}

}  // namespace

std::vector<KeyboardKey> KeyboardLayout::keys(KeyboardType type, ReturnKeyType returnKey, Rect frame,
                                              KeyboardPage page) {
    return isPad(type) ? pad(type, frame, page) : letters(type, returnKey, frame, page);
}

const KeyboardKey* KeyboardLayout::keyAt(const std::vector<KeyboardKey>& keys, Point point) {
    for (const KeyboardKey& key : keys)
        if (key.frame.insetBy(-kGap / 2, -kGap / 2).contains(point)) return &key;
    return nullptr;
}

std::vector<std::string> KeyboardLayout::missingKeys(KeyboardType type, std::string_view text) {
    std::vector<std::string> missing;
    // The letters layout takes any text, so only a pad can lack a key.
    if (!isPad(type)) return missing;
    std::set<std::string_view> named;
    // Whole graphemes are checked, so a digit followed by a combining mark counts as missing.
    for (std::string_view character : graphemes::split(text)) {
        // A pad key is one ASCII byte: a digit or one of the pad's signs. A number pad has no
        // signs, so only digits pass. On a decimal pad, "12.5a€a" is missing "a" and "€".
        const bool onPad = character.size() == 1 && ((character[0] >= '0' && character[0] <= '9') ||
                                                     padSigns(type).find(character[0]) != std::string_view::npos);
        // The set keeps only the first occurrence of each missing character.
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
        // The default branch covers every remaining return key type.
        default:
            return "换行";
    }
}

}  // namespace kit
