/*
 * Tests for the cart store: each call to CartKeeper::handleAddShopCart with a product record
 * should leave one cart line per product in the "shopCartMArr" default, holding a text share
 * count. Each test opens a fresh store in its own temporary directory and counts "changeItemBadge"
 * posts. A product helper builds the record, and configure writes the "buyDefault" and "buyMAX"
 * defaults that set how many shares each add puts in.
 */
#include "app/CartKeeper.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

using kit::Json;

namespace {

class CartKeeperTest : public ::testing::Test {
protected:
    // The process id keeps concurrent test processes from sharing one store directory.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("cart-keeper-" + std::to_string(getpid()));
    int badgePosts = 0;
    // Each badge post bumps the counter, so tests can check how many times an add announced a
    // change.
    kit::Observation badge =
        kit::NotificationCenter::defaultCenter().observe("changeItemBadge", [this](const Json&) { ++badgePosts; });

    void SetUp() override {
        // Removing the directory before opening gives every test an empty store.
        std::filesystem::remove_all(directory);
        ASSERT_TRUE(kit::UserDefaults::standard().open(directory));
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Fields are text, as the server sends them; re_num is the number of shares still open.
    static Json product(const char* id, const char* remaining, const char* title = "商品") {
        return {{"p_id", id}, {"pn_id", "7"}, {"title", title}, {"re_num", remaining}};
    }
    static Json cart() { return kit::UserDefaults::standard().object("shopCartMArr"); }
    // Returns the share count of one cart line as text, so a missing or non-text value shows up as
    // a mismatch.
    static std::string shares(size_t line) { return kit::textOf(cart()[line], "shopNum"); }
    static void configure(Json buyDefault, Json buyMax) {
        kit::UserDefaults::standard().set("buyDefault", std::move(buyDefault));
        kit::UserDefaults::standard().set("buyMAX", std::move(buyMax));
    }
};

}  // namespace

TEST_F(CartKeeperTest, SharesPerAddTable) {
    struct Case {
        const char* name;
        Json buyDefault;
        Json buyMax;
        const char* remaining;
        std::vector<std::string> afterEachAdd;
    };
    // Each row lists the share count after every add of product 1. With default 10 and maximum
    // 500, adds give 10, 20, 30. With default 600, the first add gives 600, and the merge caps at
    // 500. With only 3 shares open, the count stops at 3.
    const Case cases[] = {
        {"limited by the open shares", "10", "500", "3", {"3", "3"}},
        {"default steps", "10", "500", "1000", {"10", "20", "30"}},
        {"a new line ignores the maximum, a merged one not", "600", "500", "1000", {"600", "500", "500"}},
        {"stored zero reads as the built-in default", "0", "0", "1000", {"10", "20"}},
        {"missing values read as the built-in values", nullptr, nullptr, "1000", {"10", "20"}},
        {"sold out", "10", "500", "0", {"0", "0"}},
        {"merged total capped by the maximum", "300", "500", "1000", {"300", "500"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty cart, so the first add always makes a new line.
        kit::UserDefaults::standard().remove("shopCartMArr");
        configure(c.buyDefault, c.buyMax);
        for (size_t add = 0; add < c.afterEachAdd.size(); ++add) {
            CartKeeper::handleAddShopCart(product("1", c.remaining));
            ASSERT_EQ(cart().size(), 1u) << c.name;
            EXPECT_EQ(shares(0), c.afterEachAdd[add]) << c.name << ", add " << add + 1;
            // The count must stay a JSON string after a merge, not turn into a number.
            EXPECT_TRUE(cart()[0]["shopNum"].is_string()) << c.name;
        }
    }
}

TEST_F(CartKeeperTest, ReachesTheMaximumAndStaysThere) {
    configure("10", "500");
    // Sixty adds of 10 would reach 600. The maximum of 500 holds it there.
    for (int add = 0; add < 60; ++add) CartKeeper::handleAddShopCart(product("1", "1000"));
    EXPECT_EQ(shares(0), "500");
}

TEST_F(CartKeeperTest, AddedAgainMovesToTheFrontWithTheNewRecordsFields) {
    configure("10", "500");
    CartKeeper::handleAddShopCart(product("1", "100", "旧标题"));
    CartKeeper::handleAddShopCart(product("2", "100"));
    CartKeeper::handleAddShopCart(product("1", "100", "新标题"));
    ASSERT_EQ(cart().size(), 2u);
    EXPECT_EQ(kit::textOf(cart()[0], "p_id"), "1");
    EXPECT_EQ(kit::textOf(cart()[0], "title"), "新标题");
    // 10 from the first add plus 10 from the re-add.
    EXPECT_EQ(shares(0), "20");
    EXPECT_EQ(kit::textOf(cart()[1], "p_id"), "2");
    // One badge post for each of the three adds, merged or not.
    EXPECT_EQ(badgePosts, 3);
}

TEST_F(CartKeeperTest, NumericIdsMatchTheirTextAndNullFieldsAreNotStored) {
    configure("10", "500");
    // A numeric id 5 must merge with the text id "5", and a null field must be dropped, not stored
    // as null.
    CartKeeper::handleAddShopCart({{"p_id", 5}, {"re_num", 100}, {"img", nullptr}});
    CartKeeper::handleAddShopCart({{"p_id", "5"}, {"re_num", "100"}, {"img", nullptr}});
    ASSERT_EQ(cart().size(), 1u);
    EXPECT_EQ(shares(0), "20");
    EXPECT_FALSE(cart()[0].contains("img"));
}

TEST_F(CartKeeperTest, SurvivesAReopenOfTheStore) {
    configure("10", "500");
    CartKeeper::handleAddShopCart(product("1", "100"));
    // Reopening reloads from disk, so the line must have been written out, not only held in
    // memory.
    ASSERT_TRUE(kit::UserDefaults::standard().open(directory));
    EXPECT_EQ(shares(0), "10");
}

TEST_F(CartKeeperTest, IgnoresAnEventWithoutARecord) {
    // A null record writes nothing; the cart key stays absent and no badge is posted.
    CartKeeper::handleAddShopCart(nullptr);
    EXPECT_TRUE(cart().is_null());
    EXPECT_EQ(badgePosts, 0);
}
