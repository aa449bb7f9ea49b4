/*
 * Checks how AppConfig reads settings from the standard UserDefaults store: purchase limits, the
 * reduced-mode switch, built-in texts and payment keys.
 */
#include "session/AppConfig.h"

#include "support/RequestTestFixture.h"

#include "kit/foundation/UserDefaults.h"

namespace {

using AppConfigTest = RequestTestFixture;

TEST_F(AppConfigTest, PurchaseLimitsFallBackWhenTheStoredValueReadsBelowOne) {
    struct Case {
        kit::Json stored;  // null: never stored
        int buyDefault;
        int buyMAX;
    };
    // Text is read by its leading digits, so " 7x" gives 7. A value below one, or below the int
    // range, falls back to 10 and 500, while a value above the int range saturates at 2147483647.
    const Case cases[] = {
        {nullptr, 10, 500}, {"0", 10, 500},  {"abc", 10, 500},         {"20", 20, 20},
        {" 7x", 7, 7},      {"-5", 10, 500}, {"-2147483649", 10, 500}, {"99999999999", 2147483647, 2147483647}};
    auto& defaults = kit::UserDefaults::standard();
    for (const auto& c : cases) {
        defaults.set("buyDefault", c.stored);
        defaults.set("buyMAX", c.stored);
        EXPECT_EQ(AppConfig::buyDefault(), c.buyDefault) << c.stored.dump();
        EXPECT_EQ(AppConfig::buyMAX(), c.buyMAX) << c.stored.dump();
    }
}

TEST_F(AppConfigTest, ReducedModeOnlyWhenMainEnableIsZero) {
    auto& defaults = kit::UserDefaults::standard();
    // With mainEnable unset, reduced mode is off; only the text "0" turns it on.
    EXPECT_FALSE(AppConfig::isReducedMode());
    defaults.set("mainEnable", "0");
    EXPECT_TRUE(AppConfig::isReducedMode());
    defaults.set("mainEnable", "1");
    EXPECT_FALSE(AppConfig::isReducedMode());
}

TEST_F(AppConfigTest, TextsHaveBuiltInsUntilConfiguredAndPaymentKeysAreDecoded) {
    EXPECT_EQ(AppConfig::freeTitle(), "不中不收");
    EXPECT_TRUE(AppConfig::rulesText().ends_with("\n\n4、本活动与苹果公司无关！"));
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("freeTitle", "包赔");
    EXPECT_EQ(AppConfig::freeTitle(), "包赔");
    EXPECT_EQ(AppConfig::paymentKey("AlipayPartnerID"), "");
    defaults.set("AlipayPartnerID", kCipher);
    // With nothing stored the key is empty, and a stored kCipher comes back as the fixture's kKey.
    EXPECT_EQ(AppConfig::paymentKey("AlipayPartnerID"), kKey);
}

}  // namespace
