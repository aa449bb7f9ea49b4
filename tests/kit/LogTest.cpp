/*
 * Tests kit::outsideValue, which turns outside text into a single log line. Control characters are
 * escaped, broken UTF-8 becomes replacement characters, and text over maxBytes is cut between
 * characters and followed by its whole byte length. The second test checks that opening a huge
 * outside URL logs one short, valid line.
 */
#include "kit/foundation/Log.h"
#include "kit/foundation/Utf8Bytes.h"
#include "kit/ui/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OutsideValue, ShowsOneLineOfValidTextCutBetweenCharactersWithTheWholeLength) {
    struct Case {
        const char* name;
        std::string value;
        size_t maxBytes;
        std::string shown;
    };
    const std::string chinese = "中文中文中文";  // 18 bytes
    // With 8 bytes, the 18-byte Chinese text keeps two characters (6 bytes), since a third would
    // reach 9. "abcdef\n" under 7 keeps "abcdef", because the two-byte escape would pass 7. The
    // length shown is always the original byte count.
    const Case cases[] = {
        {"short text as it is", "http://shop.test/x.php?a=1", 160, "http://shop.test/x.php?a=1"},
        {"exactly the limit", std::string(8, 'a'), 8, std::string(8, 'a')},
        {"one byte over", std::string(9, 'a'), 8, "aaaaaaaa… (9 bytes)"},
        {"cut before a character that does not fit", chinese, 8, "中文… (18 bytes)"},
        {"line breaks and controls stay on the line", "a\nb\r\tc\x01\x7F", 160, "a\\nb\\r\\tc\\x01\\x7F"},
        {"an escape that does not fit is left out whole", "abcdef\n", 7, "abcdef… (7 bytes)"},
        {"broken UTF-8 becomes replacement characters", "ok\xFF\xC3 \xED\xA0\x80", 160,
         "ok\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD"},
        {"empty", "", 160, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::outsideValue(c.value, c.maxBytes), c.shown) << c.name;
    }
}

TEST(OutsideValue, AnAnswerOfMegabytesLeavesAShortLine) {
    std::vector<std::string> lines;
    kit::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // A banner whose address is three megabytes of text, half of it Chinese, with broken bytes.
    std::string url = "http://shop.test/";
    while (url.size() < 3'000'000) url += "商品\xFFx";
    // openOutsideURL is expected to log exactly one line, starting with "open outside: ".
    kit::Application::shared().openOutsideURL(url);
    kit::setLogSink({});

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("open outside: http://shop.test/商品\uFFFDx")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("… (" + std::to_string(url.size()) + " bytes)")) << lines[0];
    // The line must stay under twice kOutsideValueBytes, which leaves room for the prefix and the
    // length suffix but not for the 3-million-byte URL.
    EXPECT_LT(lines[0].size(), 2 * kit::kOutsideValueBytes);
    EXPECT_TRUE(kit::isValidUtf8(lines[0]));
}

}  // namespace
