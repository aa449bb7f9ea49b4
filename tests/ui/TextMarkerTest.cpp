#include "ui/TextMarker.h"

#include <gtest/gtest.h>

namespace {

const kit::Color kMark = kit::Color::rgb(217, 24, 37);

struct Marked {
    size_t start;
    size_t length;
};

// The single coloured run of a marked text, in characters; none when nothing is coloured.
std::optional<Marked> markOf(const kit::AttributedText& text) {
    if (text.runs().empty()) return std::nullopt;
    EXPECT_EQ(text.runs().size(), 1u);
    const auto& run = text.runs().front();
    EXPECT_EQ(run.color, kMark);
    return Marked{run.start, run.length};
}

struct Case {
    const char* name;
    kit::AttributedText (*mark)();
    std::optional<Marked> expected;
};

class TextMarkerTest : public testing::TestWithParam<Case> {};

TEST_P(TextMarkerTest, coloursOnlyTheIntendedCharacters) {
    const auto marked = markOf(GetParam().mark());
    ASSERT_EQ(marked.has_value(), GetParam().expected.has_value());
    if (!marked) return;
    EXPECT_EQ(marked->start, GetParam().expected->start);
    EXPECT_EQ(marked->length, GetParam().expected->length);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, TextMarkerTest,
    testing::Values(
        // Ranges count characters, not bytes: the Chinese prefix is 3 characters of 9 bytes.
        Case{"firstAfterChinese", [] { return TextMarker::colorFirst("参与 12次 幸运号码", "12", kMark); },
             Marked{3, 2}},
        // Only the first occurrence: the nickname that also appears inside the IP text.
        Case{"firstOccurrenceOnly", [] { return TextMarker::colorFirst("lee10.0.0.1lee", "lee", kMark); },
             Marked{0, 3}},
        Case{"absentPart", [] { return TextMarker::colorFirst("10000001  10000002  ", "10000009", kMark); },
             std::nullopt},
        Case{"emptyPart", [] { return TextMarker::colorFirst("10000001  ", "", kMark); }, std::nullopt},
        Case{"fromColonToEnd", [] { return TextMarker::colorFrom("获奖账户：小明", "：", kMark); }, Marked{4, 3}},
        Case{"fromAbsentMarker", [] { return TextMarker::colorFrom("获奖账户", "：", kMark); }, std::nullopt},
        Case{"betweenBrackets", [] { return TextMarker::colorBetween("参与了[12]次 2015-01-01", "[", "]", kMark); },
             Marked{4, 2}},
        Case{"emptyBrackets", [] { return TextMarker::colorBetween("参与了[]次", "[", "]", kMark); }, std::nullopt},
        // A closing bracket before the opening one (a hostile time text) must not make a negative range.
        Case{"closeBeforeOpen", [] { return TextMarker::colorBetween("参与了]x[次", "[", "]", kMark); }, std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TextMarkerTextTest, keepsTheWholeTextUnchanged) {
    EXPECT_EQ(TextMarker::colorFirst("%@%d 12", "12", kMark).text(), "%@%d 12");
}

}  // namespace
