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

}  // namespace
