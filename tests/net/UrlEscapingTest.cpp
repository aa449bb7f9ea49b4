/*
 * Tests two escapers. escapeQueryValue percent-encodes every byte outside the unreserved set,
 * taking UTF-8 byte by byte. escapeAddress keeps URL delimiters and well-formed %XX escapes and
 * encodes only the rest.
 */
#include "net/UrlEscaping.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEscapingTest, QueryValuesEscapeEverythingButUnreservedCharacters) {
    struct Case {
        const char* value;
        const char* escaped;
    };
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a&b=c", "a%26b%3Dc"},  // cannot split the query
        {"1+1#x", "1%2B1%23x"},  // "+" is not read as a space, "#" does not end the address
        {"50% off", "50%25%20off"},
        {"中", "%E4%B8%AD"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeQueryValue(c.value), c.escaped) << c.value;
}

TEST(UrlEscapingTest, AddressesKeepTheirStructureAndExistingEscapes) {
    struct Case {
        const char* address;
        const char* escaped;
    };
    const Case cases[] = {
        {"http://h:1/api/x.php?a=1&b=2#f", "http://h:1/api/x.php?a=1&b=2#f"},
        {"http://h/x.php?t=a b", "http://h/x.php?t=a%20b"},
        {"http://h/x.php?t=%E4%B8%AD&u=%2B", "http://h/x.php?t=%E4%B8%AD&u=%2B"},  // escaped once only
        {"http://h/x.php?t=中\"<>", "http://h/x.php?t=%E4%B8%AD%22%3C%3E"},
        {"http://h/x.php?p=100%", "http://h/x.php?p=100%25"},  // a stray "%" is escaped
        {"http://h/x.php?p=%zz", "http://h/x.php?p=%25zz"},
    };
    // A % counts as an existing escape only when two hex digits follow; a trailing % or %zz has
    // its % turned into %25.
    for (const auto& c : cases) EXPECT_EQ(escapeAddress(c.address), c.escaped) << c.address;
}

}  // namespace
