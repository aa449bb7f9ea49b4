#include "kit/ui/Graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Graphemes, ACharacterIsWhatAPersonCountsAsOne) {
    struct Case {
        std::string text;
        std::vector<std::string> characters;
    };
    const Case cases[] = {
        {"", {}},
        {"138", {"1", "3", "8"}},
        {"密码", {"密", "码"}},
        {"e\u0301a", {"e\u0301", "a"}},                  // combining acute accent
        {"a\u0308\u0301", {"a\u0308\u0301"}},            // two marks on one letter
        {"👍🏽!", {"👍🏽", "!"}},                // skin-tone modifier
        {"👨\u200d👩\u200d👧x", {"👨\u200d👩\u200d👧", "x"}},  // joined family
        {"🇨🇳🇺🇸", {"🇨🇳", "🇺🇸"}},                          // flags pair their regional letters
        {"\r\n1", {"\r\n", "1"}},
        {"1\xE4\xB8", {"1", "\xE4\xB8"}},  // not UTF-8: cut at each lead byte
        {"\x80\x80", {"\x80\x80"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> split;
        for (auto part : kit::graphemes::split(c.text)) split.emplace_back(part);
        EXPECT_EQ(split, c.characters) << c.text;
        EXPECT_EQ(kit::graphemes::count(c.text), c.characters.size()) << c.text;
        const std::string kept =
            c.characters.empty() ? "" : c.text.substr(0, c.text.size() - c.characters.back().size());
        EXPECT_EQ(kit::graphemes::dropLast(c.text), kept) << c.text;
    }
}

// The delete key reads only the end of a text; what it takes must be what splitting the whole
// text gives, even where a character reaches far back or pairs from the start of a run.
TEST(Graphemes, TheLastCharacterOfALongTextIsFoundFromItsEnd) {
    const auto times = [](const std::string& part, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += part;
        return text;
    };
    const std::string family = "👨\u200d👩\u200d👧\u200d👦";
    const std::string longFamily = "👨🏽" + times("\u200d👩🏽", 12);
    const std::string cases[] = {
        times("e\u0301", 5000),
        times("a", 3000) + "e" + times("\u0301", 300),  // one letter with more marks than a window
        times("🇨🇳", 1000),
        "x" + times("🇨🇳", 1000) + "a",
        times("🇨🇳", 1000) + "e\u0301",
        "x" + times("🇨🇳", 1000) + "\xF0\x9F\x87\xA8",  // an odd run: the last letter stands alone
        "x\xF0\x9F\x87\xA8" + times("🇨🇳", 1000),       // an odd run: the pairs shift by one
        times("한", 500) + "\u1112\u1161\u11AB",       // a syllable of jamo
        times("x", 100) + family,
        times("x", 100) + longFamily,
        times("1", 100) + "\r\n",
        times("1", 100) + "\xE4\xB8",  // not UTF-8
        times("\x80", 200),
        "",
    };
    for (const std::string& text : cases) {
        const auto parts = kit::graphemes::split(text);
        const size_t expected = parts.empty() ? 0 : text.size() - parts.back().size();
        EXPECT_EQ(kit::graphemes::lastStart(text), expected) << text.substr(text.size() > 40 ? text.size() - 40 : 0);
    }
}

}  // namespace
