/*
 * Tests AutomationConsole, which takes lines through receive, answers each with one JSON line
 * through its output callback and calls its quit callback on quit. The fixture parses every answer
 * and runs on a manual clock. Tests advance the clock, even by zero, before reading answers, and a
 * wait holds the lines behind it until its time has passed.
 */
#include "kit/automation/AutomationConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"

namespace {

// A console whose answers are collected, on the manual clock.
struct ConsoleFixture : ::testing::Test {
    // Each answer line parsed as JSON, so a line that is not valid JSON fails the test at once.
    std::vector<kit::Json> answers;
    int quits = 0;
    std::shared_ptr<kit::AutomationConsole> console;

    void SetUp() override {
        // The manual clock starts at 1,000,000 seconds; TearDown returns to the real clock so
        // other tests are unaffected.
        kit::Clock::useManual(1'000'000);
        console = std::make_shared<kit::AutomationConsole>(
            [this](const std::string& line) { answers.push_back(kit::Json::parse(line)); }, [this] { ++quits; });
    }
    void TearDown() override { kit::Clock::useReal(); }
};

TEST_F(ConsoleFixture, AnswersAMalformedLineWithAnErrorAndCarriesOn) {
    console->receive("dance");
    console->receive("wait x");
    // "wait 0" is valid and answers ok, showing that the console goes on after the two errors.
    console->receive("wait 0");
    kit::Clock::advance(0);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[0]["error"], "unknown command: dance");
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], true);
}

TEST_F(ConsoleFixture, AnyBadLineGetsAValidAnswerAndNothingButQuitEndsTheSession) {
    const std::string cases[] = {
        "dance\xe5\x90",                        // cut inside a character, as an overlong line is
        "\xff\xfe",                             // not text at all
        std::string(3 << 20, 'x'),              // three megabytes
        "tap " + std::string(3 << 20, '\xe5'),  // an argument past the longest line
        std::string("tap \0", 5),
    };
    // Every bad line, however long or whatever its bytes, must get an error answer that is itself
    // valid JSON text.
    for (const std::string& line : cases) console->receive(line);
    console->receive("wait 0");
    kit::Clock::advance(0);
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << i;
        EXPECT_TRUE(answers[i]["error"].is_string()) << i;
    }
    EXPECT_EQ(answers.back()["ok"], true) << "the console carries on";
    EXPECT_EQ(quits, 0);
}

TEST_F(ConsoleFixture, WaitHoldsTheLinesBehindItUntilItsTimeHasPassed) {
    // The bogus line is queued behind the wait. At 1.9 seconds neither is answered; at 2.1 both
    // are, in order.
    console->receive("wait 2");
    console->receive("bogus");
    kit::Clock::advance(1.9);
    EXPECT_TRUE(answers.empty()) << "nothing is answered out of order";
    kit::Clock::advance(0.2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
}

TEST_F(ConsoleFixture, QuitAnswersThenQuitsOnceAndIgnoresWhatFollows) {
    // The quit queued behind "wait 1" answers once the wait ends. The "wait 0" after it and the
    // second quit get no answer, so there are two answers and one quit.
    console->receive("wait 1");
    console->receive("quit");
    console->receive("wait 0");
    kit::Clock::advance(1);
    console->receive("quit");
    kit::Clock::advance(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(quits, 1);
}

}  // namespace
