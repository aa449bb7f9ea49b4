/*
 * Checks the title filter used in reduced mode. Words match only in their exact case, and banners
 * drop a narrower set of words than products. The keep functions return new arrays in the input's
 * order.
 */
#include "catalogue/ReducedModeFilter.h"

#include <gtest/gtest.h>

namespace {

using kit::Json;

TEST(ReducedModeFilter, WordsAreMatchedCaseSensitively) {
    struct Case {
        const char* title;
        bool productDropped;
        bool bannerDropped;
    };
    // "Ipad mini 4" is dropped from products while "iPad Air 2" and "IPAD" are kept, so the match
    // is case-sensitive; only the Apple/苹果 titles are dropped from banners.
    const Case cases[] = {
        {"Apple Watch 运动款", true, true}, {"正品苹果耳机", true, true},
        {"Ipad mini 4", true, false},       {"iPhone 7 Plus", true, false},
        {"iPad Air 2", false, false},       {"IPAD 保护套", false, false},
        {"apple 味饮料", false, false},     {"IPHONE 数据线", false, false},
        {"小米手环", false, false},         {"", false, false},
    };
    for (const Case& c : cases) {
        const Json record = {{"title", c.title}};
        EXPECT_EQ(ReducedModeFilter::isProductDropped(record), c.productDropped) << c.title;
        EXPECT_EQ(ReducedModeFilter::isBannerDropped(record), c.bannerDropped) << c.title;
    }
    // A record without a title is kept.
    EXPECT_FALSE(ReducedModeFilter::isProductDropped(Json::object()));
}

TEST(ReducedModeFilter, ListsKeepTheirOrderAndBecomeNewArrays) {
    const Json list = Json::array(
        {{{"title", "A"}}, {{"title", "iPhone"}}, {{"title", "B"}}, {{"title", "Apple"}}, {{"title", "C"}}});
    const Json products = ReducedModeFilter::keepProducts(list);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0]["title"], "A");
    EXPECT_EQ(products[1]["title"], "B");
    EXPECT_EQ(products[2]["title"], "C");
    EXPECT_EQ(ReducedModeFilter::keepBanners(list).size(), 4u);
    // Input that is not an array yields an empty array rather than failing.
    EXPECT_EQ(ReducedModeFilter::keepProducts(Json("oops")), Json::array());
}

}  // namespace
