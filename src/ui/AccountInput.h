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

    // The field's text after one edit: past `limit` (a length()) its last character is removed,
    // one per edit, so typing stops at the limit. What is removed is a character as a person
    // counts one (an accented letter, an emoji), whole. It reads no further into the text than
    // the limit and the last character, so each key costs the same however long the text is.
    static std::string_view limitedAfterEdit(std::string_view text, size_t limit);

    // True when the text holds "&", a space, "'", "%", a double quote or "+": the characters a
    // password, a delivery name or a street address may not hold.
    static bool hasForbiddenCharacter(std::string_view text);

    // The length the limits and the minimum are counted in, as the server counts it: UTF-16
    // units, so an emoji beyond the basic plane counts 2 and a flag 4.
    static size_t length(std::string_view text);
};
