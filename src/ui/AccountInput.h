#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The input rules of the account screens (sign-in, registration, password reset) and of the
// delivery address: the mobile-number test, the field limits and the password characters that
// would break a request's query.
class AccountInput {
public:
    static constexpr size_t mobileLimit = 11;
    static constexpr size_t passwordLimit = 15;
    static constexpr size_t codeLimit = 6;
    static constexpr size_t minimumPasswordLength = 6;

    // "^(1[3-9])\d{9}$": eleven ASCII digits, "1" first, "3" to "9" second.
    static bool isValidPhoneNumber(std::string_view text);

    // The field's text after one edit: past `limit` characters its last character is removed,
    // one per edit, so typing stops at the limit. A character is what a person counts as one (an
    // accented letter, an emoji), removed whole.
    static std::string limitedAfterEdit(std::string_view text, size_t limit);

    // True when the text holds "&", a space, "'", "%", a double quote or "+": the characters a
    // password, a delivery name or a street address may not hold.
    static bool hasForbiddenCharacter(std::string_view text);

    // Characters of a UTF-8 text, as a person counts them.
    static size_t characterCount(std::string_view text);
};
