#include "ui/AccountInput.h"

#include <gtest/gtest.h>

TEST(AccountInput, PhoneNumberTest) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"13800000001", true},   {"19912345678", true},   {"12800000001", false},
        {"1380000000", false},   {"138000000012", false}, {"+8613800000001", false},
        {"1380000000a", false},  {"23800000001", false},  {"", false},
        {"1３800000001", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountInput::isValidPhoneNumber(c.text), c.valid) << c.text;
}

TEST(AccountInput, OneCharacterIsRemovedPerEditPastTheLimit) {
    struct Case {
        const char* text;
        size_t limit;
        const char* after;
    };
    const Case cases[] = {
        {"13800000001", AccountInput::mobileLimit, "13800000001"},
        {"138000000012", AccountInput::mobileLimit, "13800000001"},
        {"13800000001234", AccountInput::mobileLimit, "1380000000123"},
        {"123456789012345", AccountInput::passwordLimit, "123456789012345"},
        {"1234567890123456", AccountInput::passwordLimit, "123456789012345"},
        {"123456", AccountInput::codeLimit, "123456"},
        {"1234567", AccountInput::codeLimit, "123456"},
        {"密码密码密码密码密码密码密码密码", AccountInput::passwordLimit, "密码密码密码密码密码密码密码密"},
        // A character is what a person counts: a letter with its accent, an emoji with its parts,
        // counted as one and removed whole.
        {"12345678901234e\u0301", AccountInput::passwordLimit, "12345678901234e\u0301"},
        {"123456789012345e\u0301", AccountInput::passwordLimit, "123456789012345"},
        {"12345678901234👍🏽", AccountInput::passwordLimit, "12345678901234👍🏽"},
        {"123456789012345👨\u200d👩\u200d👧", AccountInput::passwordLimit, "123456789012345"},
        {"12345🇨🇳", AccountInput::codeLimit, "12345🇨🇳"},
        {"123456🇨🇳", AccountInput::codeLimit, "123456"},
        {"", AccountInput::codeLimit, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountInput::limitedAfterEdit(c.text, c.limit), c.after) << c.text;
}

TEST(AccountInput, PasswordCharactersThatBreakAQuery) {
    for (const char* bad : {"abc&def", "abc def", "abc'def", "abc%def", "abc\"def", "abc+def"})
        EXPECT_TRUE(AccountInput::hasForbiddenCharacter(bad)) << bad;
    for (const char* good : {"abcdef", "a#b=c!", "密码123456"})
        EXPECT_FALSE(AccountInput::hasForbiddenCharacter(good)) << good;
}
