/*
 * Runs MainViewController against a routed PRODUCT_INDEX.php. It covers the request's device query
 * and sign, waiting for a stored cipher, the placeholder picture, grid header sizes, section
 * titles, reduced mode, countdown reloads, tiles and the add-to-cart flight. open creates and
 * pushes the screen and then drains pending work, so the first home answer has arrived before a
 * test checks anything. Tests with several cases reset between them by popping to the root and,
 * where needed, clearing recorded requests or removing the stored cipher. Grid sections follow
 * HomeSections: the announcements strip, then the free list, then the hot list.
 */
#include "support/CatalogueScreenTest.h"

#include "catalogue/CommodityCell.h"
#include "catalogue/CommodityHeaderCell.h"
#include "catalogue/MainPublishCell.h"
#include "catalogue/MainViewController.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/RefreshHeader.h"
#include "net/DeviceQuery.h"

namespace {

using kit::Json;

class MainScreenTest : public CatalogueScreenTest {
protected:
    // Answers every home request with `answer` until the test routes another one.
    void answerWith(const Json& answer) { transport->routeJson("PRODUCT_INDEX.php", answer); }

    // With withCipher false nothing is stored, so the screen opens with whatever
    // EncryptionAlgorithm the test left, which the placeholder test removes first.
    void open(bool withCipher = true) {
        if (withCipher) storeCipher();
        screen = MainViewController::create();
        push(screen, 0);
        drain();
    }

    std::size_t homeRequests() const { return transport->requestsTo("PRODUCT_INDEX.php").size(); }

    static Json answer(Json banner, Json news, Json free, Json hot) {
        return {{"succeed", "1"}, {"banner", banner}, {"news", news}, {"bizhong", free}, {"recommend", hot}};
    }

    // A good answer in all but its size: hot products beyond what the client takes in.
    static Json overSizeLimit() {
        Json hot = products(1, "h");
        // A single title of kDefaultAnswerLimit characters already pushes the whole body past that
        // limit once the surrounding JSON is added.
        hot[0]["title"] = std::string(kit::HttpRequest::kDefaultAnswerLimit, 'x');
        return answer(Json::array(), Json::array(), Json::array(), hot);
    }

    std::shared_ptr<MainViewController> screen;
};

// Query keys are checked in order. The sign covers a different order: udid, device_type, idfa,
// then routermac, joined together.
TEST_F(MainScreenTest, HomeRequestCarriesItsQueryInOrderAndItsSign) {
    answerWith(answer(Json::array(), Json::array(), Json::array(), products(1, "h")));
    open();
    const auto requests = transport->requestsTo("PRODUCT_INDEX.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path(), "/api/ios/sdk/PRODUCT_INDEX.php");
    const std::vector<std::string> expected{"udid",      "idfa",        "device_type", "yueyu",
                                            "phonecard", "carriername", "vpn",         "routername",
                                            "routermac", "networktype", "osversion"};
    EXPECT_EQ(queryKeys(requests[0]), expected);
    DeviceQuery device;
    EXPECT_EQ(requests[0].header("sign"),
              signOf(device["udid"] + device["device_type"] + device["idfa"] + device["routermac"]));
}

// Without a cipher the screen sends nothing and shows jiazaizhong. Storing a cipher and posting
// refreshMainPulishCell sends exactly one request. Only an answer with hot products hides the
// placeholder. A refusal, a non-JSON body, empty lists or an oversize answer each swap in
// zanwujilu, stop the refresh spinner and send nothing to DEBUG.php.
TEST_F(MainScreenTest, PlaceholderWaitsForACipherThenShowsWhetherAnythingCame) {
    struct Case {
        const char* name;
        Json reply;
        bool hidden;
    };
    const Case cases[] = {
        {"all lists empty", answer(Json::array(), Json::array(), Json::array(), Json::array()), false},
        {"refused", Json{{"succeed", "0"}, {"msg", "校验失败"}}, false},
        {"not json", Json("oops"), false},
        {"hot products", answer(Json::array(), Json::array(), Json::array(), products(2, "h")), true},
        {"over the size limit", overSizeLimit(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport->clearRequests();
        answerWith(c.reply);
        // Removing the key on each pass makes every case start without a cipher, whatever the
        // previous case stored.
        kit::UserDefaults::standard().remove("EncryptionAlgorithm");
        open(false);
        EXPECT_EQ(homeRequests(), 0u) << "no request before a cipher";
        EXPECT_EQ(screen->nullImageView()->imageName(), "jiazaizhong");
        EXPECT_FALSE(screen->nullImageView()->isHidden());

        storeCipher();
        kit::NotificationCenter::defaultCenter().post("refreshMainPulishCell", "again");
        drain();
        EXPECT_EQ(homeRequests(), 1u);
        EXPECT_EQ(screen->nullImageView()->isHidden(), c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(screen->nullImageView()->imageName(), "zanwujilu");
        }
        EXPECT_FALSE(screen->myCollectionView()->refreshHeader()->isRefreshing());
        EXPECT_TRUE(transport->requestsTo("DEBUG.php").empty());
        stack(0)->popToRootViewController(false);
    }
}

// homeRequests counts one, so the pull made without a cipher reached no server. The load set off
// by the notice fills the hot list and stops the spinner.
TEST_F(MainScreenTest, ACipherArrivingWhileAPullWithoutItIsOutStillLoadsTheLists) {
    answerWith(answer(Json::array(), Json::array(), Json::array(), products(2, "h")));
    open(false);
    // The pull goes out without a cipher; the cipher and its notice come before that failure.
    screen->myCollectionView()->refreshHeader()->beginRefreshing();
    storeCipher();
    kit::NotificationCenter::defaultCenter().post("refreshMainPulishCell", "again");
    drain();
    EXPECT_EQ(homeRequests(), 1u);
    EXPECT_EQ(screen->sections().commodityArr().size(), 2u);
    EXPECT_FALSE(screen->myCollectionView()->refreshHeader()->isRefreshing());
}

// The section 0 header matches HomeSections at width 375: 186 with banner and strip, 50 without a
// banner, 146 without announcements. When announcements are missing, the strip and the more button
// go too.
TEST_F(MainScreenTest, GridHeadersFollowWhatTheAnswerHolds) {
    struct Case {
        const char* name;
        Json reply;
        double sectionZeroHeader;
        bool stripShown;
    };
    const Json banners = Json::array({{{"title", "周末"}, {"banner_img", "http://img.test/b"}, {"type", "app"}}});
    const Json news = Json::array({draw("a", -60, "小王")});
    const Case cases[] = {
        {"full", answer(banners, news, products(1, "f"), products(2, "h")), 186, true},
        {"no banner", answer(Json::array(), news, products(1, "f"), products(2, "h")), 50, true},
        {"no announcement", answer(banners, Json::array(), products(1, "f"), products(2, "h")), 146, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.reply);
        open();
        const auto& grid = screen->myCollectionView();
        auto header = grid->frameOf(kit::LayoutAttributes::Kind::Header, {0, 0});
        ASSERT_TRUE(header);
        EXPECT_DOUBLE_EQ(header->height, c.sectionZeroHeader);
        EXPECT_EQ(grid->numberOfItems(0), c.stripShown ? 1 : 0);
        EXPECT_EQ(screen->moreView()->isHidden(), !c.stripShown);
        EXPECT_DOUBLE_EQ(grid->frameOf(kit::LayoutAttributes::Kind::Header, {1, 0})->height, 40);
        stack(0)->popToRootViewController(false);
    }
}

// A null freeTitle falls back to the built-in title, and a stored one replaces it. The hot title
// is fixed, and both headers appear in section order.
TEST_F(MainScreenTest, ProductSectionHeadersShowTheirOwnTitles) {
    struct Case {
        kit::Json storedFreeTitle;
        std::string freeTitle;
    };
    for (const Case& c : {Case{nullptr, "不中不收"}, Case{"包赔专区", "包赔专区"}}) {
        kit::UserDefaults::standard().set("freeTitle", c.storedFreeTitle);
        answerWith(answer(Json::array(), Json::array(), products(1, "f"), products(2, "h")));
        open();
        std::vector<std::string> titles;
        for (const auto& header : kit::test::findAllOf<CommodityHeaderCell>(screen->myCollectionView()))
            titles.push_back(header->titleLabel()->text());
        EXPECT_EQ(titles, (std::vector<std::string>{c.freeTitle, "今日热门"}));
        stack(0)->popToRootViewController(false);
    }
}

// mainEnable "0" turns on reduced mode. Of the five hot titles only "iPad Air" and "小米手环" stay,
// and the free section has no items though three came. The shown title gets its suffix, and no
// "(null)" text appears anywhere.
TEST_F(MainScreenTest, ReducedModeDropsWordsSuffixesTitlesAndEmptiesTheFreeList) {
    kit::UserDefaults::standard().set("mainEnable", "0");
    const Json hot = Json::array({product("1", "iPad Air"), product("2", "Ipad mini"), product("3", "iPhone 7"),
                                  product("4", "苹果耳机"), product("5", "小米手环")});
    answerWith(answer(Json::array(), Json::array(), products(3, "f"), hot));
    open();
    const auto& sections = screen->sections();
    ASSERT_EQ(sections.commodityArr().size(), 2u);
    EXPECT_EQ(sections.commodityArr()[0]["title"], "iPad Air");
    EXPECT_EQ(sections.commodityArr()[1]["title"], "小米手环");
    EXPECT_EQ(screen->myCollectionView()->numberOfItems(1), 0);
    EXPECT_TRUE(kit::test::findText(screen->view(), "iPad Air(本活动与苹果公司无关)"));
    EXPECT_FALSE(kit::test::findTextContaining(screen->view(), "(null)"));
}

// When the countdown ends with an empty winner, the screen asks for the lists again, making two
// requests. With a name it shows the winner text instead and sends no request. In both cases the
// spinner ends up stopped.
TEST_F(MainScreenTest, CountdownEndReloadsTheListsOnlyWithoutAWinnerName) {
    struct Case {
        const char* winner;
        std::size_t requestsAfterEnd;
        const char* shown;
    };
    const Case cases[] = {
        {"", 2, nullptr},
        {"小王", 1, "恭喜 小王 获得"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        transport->clearRequests();
        answerWith(answer(Json::array(), Json::array({draw("a", 5, c.winner)}), Json::array(), products(1, "h")));
        open();
        ASSERT_EQ(homeRequests(), 1u);
        auto cell = kit::test::findFirstOf<MainPublishCell>(screen->view());
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->winnerLabel(0)->isCounting());
        advance(5.1);
        EXPECT_EQ(homeRequests(), c.requestsAfterEnd);
        EXPECT_FALSE(screen->myCollectionView()->refreshHeader()->isRefreshing());
        if (c.shown) {
            EXPECT_EQ(cell->winnerLabel(0)->text(), c.shown);
        }
        stack(0)->popToRootViewController(false);
        advance(1);
    }
}

// The winner label greys the text around the name: indices 0 and 7 read grey, while index 3,
// inside the name, reads back as the red passed in. An empty name leaves two spaces. Tile and
// hot-product pictures show commodityLoad while their URL is set.
TEST_F(MainScreenTest, TileShowsTheWinnerGreyAroundTheNameAndPicturesWaitOnPlaceholders) {
    answerWith(answer(Json::array(), Json::array({draw("a", -10, "小王"), draw("b", -10, "")}), Json::array(),
                      products(1, "h")));
    open();
    auto cell = kit::test::findFirstOf<MainPublishCell>(screen->view());
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->lineView1()->isHidden());
    EXPECT_TRUE(cell->bgView2()->isHidden());
    const auto& named = cell->winnerLabel(0)->attributedText();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->text(), "恭喜 小王 获得");
    const kit::Color red = kit::Color::rgb(255, 0, 0);
    EXPECT_EQ(named->colorAt(0, red), kit::Color::rgb(170, 170, 170));
    EXPECT_EQ(named->colorAt(3, red), red);
    EXPECT_EQ(named->colorAt(7, red), kit::Color::rgb(170, 170, 170));
    EXPECT_EQ(cell->winnerLabel(1)->text(), "恭喜  获得");
    EXPECT_EQ(cell->commodityImage(0)->imageName(), "commodityLoad");
    auto hot = kit::test::findFirstOf<CommodityCell>(screen->view());
    ASSERT_TRUE(hot);
    EXPECT_EQ(hot->commodityImage()->imageName(), "commodityLoad");
    EXPECT_EQ(hot->commodityImage()->imageURL(), "http://img.test/h0");
}

// Tapping buy shows the toast at once, but addShopCartDispose is posted only after advance(1.0).
// The posted record is h0, the product tapped, even though a reload replaced the hot list with x0
// in the meantime. Two more seconds remove the flying picture and the toast, so the subview count
// returns to where it started.
TEST_F(MainScreenTest, CartGetsTheProductTappedEvenWhenAReloadChangesTheListDuringTheFlight) {
    answerWith(answer(Json::array(), Json::array(), Json::array(), products(2, "h")));
    open();
    std::vector<Json> posted;
    auto observation = kit::NotificationCenter::defaultCenter().observe(
        "addShopCartDispose", [&](const Json& record) { posted.push_back(record); });
    const std::size_t viewsBefore = screen->view()->subviews().size();

    // Section 2 is the hot list, so item {2, 0} is its first product.
    auto cell = std::dynamic_pointer_cast<CommodityCell>(screen->myCollectionView()->cellForItem({2, 0}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::test::tap(cell->buyButton()));
    EXPECT_TRUE(kit::test::findText(screen->view(), "添加成功"));

    answerWith(answer(Json::array(), Json::array(), Json::array(), products(1, "x")));
    screen->headerRereshing();
    drain();
    ASSERT_EQ(screen->sections().commodityArr()[0]["p_id"], "x0");
    EXPECT_TRUE(posted.empty()) << "the product enters the cart when the flight ends";

    advance(1.0);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["p_id"], "h0");
    advance(2.0);
    EXPECT_EQ(screen->view()->subviews().size(), viewsBefore) << "the flying picture and the toast are gone";
}

}  // namespace

namespace {

// Tapping "更多" selects tab 1, and the strip's #morePublish control selects tab 2. The strip title
// is a picture, so namelessControls must stay empty. Tapping "说明" opens a dialog holding the
// reminder text, and the confirm answer closes it.
TEST_F(MainScreenTest, HeaderControlsJumpToTheirTabsAndExplainTheFreeList) {
    answerWith(answer(Json::array(), Json::array({draw("a", -10, "小王")}), products(1, "f"), products(1, "h")));
    open();
    ASSERT_TRUE(kit::test::tapText(screen->view(), "更多"));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    tabs->setSelectedIndex(0);
    advance(1);
    EXPECT_EQ(namelessControls(), std::vector<std::string>{}) << "the announcements strip's title is a picture";
    ASSERT_EQ(console("tap #morePublish")["ok"], true);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    tabs->setSelectedIndex(0);
    advance(1);

    ASSERT_TRUE(kit::test::tapText(screen->view(), "说明"));
    EXPECT_NE(dialogMessage().find("友情提示：夺宝币不可兑换现金，请理性参与！"), std::string::npos);
    answerDialog("确定");
    EXPECT_TRUE(openDialogs().empty());
}

}  // namespace
