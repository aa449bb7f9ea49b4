/*
 * Drives a PagedGridViewController subclass through one paging sequence. The subclass keeps each
 * page request instead of sending it, so the test answers tickets by hand and in any order. A
 * footer pull asks for the next page. After a header refresh, the older ticket's answer is
 * rejected and the records stay as they were. An empty answer to the new page 1 clears the grid,
 * shows the placeholder image and sets the page back to 1.
 */
#include "support/ScreenTestFixture.h"

#include "ui/PagedGridViewController.h"

#include <vector>

namespace {

struct Tile : kit::CollectionViewCell {
    static constexpr const char* identifier = "tile";
    explicit Tile(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {}
    static std::shared_ptr<Tile> create(kit::Rect frame) { return std::make_shared<Tile>(frame); }
};

// A grid whose page requests are kept for the test to answer.
class GridScreen : public PagedGridViewController {
public:
    GridScreen() : PagedGridViewController({"格子", kit::Color::white(), true}) {}
    std::vector<PagedList::Ticket> asked;
    using PagedGridViewController::pageArrived;
    using PagedGridViewController::records;

protected:
    void buildContent() override {
        kit::FlowLayout layout;
        layout.itemSize = {100, 100};
        buildGrid({0, 64, 320, 400}, layout, RecordGridSource::of<Tile>([](Tile&, const kit::Json&, int) {}));
    }
    // Keeping the tickets lets the test answer them late or out of order.
    void requestPage(const PagedList::Ticket& ticket) override { asked.push_back(ticket); }
};

kit::Json tiles(int count) {
    kit::Json list = kit::Json::array();
    for (int k = 0; k < count; ++k) list.push_back({{"k", k}});
    return list;
}

class PagedGridViewControllerTest : public ScreenTestFixture {};

}  // namespace

TEST_F(PagedGridViewControllerTest, PagesForwardAndIgnoresAnOvertakenAnswer) {
    auto screen = std::make_shared<GridScreen>();
    push(screen);
    screen->headerRereshing();
    ASSERT_EQ(screen->asked.size(), 1u);
    EXPECT_EQ(screen->asked[0].page, 1);
    EXPECT_FALSE(screen->nullImageView()->isHidden());

    // The answer carries lists of three and two records, and two records end up shown. With
    // records present, the placeholder image hides.
    EXPECT_TRUE(screen->pageArrived(screen->asked[0], tiles(3), tiles(2)));  // one of three kept
    EXPECT_EQ(screen->records().size(), 2u);
    EXPECT_EQ(screen->myCollectionView()->numberOfItems(0), 2);
    EXPECT_TRUE(screen->nullImageView()->isHidden());

    screen->footerRereshing();
    ASSERT_EQ(screen->asked.size(), 2u);
    EXPECT_EQ(screen->asked[1].page, 2);
    screen->headerRereshing();  // a new refresh overtakes page 2
    // The ticket for page 2 was overtaken by the refresh, so pageArrived returns false and the two
    // shown records remain.
    EXPECT_FALSE(screen->pageArrived(screen->asked[1], tiles(3), tiles(3)));
    EXPECT_EQ(screen->records().size(), 2u);
    EXPECT_TRUE(screen->pageArrived(screen->asked[2], kit::Json::array(), kit::Json::array()));
    EXPECT_TRUE(screen->records().empty());
    EXPECT_FALSE(screen->nullImageView()->isHidden());
    EXPECT_EQ(screen->page(), 1);
}
