/*
 * Tests the all-products screen against a fake transport. SetUp routes PRODUCT_ALL.php to pages
 * sized by pageSizes. Each test opens the screen, then drives pulls, category taps, a reload
 * notification or held responses, and checks both the requests sent and the screen's state.
 * pagesAsked reduces the recorded requests to "category/page" strings in send order, and
 * controlsIdle checks that neither refresh control is still spinning. A test that reroutes the
 * endpoint or changes pageSizes does so before the step that triggers the request it affects.
 */
#include "support/CatalogueScreenTest.h"

#include "catalogue/AllCommodityViewController.h"
#include "catalogue/ShopTypeCell.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "net/DeviceQuery.h"

namespace {

using kit::Json;

class AllCommodityScreenTest : public CatalogueScreenTest {
protected:
    void SetUp() override {
        CatalogueScreenTest::SetUp();
        storeCipher();
        // Page N of a category carries pageSizes[N-1] products (none beyond the list).
        transport->route("PRODUCT_ALL.php", [this](const kit::HttpRequest& request) {
            // Pages count from 1, so page N reads pageSizes[N-1], and any page past the list is
            // empty: with {3, 2}, pages 1, 2 and 3 carry 3, 2 and 0 products.
            const int page = std::stoi(queryValue(request, "PIN"));
            const std::string category = queryValue(request, "pt_id");
            const int count = page <= static_cast<int>(pageSizes.size()) ? pageSizes[page - 1] : 0;
            // Product ids are category, "p", page, "-", index, so the first product is "p1-0" for
            // all products and "7p1-0" for category 7. There are always two categories, the second
            // with pt_id 7.
            Json body = {
                {"pro", products(count, category + "p" + std::to_string(page) + "-")},
                {"type", Json::array({{{"name", "全部"}, {"pt_id", ""}}, {{"name", "手机"}, {"pt_id", "7"}}})}};
            return kit::HttpResponse{200, "application/json", body.dump(), "", {}};
        });
    }

    // Advancing one tick lets the first page's answer arrive before the test looks at the screen.
    void open() {
        screen = AllCommodityViewController::create();
        push(screen, 1);
        advance(1);
    }

    // The all-products category has an empty pt_id, so its first page reads "/1".
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        for (const auto& request : transport->requestsTo("PRODUCT_ALL.php"))
            pages.push_back(queryValue(request, "pt_id") + "/" + queryValue(request, "PIN"));
        return pages;
    }

    bool controlsIdle() const {
        const auto& grid = screen->myCollectionView();
        return !grid->refreshHeader()->isRefreshing() && !grid->loadMoreFooter()->isRefreshing();
    }

    // The route lambda reads this member on each request, so a push_back during a test changes the
    // pages served after it.
    std::vector<int> pageSizes{3, 2};
    std::shared_ptr<AllCommodityViewController> screen;
};

TEST_F(AllCommodityScreenTest, CellsShowBlanksForMissingOrStructuredValues) {
    transport->route("PRODUCT_ALL.php", [](const kit::HttpRequest&) {
        // Numbers only exponent form can write, structures and missing keys have no text.
        const std::string body =
            R"({"pro":[{"p_id":"1","title":{},"num":[],"re_num":1e308,"buy_num":1e-300,"img":[1]},)"
            R"({"p_id":"2","num":"100","re_num":-1.5e300}],"type":[{"name":{},"pt_id":""}]})";
        return kit::HttpResponse{200, "application/json", body, "", {}};
    });
    open();
    ASSERT_FALSE(kit::test::findKind(screen->view(), "AllCommodityCell").empty());
    // The record mixes objects, arrays, missing keys and numbers only exponent form can write. No
    // text from any of them may appear on screen, although the cells are still built.
    EXPECT_EQ(rawTextsShown(), std::vector<std::string>{});
}

TEST_F(AllCommodityScreenTest, FirstRequestAsksForAllProductsWithItsQueryAndSign) {
    open();
    const auto requests = transport->requestsTo("PRODUCT_ALL.php");
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<std::string> expected{"pt_id",       "udid",        "idfa", "device_type", "yueyu",
                                            "phonecard",   "carriername", "vpn",  "routername",  "routermac",
                                            "networktype", "osversion",   "u_id", "PIN"};
    EXPECT_EQ(queryKeys(requests[0]), expected);
    EXPECT_EQ(queryValue(requests[0], "u_id"), "");
    DeviceQuery device;
    // The sign header is expected to equal signOf over "1" followed by this device's idfa and
    // routermac.
    EXPECT_EQ(requests[0].header("sign"), signOf("1" + device["idfa"] + device["routermac"]));
    EXPECT_EQ(screen->commodityArr().size(), 3u);
    ASSERT_EQ(screen->shopTypeArr().size(), 2u);
    EXPECT_TRUE(kit::test::findText(screen->view(), "手机"));
    EXPECT_TRUE(screen->nullImageView()->isHidden());
}

// Trace: pages 1 and 2 give 3 + 2 = 5 products. Page 3 is empty, so page stays 2 and the next pull
// asks for page 3 again. Once pageSizes gains a 1, that retry adds one product, giving 6.
TEST_F(AllCommodityScreenTest, PagesForwardAndAnEmptyLaterPageAsksForItAgain) {
    open();
    kit::test::pullUp(screen->myCollectionView());
    advance(1);
    EXPECT_EQ(screen->commodityArr().size(), 5u);
    EXPECT_EQ(screen->page(), 2);
    kit::test::pullUp(screen->myCollectionView());
    advance(1);
    EXPECT_EQ(screen->page(), 2) << "page 3 was empty";
    EXPECT_EQ(screen->commodityArr().size(), 5u);
    pageSizes.push_back(1);
    kit::test::pullUp(screen->myCollectionView());
    advance(1);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"/1", "/2", "/3", "/3"}));
    EXPECT_EQ(screen->commodityArr().size(), 6u);
    EXPECT_TRUE(controlsIdle());
}

TEST_F(AllCommodityScreenTest, LatePageAnswerAfterAReloadChangesNothing) {
    open();
    transport->holdResponses(true);
    kit::test::pullUp(screen->myCollectionView());
    kit::NotificationCenter::defaultCenter().post("UpdateAllCommodityList");
    drain();
    // Held answers keep send order: index 0 is the pulled page 2 and index 1 is the reload's page
    // 1. Releasing the reload first makes page 2 arrive late.
    ASSERT_EQ(transport->heldCount(), 2u);
    transport->release(1);  // page 1 of the reload
    drain();
    transport->release(0);  // the late page 2
    drain();
    advance(1);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"/1", "/2", "/1"}));
    ASSERT_EQ(screen->commodityArr().size(), 3u);
    EXPECT_EQ(screen->commodityArr()[0]["p_id"], "p1-0");
    EXPECT_EQ(screen->page(), 1);
    EXPECT_TRUE(controlsIdle());
}

// Row 0 is already the current category, so tapping it must send nothing. Row 1 asks for pt_id 7
// page 1, turns red, and row 0 goes back to black.
TEST_F(AllCommodityScreenTest, CategoryTapLoadsItsFirstPageAndTheCurrentRowSendsNothing) {
    open();
    auto table = screen->myTableView();
    table->selectRow({0, 0});
    advance(1);
    EXPECT_EQ(pagesAsked().size(), 1u);
    table->selectRow({0, 1});
    advance(1);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"/1", "7/1"}));
    EXPECT_EQ(screen->selectIndex(), 1);
    EXPECT_EQ(screen->commodityArr()[0]["p_id"], "7p1-0");
    auto first = std::dynamic_pointer_cast<ShopTypeCell>(table->cellForRow({0, 0}));
    auto second = std::dynamic_pointer_cast<ShopTypeCell>(table->cellForRow({0, 1}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->titleLabel()->textColor(), kit::Color::rgb(255, 0, 0));
    EXPECT_EQ(first->titleLabel()->textColor(), kit::Color::black());
}

// A refused first request must show the "zanwujilu" picture, stop both controls and leave the view
// taking touches.
TEST_F(AllCommodityScreenTest, FailedFirstPageShowsTheEmptyPicture) {
    transport->routeFailure("PRODUCT_ALL.php", "refused");
    open();
    EXPECT_FALSE(screen->nullImageView()->isHidden());
    EXPECT_EQ(screen->nullImageView()->imageName(), "zanwujilu");
    EXPECT_TRUE(screen->commodityArr().empty());
    EXPECT_TRUE(controlsIdle());
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
}

}  // namespace
