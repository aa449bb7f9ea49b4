/*
 * Runs a PagedListViewController set up as a single grid list through a paging sequence. The
 * subclass records each page request as a ticket and gives no PageRequest of its own. Through
 * shownOf it drops the last record of every page, so an answer of three tiles shows two. A footer
 * pull asks for page 2, and a header refresh overtakes it. An empty page-1 answer then clears the
 * grid, shows the placeholder and sets the page back to 1.
 */
#include "support/ScreenTestFixture.h"

#include "ui/PagedListViewController.h"

#include <vector>

namespace {

struct Tile : kit::CollectionViewCell {
    static constexpr const char* identifier = "tile";
    explicit Tile(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {}
    static std::shared_ptr<Tile> create(kit::Rect frame) { return std::make_shared<Tile>(frame); }
};

kit::FlowLayout tileLayout() {
    kit::FlowLayout layout;
    layout.itemSize = {100, 100};
    return layout;
}

// A grid whose page requests are kept for the test to answer; of a page's records it keeps
// those before the last.
class GridScreen : public PagedListViewController {
public:
    GridScreen()
        : PagedListViewController({.title = "格子",
                                   .background = kit::Color::white(),
                                   .shape = Shape::grid,
                                   .tabRoot = true,
                                   .busyUntilFirstAnswer = false,
                                   .listFrame = kit::Rect{0, 64, 320, 400},
                                   .layout = tileLayout()}) {}
    std::vector<PagedList::Ticket> asked;
    // Feeds list 0 through pageArrived. The result is false for an overtaken ticket, as the test
    // shows.
    bool answer(const PagedList::Ticket& ticket, const kit::Json& found) { return pageArrived(0, ticket, &found); }

protected:
    std::vector<List> makeLists() override {
        return {{.items = RecordGridSource::of<Tile>([](Tile&, const kit::Json&, int) {})}};
    }
    std::optional<PageRequest> pageRequest(int, int) override { return std::nullopt; }
    void requestPage(int, const PagedList::Ticket& ticket) override { asked.push_back(ticket); }
    kit::Json shownOf(int, const kit::Json& records) override {
        // An empty page stays empty. Otherwise all records but the last are copied, so records
        // with k 0, 1, 2 become 0 and 1.
        return records.empty() ? records : kit::Json(kit::Json::array_t(records.begin(), records.end() - 1));
    }
};

kit::Json tiles(int count) {
    kit::Json list = kit::Json::array();
    for (int k = 0; k < count; ++k) list.push_back({{"k", k}});
    return list;
}

class PagedListViewControllerTest : public ScreenTestFixture {};

}  // namespace

TEST_F(PagedListViewControllerTest, PagesForwardAndIgnoresAnOvertakenAnswer) {
    auto screen = std::make_shared<GridScreen>();
    push(screen);  // loading, the screen asks for page 1
    // Pushing the screen alone has already asked for page 1.
    ASSERT_EQ(screen->asked.size(), 1u);
    EXPECT_EQ(screen->asked[0].page, 1);
    EXPECT_FALSE(screen->nullImageView()->isHidden());

    EXPECT_TRUE(screen->answer(screen->asked[0], tiles(3)));  // two of three kept
    EXPECT_EQ(screen->records().size(), 2u);
    EXPECT_EQ(screen->myCollectionView()->numberOfItems(0), 2);
    EXPECT_TRUE(screen->nullImageView()->isHidden());

    screen->footerRereshing();
    ASSERT_EQ(screen->asked.size(), 2u);
    EXPECT_EQ(screen->asked[1].page, 2);
    screen->headerRereshing();  // a new refresh overtakes page 2
    EXPECT_FALSE(screen->answer(screen->asked[1], tiles(3)));
    EXPECT_EQ(screen->records().size(), 2u);
    EXPECT_TRUE(screen->answer(screen->asked[2], kit::Json::array()));
    EXPECT_TRUE(screen->records().empty());
    EXPECT_FALSE(screen->nullImageView()->isHidden());
    EXPECT_EQ(screen->page(), 1);
}
