/*
 * Exercises Cart, the shopping cart stored as a JSON array under shopCartMArr in the standard
 * UserDefaults store. Lines run newest first, and share counts are stored as text. An add reaches
 * the cart through the addShopCartDispose notification. Each change posts changeItemBadge once and
 * calls Cart's own observers once. Share counts are kept at one or more and within the configured
 * and open limits. Each test starts from an emptied store directory.
 */
#include "session/Cart.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

using kit::Json;

namespace {

class CartTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps separate test runs from sharing one store.
    std::filesystem::path directory = std::filesystem::temp_directory_path() / ("cart-" + std::to_string(getpid()));
    int badgePosts = 0;
    // Counts every changeItemBadge post for as long as this Observation object lives.
    kit::Observation badge =
        kit::NotificationCenter::defaultCenter().observe("changeItemBadge", [this](const Json&) { ++badgePosts; });

    // Removing the folder before opening gives each test an empty store, so no cart is carried
    // over from an earlier test.
    void SetUp() override {
        std::filesystem::remove_all(directory);
        ASSERT_TRUE(kit::UserDefaults::standard().open(directory));
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // re_num is the number of open shares, given as text in the way the server sends it.
    static Json product(const char* id, const char* remaining, const char* title = "商品") {
        return {{"p_id", id}, {"pn_id", "7"}, {"title", title}, {"re_num", remaining}};
    }
    static Json cart() { return kit::UserDefaults::standard().object("shopCartMArr"); }
    // Reads a line's count through textOf, so it returns text whether the count is stored as a
    // number or as text.
    static std::string shares(size_t line) { return kit::textOf(cart()[line], "shopNum"); }
    static void configure(Json buyDefault, Json buyMax) {
        kit::UserDefaults::standard().set("buyDefault", std::move(buyDefault));
        kit::UserDefaults::standard().set("buyMAX", std::move(buyMax));
    }
};

}  // namespace

TEST_F(CartTest, SharesPerAddTable) {
    struct Case {
        const char* name;
        Json buyDefault;
        Json buyMax;
        const char* remaining;
        std::vector<std::string> afterEachAdd;
    };
    // A new line takes the default share count, capped only by the open shares, so 600 passes a
    // maximum of 500. Each later add adds the default and caps the total by both the maximum and
    // the open shares: 300 + 300 becomes 500. Limits of zero, negative or out of range read as 10
    // and 500. A default of 2147483648 saturates and is then capped at 2147483647.
    const Case cases[] = {
        {"limited by the open shares", "10", "500", "3", {"3", "3"}},
        {"default steps", "10", "500", "1000", {"10", "20", "30"}},
        {"a new line ignores the maximum, a merged one not", "600", "500", "1000", {"600", "500", "500"}},
        {"stored zero reads as the built-in default", "0", "0", "1000", {"10", "20"}},
        {"missing values read as the built-in values", nullptr, nullptr, "1000", {"10", "20"}},
        {"sold out still counts one share, never none", "10", "500", "0", {"1", "1"}},
        {"open shares below zero count one share", "10", "500", "-5", {"1", "1"}},
        {"merged total capped by the maximum", "300", "500", "1000", {"300", "500"}},
        {"negative values read as the built-in values", "-5", "-1", "1000", {"10", "20"}},
        {"values beyond the int range read as the built-in values",
         "-2147483649",
         "-99999999999",
         "1000",
         {"10", "20"}},
        {"a huge default is capped by the open shares",
         "2147483648",
         "2147483647",
         "2147483647",
         {"2147483647", "2147483647"}},
    };
    for (const auto& c : cases) {
        // Empties the cart before each case, so the first add always creates a new line.
        kit::UserDefaults::standard().remove("shopCartMArr");
        configure(c.buyDefault, c.buyMax);
        for (size_t add = 0; add < c.afterEachAdd.size(); ++add) {
            Cart::shared().add(product("1", c.remaining));
            ASSERT_EQ(cart().size(), 1u) << c.name;
            EXPECT_EQ(shares(0), c.afterEachAdd[add]) << c.name << ", add " << add + 1;
            EXPECT_TRUE(cart()[0]["shopNum"].is_string()) << c.name;
        }
    }
}

// Fifty adds of 10 reach 500, and the remaining ten adds leave it unchanged.
TEST_F(CartTest, ReachesTheMaximumAndStaysThere) {
    configure("10", "500");
    for (int add = 0; add < 60; ++add) Cart::shared().add(product("1", "1000"));
    EXPECT_EQ(shares(0), "500");
}

// The second add of product 1 moves its line ahead of product 2, takes the new title and adds its
// 10 shares to the earlier 10.
TEST_F(CartTest, AddedAgainMovesToTheFrontWithTheNewRecordsFields) {
    configure("10", "500");
    Cart::shared().add(product("1", "100", "旧标题"));
    Cart::shared().add(product("2", "100"));
    Cart::shared().add(product("1", "100", "新标题"));
    ASSERT_EQ(cart().size(), 2u);
    EXPECT_EQ(kit::textOf(cart()[0], "p_id"), "1");
    EXPECT_EQ(kit::textOf(cart()[0], "title"), "新标题");
    EXPECT_EQ(shares(0), "20");
    EXPECT_EQ(kit::textOf(cart()[1], "p_id"), "2");
    // One badge post for each of the three adds.
    EXPECT_EQ(badgePosts, 3);
}

// The numeric id 5 and the text "5" name the same line, so the second add merges into the first.
TEST_F(CartTest, NumericIdsMatchTheirTextAndNullFieldsAreNotStored) {
    configure("10", "500");
    Cart::shared().add({{"p_id", 5}, {"re_num", 100}, {"img", nullptr}});
    Cart::shared().add({{"p_id", "5"}, {"re_num", "100"}, {"img", nullptr}});
    ASSERT_EQ(cart().size(), 1u);
    EXPECT_EQ(shares(0), "20");
    EXPECT_FALSE(cart()[0].contains("img"));
}

// Reopening reads the store file again, so the line must already have been written when add
// returned.
TEST_F(CartTest, SurvivesAReopenOfTheStore) {
    configure("10", "500");
    Cart::shared().add(product("1", "100"));
    ASSERT_TRUE(kit::UserDefaults::standard().open(directory));
    EXPECT_EQ(shares(0), "10");
}

TEST_F(CartTest, IgnoresAnEventWithoutARecord) {
    Cart::shared().add(nullptr);
    EXPECT_TRUE(cart().is_null());
    EXPECT_EQ(badgePosts, 0);
}

// The record is posted exactly as given, null field included, and the cart's listener on that name
// takes records from any poster.
TEST_F(CartTest, AddingIsSeenUnderTheSystemsNameWithTheRecordAsGiven) {
    std::vector<Json> seen;
    auto watch = kit::NotificationCenter::defaultCenter().observe("addShopCartDispose",
                                                                  [&](const Json& record) { seen.push_back(record); });
    const Json record = {{"p_id", "1"}, {"re_num", "100"}, {"img", nullptr}};
    Cart::shared().add(record);
    EXPECT_EQ(seen, std::vector<Json>{record});
    EXPECT_EQ(Cart::shared().count(), 1u);

    kit::NotificationCenter::defaultCenter().post("addShopCartDispose", product("2", "100"));
    EXPECT_EQ(Cart::shared().count(), 2u) << "a record posted by anyone reaches the cart";
}

TEST_F(CartTest, EveryChangeTellsTheObserversOnceUntilTheObservationEnds) {
    configure("10", "500");
    int told = 0;
    auto observation = Cart::shared().observe([&] { ++told; });
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> sharesAfter;
    };
    // Lines run newest first: after both adds the order is product 2 then product 1, so index 1
    // sets product 1 to 7, and removing index 0 drops product 2.
    const Step steps[] = {
        {"add", [] { Cart::shared().add(product("1", "100")); }, {"10"}},
        {"add another", [] { Cart::shared().add(product("2", "100")); }, {"10", "10"}},
        {"set shares", [] { Cart::shared().setShares(1, "7"); }, {"10", "7"}},
        {"remove", [] { Cart::shared().remove(0); }, {"7"}},
        {"clear", [] { Cart::shared().clear(); }, {}},
    };
    for (const auto& step : steps) {
        const int before = told;
        step.change();
        EXPECT_EQ(told, before + 1) << step.name;
        std::vector<std::string> shares;
        for (const Json& line : Cart::shared().lines()) shares.push_back(kit::textOf(line, "shopNum"));
        EXPECT_EQ(shares, step.sharesAfter) << step.name;
    }
    EXPECT_TRUE(Cart::shared().isEmpty());

    // Resetting the Observation ends the subscription, so the next add leaves told at 5.
    observation.reset();
    Cart::shared().add(product("1", "100"));
    EXPECT_EQ(told, 5) << "an ended observation hears nothing";
}

TEST_F(CartTest, EditsOutsideTheCartChangeNothingAndTellNobody) {
    configure("10", "500");
    Cart::shared().add(product("1", "100"));
    const Json before = cart();
    const int posts = badgePosts;
    // Neither line index 1 nor line index 5 exists while the cart has a single line.
    Cart::shared().setShares(1, "3");
    Cart::shared().remove(5);
    EXPECT_EQ(cart(), before);
    EXPECT_EQ(badgePosts, posts);
}

TEST_F(CartTest, TotalIsTheSumOfTheShareCountsAsStored) {
    kit::UserDefaults::standard().set(
        "shopCartMArr",
        Json::array({{{"p_id", "1"}, {"shopNum", "12"}}, {{"p_id", "2"}, {"shopNum", 3}}, {{"p_id", "3"}}}));
    EXPECT_EQ(Cart::shared().count(), 3u);
    EXPECT_EQ(Cart::shared().totalShares(), 15);
}

TEST_F(CartTest, StoredCountsBelowOneReadAsOneAndSumsSaturate) {
    kit::UserDefaults::standard().set("shopCartMArr", Json::array({{{"p_id", "1"}, {"shopNum", "-5"}},
                                                                   {{"p_id", "2"}, {"shopNum", "2147483647"}},
                                                                   {{"p_id", "3"}, {"shopNum", "99999999999"}}}));
    // "-5" reads as 1. Then 1 + 2147483647 + 99999999999 saturates at the int maximum rather than
    // wrapping.
    EXPECT_EQ(Cart::shared().lines()[0]["shopNum"], "1");
    EXPECT_EQ(Cart::shared().totalShares(), 2147483647);

    configure("10", "500");
    // Product 3's stored count is far above 500, and the merge caps it at the maximum; the line
    // also moves to the front.
    Cart::shared().add(product("3", "1000"));
    EXPECT_EQ(shares(0), "500") << "a huge stored count merges without overflow";
    Cart::shared().setShares(1, "-3");
    EXPECT_EQ(shares(1), "1");
}

// The loaded lines must equal what was stored field for field, including the numeric p_id, pn_id
// and re_num on the second line.
TEST_F(CartTest, ACartStoredByAnEarlierRunLoadsAndKeepsItsFormatThroughAnEdit) {
    // Written as an earlier run left it: newest line first, every field as received, shares as text.
    const std::string stored =
        R"({"shopCartMArr":[)"
        R"({"p_id":"9","pn_id":"90","title":"手机","img":"http://img/9.png","re_num":"40","shopNum":"10"},)"
        R"({"p_id":4,"pn_id":40,"re_num":100,"shopNum":"2"}]})";
    {
        std::ofstream file(directory / "defaults.json");
        file << stored;
    }
    ASSERT_TRUE(kit::UserDefaults::standard().open(directory));
    const Json lines = Cart::shared().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines, Json::parse(stored)["shopCartMArr"]);

    // Editing one line rewrites the whole array, and every other field keeps its stored type.
    Cart::shared().setShares(1, "3");
    std::ifstream file(directory / "defaults.json");
    const Json written = Json::parse(file);
    Json expected = Json::parse(stored)["shopCartMArr"];
    expected[1]["shopNum"] = "3";
    EXPECT_EQ(written["shopCartMArr"], expected) << "same key, same fields, shares still text";
}

TEST_F(CartTest, StoredEntriesThatAreNoProductsAreNeitherShownNorEdited) {
    // What is stored, and how many products it holds.
    const std::pair<Json, size_t> stored[] = {
        {{{"p_id", "1"}}, 0},  // an object, not a list
        {"[]", 0},             // a text
        {Json::array({1, nullptr, {{"p_id", "1"}, {"shopNum", "2"}}, "x"}), 1},
    };
    for (const auto& [value, products] : stored) {
        kit::UserDefaults::standard().set("shopCartMArr", value);
        EXPECT_EQ(Cart::shared().count(), products) << value.dump();
        Cart::shared().setShares(0, "5");
        // The add must still succeed over each of these entries and put product 7 at the front.
        Cart::shared().add(product("7", "100"));
        EXPECT_EQ(Cart::shared().count(), products + 1) << value.dump();
        EXPECT_EQ(kit::textOf(Cart::shared().lines()[0], "p_id"), "7") << value.dump();
    }
}

TEST_F(CartTest, APaidOrderTakesOutWhatItBoughtAndNothingElse) {
    // Lines as "p_id:shares", newest first.
    const auto linesOf = [](std::vector<std::string> specs) {
        Json lines = Json::array();
        for (const std::string& spec : specs) {
            const auto colon = spec.find(':');
            lines.push_back({{"p_id", spec.substr(0, colon)}, {"pn_id", "7"}, {"shopNum", spec.substr(colon + 1)}});
        }
        return lines;
    };
    const auto specsOf = [](const Json& lines) {
        std::vector<std::string> specs;
        for (const Json& line : lines) specs.push_back(kit::textOf(line, "p_id") + ":" + kit::textOf(line, "shopNum"));
        return specs;
    };
    struct Case {
        const char* name;
        std::vector<std::string> ordered;  // the lines the order was made of
        std::vector<std::string> cartNow;  // the cart when its result comes
        std::vector<std::string> left;
    };
    // Each bought count is taken from the matching cart lines in cart order. A line is cut by what
    // it holds and keeps any difference, so 25 - 10 leaves 15. A line holding no more than the
    // rest is dropped, so 4 of 10 goes. With 6 and 6 for 10 bought, the first line goes and the
    // second keeps 2. An ordered count of 0 reads as 1.
    const Case cases[] = {
        {"the cart was the order", {"108:10", "104:5"}, {"108:10", "104:5"}, {}},
        {"a line added later stays", {"108:10"}, {"104:10", "108:10"}, {"104:10"}},
        {"a line that grew keeps the difference", {"108:10"}, {"108:25"}, {"108:15"}},
        {"a line lowered since goes", {"108:10"}, {"108:4", "104:10"}, {"104:10"}},
        {"a line removed since stays removed", {"108:10", "104:10"}, {"104:10"}, {}},
        {"nothing of the order is left", {"108:10"}, {"104:3", "105:2"}, {"104:3", "105:2"}},
        {"an empty cart stays empty", {"108:10"}, {}, {}},
        {"an order of nothing takes nothing", {}, {"104:3"}, {"104:3"}},
        {"one product on two lines is taken in order", {"108:10"}, {"108:6", "104:1", "108:6"}, {"104:1", "108:2"}},
        {"a count stored below one reads as one", {"108:0"}, {"108:3"}, {"108:2"}},
    };
    for (const auto& c : cases) {
        // boughtBy reduces the ordered lines to product ids and counts before withoutBought
        // subtracts them from the current cart.
        const Json bought = Cart::boughtBy(linesOf(c.ordered));
        EXPECT_EQ(specsOf(Cart::withoutBought(linesOf(c.cartNow), bought)), c.left) << c.name;

        // The same through the stored cart, which tells its observers once.
        kit::UserDefaults::standard().set("shopCartMArr", linesOf(c.cartNow));
        const int posts = badgePosts;
        Cart::shared().takeOut(bought);
        EXPECT_EQ(specsOf(cart()), c.left) << c.name;
        // takeOut posts the badge once even when it removes nothing.
        EXPECT_EQ(badgePosts, posts + 1) << c.name;
    }

    // A kept line keeps its other fields; what an order bought is its products and shares alone.
    const Json line = {{"p_id", 108}, {"pn_id", "7"}, {"title", "炸锅"}, {"re_num", "15"}, {"shopNum", "12"}};
    // boughtBy turns the numeric id 108 into the text "108", keeps only p_id and shopNum, and
    // skips the entry "x".
    EXPECT_EQ(Cart::boughtBy(Json::array({line, "x"})), Json::parse(R"([{"p_id":"108","shopNum":"12"}])"));
    Json kept = line;
    kept["shopNum"] = "2";
    // The numeric id 108 in the cart matches the bought text "108", and 12 - 10 leaves 2 with
    // every other field kept.
    EXPECT_EQ(Cart::withoutBought(Json::array({line}), Json::parse(R"([{"p_id":"108","shopNum":"10"}])")),
              Json::array({kept}));

    // What an order bought is read from the store: entries that cannot be read take nothing.
    for (const Json& unreadable :
         {Json(), Json("108"), Json::array({1, nullptr}), Json::parse(R"([{"p_id":"108","shopNum":"-4"}])"),
          Json::parse(R"([{"p_id":"108","shopNum":"x"}])")})
        EXPECT_EQ(Cart::withoutBought(Json::array({line}), unreadable), Json::array({line})) << unreadable.dump();
}
