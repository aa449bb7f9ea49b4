/*
 * Table tests of AccountInput's static helpers: phone number validity, cutting input past a limit
 * counted in UTF-16 units, the length in those units, and the password characters it rejects. Each
 * loop streams the input text after EXPECT_EQ, so a failure names its case.
 */
#include "ui/AccountInput.h"

#include <gtest/gtest.h>

TEST(AccountInput, PhoneNumberTest) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Only 11 ASCII digits starting 13 or 19 pass here. A leading 12 or 2, ten or twelve digits, a
    // + country prefix, a letter, empty text and a full-width digit all fail.
    const Case cases[] = {
        {"13800000001", true},   {"19912345678", true},   {"12800000001", false},
        {"1380000000", false},   {"138000000012", false}, {"+8613800000001", false},
        {"1380000000a", false},  {"23800000001", false},  {"", false},
        {"1３800000001", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountInput::isValidPhoneNumber(c.text), c.valid) << c.text;
}

// Limits count UTF-16 units, as the server does; what goes past one is a whole character.
TEST(AccountInput, OneCharacterIsRemovedPerEditPastTheLimit) {
    struct Case {
        const char* text;
        size_t limit;
        const char* after;
    };
    // The cases imply limits of 11 units for mobile, 15 for password and 6 for code. Only one
    // character is cut per edit: "13800000001234" has 14 units, and losing its last character
    // leaves 13, still past 11. "123🇨🇳" is 3 + 4 = 7 units, past 6, so the whole flag goes and
    // leaves "123".
    const Case cases[] = {
        // ASCII: a unit a character.
        {"13800000001", AccountInput::mobileLimit, "13800000001"},
        {"138000000012", AccountInput::mobileLimit, "13800000001"},
        {"13800000001234", AccountInput::mobileLimit, "1380000000123"},
        {"123456789012345", AccountInput::passwordLimit, "123456789012345"},
        {"1234567890123456", AccountInput::passwordLimit, "123456789012345"},
        {"123456", AccountInput::codeLimit, "123456"},
        {"1234567", AccountInput::codeLimit, "123456"},
        {"", AccountInput::codeLimit, ""},
        // Chinese: a unit a character too.
        {"密码密码密码密码密码密码密码密码", AccountInput::passwordLimit, "密码密码密码密码密码密码密码密"},
        {"一二三四五六七八九十一", AccountInput::mobileLimit, "一二三四五六七八九十一"},
        {"一二三四五六七", AccountInput::codeLimit, "一二三四五六"},
        // An emoji beyond the basic plane is two units: seven fill 14 of 15, an eighth goes whole.
        {"😀😀😀😀😀😀😀", AccountInput::passwordLimit, "😀😀😀😀😀😀😀"},
        {"😀😀😀😀😀😀😀😀", AccountInput::passwordLimit, "😀😀😀😀😀😀😀"},
        {"1234567890123😀", AccountInput::passwordLimit, "1234567890123😀"},
        {"12345678901234😀", AccountInput::passwordLimit, "12345678901234"},
        {"1234😀", AccountInput::codeLimit, "1234😀"},
        {"12345😀", AccountInput::codeLimit, "12345"},
        {"1380000000😀", AccountInput::mobileLimit, "1380000000"},
        {"12345678901234👍🏽", AccountInput::passwordLimit, "12345678901234"},
        {"123456789012345👨\u200d👩\u200d👧", AccountInput::passwordLimit, "123456789012345"},
        // A letter with a combining accent is two units, removed with its letter.
        {"1234567890123e\u0301", AccountInput::passwordLimit, "1234567890123e\u0301"},
        {"12345678901234e\u0301", AccountInput::passwordLimit, "12345678901234"},
        {"12e\u0301e\u0301", AccountInput::codeLimit, "12e\u0301e\u0301"},
        {"123e\u0301e\u0301", AccountInput::codeLimit, "123e\u0301"},
        // A flag is four units (two regional letters), removed as one.
        {"12🇨🇳", AccountInput::codeLimit, "12🇨🇳"},
        {"123🇨🇳", AccountInput::codeLimit, "123"},
        {"🇨🇳🇨🇳🇨🇳🇨🇳", AccountInput::passwordLimit, "🇨🇳🇨🇳🇨🇳"},
        {"1234567🇨🇳", AccountInput::mobileLimit, "1234567🇨🇳"},
        {"12345678🇨🇳", AccountInput::mobileLimit, "12345678"},
    };
    // The table's text is streamed on failure because a wrong cut may be invisible when printed
    // next to the expected text.
    for (const auto& c : cases) EXPECT_EQ(AccountInput::limitedAfterEdit(c.text, c.limit), c.after) << c.text;
}

TEST(AccountInput, LengthCountsUtf16Units) {
    struct Case {
        const char* text;
        size_t length;
    };
    // The family emoji counts 8: three emoji of two units each, joined by two one-unit joiners.
    const Case cases[] = {
        {"", 0},        {"abc123", 6}, {"密码", 2},     {"ab😀😀", 6},
        {"e\u0301", 2}, {"🇨🇳", 4},     {"👍🏽", 4}, {"👨\u200d👩\u200d👧", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountInput::length(c.text), c.length) << c.text;
}

TEST(AccountInput, PasswordCharactersThatBreakAQuery) {
    // Each of &, space, ', %, " and + is rejected. #, =, ! and Chinese characters pass.
    for (const char* bad : {"abc&def", "abc def", "abc'def", "abc%def", "abc\"def", "abc+def"})
        EXPECT_TRUE(AccountInput::hasForbiddenCharacter(bad)) << bad;
    for (const char* good : {"abcdef", "a#b=c!", "密码123456"})
        EXPECT_FALSE(AccountInput::hasForbiddenCharacter(good)) << good;
}
