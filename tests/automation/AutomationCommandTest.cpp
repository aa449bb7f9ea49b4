/*
 * Tests AutomationCommand::parse, which turns one console line into a Kind with its text, numbers,
 * index or count, or fails with a non-empty reason. The tables fix how spaces are split, which
 * numbers are in range, where the line length limit lies and how error texts read.
 */
#include "kit/automation/AutomationCommand.h"

#include <gtest/gtest.h>

using kit::AutomationCommand;
using Kind = AutomationCommand::Kind;

namespace {

// The expected parse of one line. Numeric fields default to zero, and in the initialisers below
// they follow in the order dx, dy, seconds, index, count.
struct GoodLine {
    const char* line;
    Kind kind;
    std::string text;
    double dx = 0, dy = 0, seconds = 0;
    int index = 0;
    int count = 0;
};

TEST(AutomationCommand, ReadsEveryCommandWithItsArguments) {
    // Only the first space after the verb separates. Text arguments keep any further spaces, even
    // a lone one, while numbers allow extra spaces. A leading # selects the identifier kinds, and
    // a trailing \r is dropped.
    const GoodLine cases[] = {
        {"dump", Kind::Dump, ""},
        {"tap 全部商品", Kind::Tap, "全部商品"},
        {"tap  two  spaces kept ", Kind::Tap, " two  spaces kept "},
        {"tap #42", Kind::TapId, "42"},
        {"find 去结算", Kind::Find, "去结算"},
        {"find #backButton", Kind::FindId, "backButton"},
        {"type 13800138000", Kind::Type, "13800138000"},
        {"type  ", Kind::Type, " "},
        {"erase 1", Kind::Erase, "", 0, 0, 0, 0, 1},
        {"erase  12 ", Kind::Erase, "", 0, 0, 0, 0, 12},
        {"scroll 0 -120.5", Kind::Scroll, "", 0, -120.5},
        {"scroll  3   4", Kind::Scroll, "", 3, 4},
        {"pull", Kind::Pull, ""},
        {"wait 0.25", Kind::Wait, "", 0, 0, 0.25},
        {"wait 600", Kind::Wait, "", 0, 0, 600},
        {"snapshot /tmp/a b.png", Kind::Snapshot, "/tmp/a b.png"},
        {"tab 3", Kind::Tab, "", 0, 0, 0, 3},
        {"back", Kind::Back, ""},
        {"return", Kind::Return, ""},
        {"open com.example.app://safepay/?x=1", Kind::Open, "com.example.app://safepay/?x=1"},
        {"foreground", Kind::Foreground, ""},
        {"background\r", Kind::Background, ""},
        {"quit", Kind::Quit, ""},
    };
    // Every field is checked on every line, so an argument a kind does not use must stay zero or
    // empty.
    for (const GoodLine& c : cases) {
        std::string error;
        auto command = AutomationCommand::parse(c.line, error);
        ASSERT_TRUE(command) << c.line << ": " << error;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_EQ(command->dx, c.dx) << c.line;
        EXPECT_EQ(command->dy, c.dy) << c.line;
        EXPECT_EQ(command->seconds, c.seconds) << c.line;
        EXPECT_EQ(command->index, c.index) << c.line;
        EXPECT_EQ(command->count, c.count) << c.line;
    }
}

TEST(AutomationCommand, DragReadsWhereTheFingerStartsAndHowFarItMoves) {
    std::string error;
    auto command = AutomationCommand::parse("drag 187.5 560  0 -72", error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->kind, Kind::Drag);
    EXPECT_EQ(command->x, 187.5);
    EXPECT_EQ(command->y, 560);
    EXPECT_EQ(command->dx, 0);
    EXPECT_EQ(command->dy, -72);
}

TEST(AutomationCommand, RejectsMalformedLinesWithAReason) {
    // Verbs are case-sensitive, and verbs without arguments take nothing after them. Text verbs
    // need non-empty text, and a bare # counts as empty. Numbers must be finite, with no suffix. A
    // wait lies between 0 and 600 seconds, an erase needs a count of at least 1, and a tab needs a
    // whole non-negative index that fits an int.
    const char* cases[] = {
        "",
        "   ",
        "Dump",
        "dance",
        "dump now",
        "quit please",
        "tap",
        "tap ",
        "tap #",
        "find",
        "find #",
        "type",
        "snapshot",
        "snapshot  ",
        "open",
        "scroll",
        "scroll 1",
        "scroll 1 2 3",
        "scroll x 2",
        "scroll 1 nan",
        "scroll 1 inf",
        "scroll 1 2px",
        "drag",
        "drag 1 2 3",
        "drag 1 2 3 4 5",
        "drag 1 2 3 down",
        "drag 1 nan 3 4",
        "wait",
        "wait -1",
        "wait 601",
        "wait 1e308",
        "wait soon",
        "tab",
        "tab -1",
        "tab 1.5",
        "tab two",
        "tab 99999999999",
        "erase",
        "erase 0",
        "erase -2",
        "erase 2 3",
        "erase all",
    };
    for (const char* line : cases) {
        std::string error;
        EXPECT_FALSE(AutomationCommand::parse(line, error)) << '"' << line << '"';
        EXPECT_FALSE(error.empty()) << '"' << line << '"';
    }
}

TEST(AutomationCommand, RefusesALineTooLongToBeACommandWhateverItStartsWith) {
    // "type " is 5 bytes, so this line is exactly kMaxLineBytes long, the longest accepted. One
    // byte more is refused whatever verb the line starts with.
    const std::string longest = "type " + std::string(AutomationCommand::kMaxLineBytes - 5, 'x');
    std::string error;
    EXPECT_TRUE(AutomationCommand::parse(longest, error)) << error;
    EXPECT_FALSE(AutomationCommand::parse(longest + "x", error));
    EXPECT_EQ(error, "line longer than 65536 bytes");
}

TEST(AutomationCommand, AnUnknownCommandIsRepeatedShortInItsError) {
    std::string error;
    // The unknown verb is cut to its first 40 bytes plus "...", so a 5000-byte word still yields a
    // short error.
    EXPECT_FALSE(AutomationCommand::parse(std::string(5000, 'z') + " 1", error));
    EXPECT_EQ(error, "unknown command: " + std::string(40, 'z') + "...");
}

}  // namespace
