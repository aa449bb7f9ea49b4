/*
 * Checks HomeSections, which takes a home-screen answer through apply and then reports, for each
 * grid section, its item count, item and header sizes, and the records behind them. The helpers
 * build answers whose four lists have chosen lengths, so each case can pin how an empty or a
 * filled list changes the layout. The second argument of apply switches on a reduced mode that
 * filters titles and empties the NoWinNoCharge list. A rejected answer leaves the lists from the
 * last accepted one in place.
 */
#include "catalogue/HomeSections.h"

#include <gtest/gtest.h>

namespace {

using kit::Json;

// Each record gets its index as a string p_id, so records(3) holds p_id "0", "1" and "2". The
// productAt lookups are checked against these.
Json records(int count, const char* title = "商品") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"p_id", std::to_string(i)}, {"title", title}});
    return list;
}

Json answer(int banners, int news, int free, int hot) {
    return {{"succeed", "1"},
            {"banner", records(banners)},
            {"news", records(news)},
            {"bizhong", records(free)},
            {"recommend", records(hot)}};
}

TEST(HomeSections, SectionSizesFollowWhatTheAnswerHolds) {
    struct Case {
        const char* name;
        Json answer;
        double width;
        std::size_t items[3];
        double headers[3];
    };
    // Section 0 holds one strip item when news is non-empty. At width 375 its header is 146 for
    // the banner plus 40 for the strip: both give 186, no banner gives 50, no news gives 146, and
    // neither gives 10. Sections 1 and 2 count their own list and get a 40 header only when that
    // list is non-empty. The banner part scales with width: at 414 it is 146 * 414 / 375 = 161.18,
    // plus 40.
    const Case cases[] = {
        {"full", answer(3, 3, 2, 4), 375, {1, 2, 4}, {186, 40, 40}},
        {"no banner", answer(0, 3, 2, 4), 375, {1, 2, 4}, {50, 40, 40}},
        {"no announcement", answer(3, 0, 2, 4), 375, {0, 2, 4}, {146, 40, 40}},
        {"neither", answer(0, 0, 0, 4), 375, {0, 0, 4}, {10, 0, 40}},
        {"nothing", answer(0, 0, 0, 0), 375, {0, 0, 0}, {10, 0, 0}},
        // 136 * 320 / 375 = 116.05 shrinks the header by 116 whole points.
        {"no banner, narrow", answer(0, 2, 0, 1), 320, {1, 0, 1}, {146.0 * 320 / 375 + 40 - 116, 0, 40}},
        {"full, wide", answer(1, 1, 1, 1), 414, {1, 1, 1}, {146.0 * 414 / 375 + 40, 40, 40}},
    };
    for (const Case& c : cases) {
        HomeSections sections;
        ASSERT_TRUE(sections.apply(c.answer, false)) << c.name;
        for (int section = 0; section < HomeSections::Count; ++section) {
            EXPECT_EQ(sections.itemCount(section), c.items[section]) << c.name << " " << section;
            // The header width must equal the width passed in, in every case, including sections
            // whose height is 0.
            EXPECT_DOUBLE_EQ(sections.headerSize(section, c.width).height, c.headers[section])
                << c.name << " " << section;
            EXPECT_DOUBLE_EQ(sections.headerSize(section, c.width).width, c.width);
        }
    }
}

// At width 375 a section 2 item is 187 wide, a whole number just under half the width.
TEST(HomeSections, ItemSizes) {
    HomeSections sections;
    EXPECT_DOUBLE_EQ(sections.itemSize(0, 375).height, 161);
    EXPECT_DOUBLE_EQ(sections.itemSize(1, 320).width, 320);
    EXPECT_DOUBLE_EQ(sections.itemSize(1, 320).height, 80);
    EXPECT_DOUBLE_EQ(sections.itemSize(2, 375).width, 187);
    EXPECT_DOUBLE_EQ(sections.itemSize(2, 750).height, 518);
}

// Filtering is case-sensitive: in news "Ipad" goes and "iPad" stays. Banners keep "iPhone 专场"
// while the hot list drops "iPhone". A second apply with reduced mode off brings every list back,
// so filtering acts on each answer rather than on what was kept.
TEST(HomeSections, ReducedModeFiltersAndEmptiesTheNoWinNoChargeList) {
    const Json reply = {
        {"succeed", 1},
        {"banner", Json::array({{{"title", "Apple 官方"}}, {{"title", "iPhone 专场"}}, {{"title", "周末"}}})},
        {"news", Json::array({{{"title", "Ipad"}}, {{"title", "iPad"}}})},
        {"bizhong", records(3)},
        {"recommend", Json::array({{{"title", "苹果"}}, {{"title", "华为"}}, {{"title", "iPhone"}}})},
    };
    HomeSections sections;
    ASSERT_TRUE(sections.apply(reply, true));
    EXPECT_EQ(sections.bannerlist().size(), 2u) << "banners drop only 苹果 and Apple";
    ASSERT_EQ(sections.publishList().size(), 1u);
    EXPECT_EQ(sections.publishList()[0]["title"], "iPad");
    EXPECT_TRUE(sections.freeCommodityArr().empty());
    ASSERT_EQ(sections.commodityArr().size(), 1u);
    EXPECT_EQ(sections.commodityArr()[0]["title"], "华为");

    ASSERT_TRUE(sections.apply(reply, false));
    EXPECT_EQ(sections.bannerlist().size(), 3u);
    EXPECT_EQ(sections.freeCommodityArr().size(), 3u);
    EXPECT_EQ(sections.commodityArr().size(), 3u);
}

// A reply that is not an object, or whose succeed is 0 as a string or a number, makes apply return
// false and keeps the hot list from the first answer. An object without succeed is accepted, and
// each missing key reads as an empty list.
TEST(HomeSections, UnusableAnswersKeepTheListsShown) {
    HomeSections sections;
    ASSERT_TRUE(sections.apply(answer(1, 1, 1, 1), false));
    const Json unusable[] = {
        {{"succeed", "0"}, {"banner", Json::array()}}, {{"succeed", 0}}, Json::array(), Json("校验失败"), Json(),
    };
    for (const Json& reply : unusable) {
        EXPECT_FALSE(sections.apply(reply, false)) << reply.dump();
        EXPECT_EQ(sections.itemCount(HomeSections::Hot), 1u) << reply.dump();
    }
    // A good answer without some keys gives empty lists for them.
    ASSERT_TRUE(sections.apply({{"recommend", records(2)}}, false));
    EXPECT_TRUE(sections.bannerlist().empty());
    EXPECT_EQ(sections.commodityArr().size(), 2u);
    EXPECT_FALSE(sections.isEmpty());
    ASSERT_TRUE(sections.apply(Json::object(), false));
    EXPECT_TRUE(sections.isEmpty());
}

// An index out of range gives null instead of throwing. Announcements gives null even at index 0,
// though the answer holds one news record.
TEST(HomeSections, ProductAtGuardsItsIndex) {
    HomeSections sections;
    sections.apply(answer(0, 1, 2, 3), false);
    EXPECT_EQ(sections.productAt(HomeSections::Hot, 2)["p_id"], "2");
    EXPECT_EQ(sections.productAt(HomeSections::NoWinNoCharge, 1)["p_id"], "1");
    EXPECT_TRUE(sections.productAt(HomeSections::NoWinNoCharge, 2).is_null());
    EXPECT_TRUE(sections.productAt(HomeSections::Announcements, 0).is_null());
}

}  // namespace
