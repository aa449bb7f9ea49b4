/*
 * Checks that parseAmount takes only plain decimal digits, up to and including
 * sandbox::kMaxAmount, and gives nothing for signs, spaces, fractions, exponents, hex, empty text
 * or larger values.
 */
#include "sandbox/Amount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(AmountTest, ReadsWholeNumbersUpToTheBoundAndRefusesEverythingElse) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> amount;
    };
    const Case cases[] = {
        {"0", 0},
        {"30", 30},
        {"1000000000", sandbox::kMaxAmount},
        {"1000000001", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sandbox::parseAmount(c.text), c.amount) << '"' << c.text << '"';
}

}  // namespace
