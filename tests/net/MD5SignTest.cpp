#include "net/TYSignUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string decode(const std::string& cipher) { return TYSignUtil::sharedMD5Sign().decodeCipher(cipher); }

// Keys n, ..., 2, 1, each written reversed as the cipher stores them: the key list is read
// backwards, so key i receives value character i and the decoded text shows them in order.
std::string keysInValueOrder(int count) {
    std::string keys;
    for (int key = count; key >= 1; --key) {
        std::string text = std::to_string(key);
        if (!keys.empty()) keys += "*";
        keys.append(text.rbegin(), text.rend());
    }
    return keys;
}

constexpr const char* skipSecond = "&*%~!@";

TEST(MD5SignTest, MalformedOrFullySkippedCiphersGiveEmptyKey) {
    for (const char* cipher : {"", "abc", "1^:^2", "1^:^2^:^3a^:^4b", "m86j10x^:^12^:^&*%~!@", "1*2^:^i31gk^:^&*%~!@"})
        EXPECT_EQ(decode(cipher), "") << cipher;
}

struct GroupCase {
    const char* groups;
    int keyCount;
    const char* expected;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << '"' << c.groups << "\" with " << c.keyCount << " keys"; }

class MD5SignGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(MD5SignGroupTest, DigitGroupsDecodeToPaddedOctalValues) {
    const auto& c = GetParam();
    EXPECT_EQ(decode(keysInValueOrder(c.keyCount) + "^:^" + c.groups + "^:^" + skipSecond), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MD5SignGroupTest,
    testing::Values(GroupCase{"12", 3, "010"},                   // 1*8+2, padded to key count + 1, first dropped
                    GroupCase{"9", 1, "9"},                      // 9 counts nine although it is no octal digit
                    GroupCase{"8x", 2, "64"},                    // other characters count 0
                    GroupCase{"", 2, "00"},                      // an empty group is 0
                    GroupCase{"12.5", 9, "000000105"},           // a group before the last fills nine places
                    GroupCase{"777", 1, "1"},                    // value characters beyond the keys are dropped
                    GroupCase{"10000000000", 10, "1073741824"},  // 8^10 is still exact
                    GroupCase{"20000000000", 10, "2147483647"},  // a term of 2^31 saturates
                    GroupCase{"99999999999", 10, "-766958448"},  // saturated term plus the rest wraps around
                    GroupCase{"99999999999.1", 10, "7669584481"}));

TEST(MD5SignTest, KeysAreReadBackwardsAndReversed) {
    // Pieces "01" and "5" give the key list 5, "10"; sorting by value puts 5 before 10.
    EXPECT_EQ(decode(std::string("01%5^:^7^:^") + skipSecond), "07");
    // Every separator splits, empty pieces are dropped.
    EXPECT_EQ(decode(std::string("3^^2()1^:^123^:^") + skipSecond), "083");
}

TEST(MD5SignTest, SecondHalfPairsDigitRunsWithTheCharacterAfterThem) {
    EXPECT_EQ(decode("m86j10x^:^1^:^21a3b45"), "ba");   // keys 12 -> a, 3 -> b; trailing 45 ignored
    EXPECT_EQ(decode("m86j10x^:^1^:^01x9y2z"), "zyx");  // keys 10, 9, 2 sort as 2, 9, 10
    EXPECT_EQ(decode("m86j10x^:^1^:^a"), "a");          // a character with no digits before has key ""
    EXPECT_EQ(decode("m86j10x^:^1^:^5p5q"), "q");       // a later equal key replaces the value
}

TEST(MD5SignTest, SecondHalfWinsOnEqualKeys) {
    // First half: "13" is 11, so keys 2 and 1 both get "1"; the second half replaces key 2.
    EXPECT_EQ(decode("1*2^:^13^:^2z"), "1z");
}

}  // namespace
