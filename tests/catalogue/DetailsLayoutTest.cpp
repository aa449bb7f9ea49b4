/*
 * Table-driven checks of DetailsLayout::forAnswer. It maps a detail answer's status, period number
 * and countdown flag to a DetailsState, the sale, result and countdown flags, and the block
 * positions and header height. Each LayoutCase is one row, and the suite names each generated test
 * after the row's name field.
 */
#include "catalogue/DetailsLayout.h"

#include <gtest/gtest.h>

namespace {

// One expected layout: the three inputs passed to forAnswer, followed by the state, flags and
// geometry it must produce.
struct LayoutCase {
    const char* name;
    const char* status;
    const char* proNo;
    bool countingDown;
    DetailsState state;
    bool selling;
    bool showsResult;
    bool counting;
    double headView;
    // Rows without a result block carry 0 here, because the test compares userViewY and
    // userViewHeight only when showsResult is true.
    double userViewY;
    double userViewHeight;
    double itemViewY;
    double header;
};

class DetailsLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DetailsLayoutTest, placesEveryBlockOfTheState) {
    const LayoutCase& c = GetParam();
    const DetailsLayout layout = DetailsLayout::forAnswer(c.status, c.proNo, c.countingDown);
    EXPECT_EQ(layout.state, c.state);
    EXPECT_EQ(layout.selling, c.selling);
    EXPECT_EQ(layout.showsResult, c.showsResult);
    EXPECT_EQ(layout.counting, c.counting);
    EXPECT_EQ(layout.headViewHeight, c.headView);
    EXPECT_EQ(layout.itemViewY, c.itemViewY);
    EXPECT_EQ(layout.headerHeight, c.header);
    // Result geometry is compared only when the block shows, so a hidden block's position is left
    // to the layout.
    if (c.showsResult) {
        EXPECT_EQ(layout.userViewY, c.userViewY);
        EXPECT_EQ(layout.userViewHeight, c.userViewHeight);
    }
}

using S = DetailsState;
// In these rows the blocks stack. userViewY is headView plus 5 (290 + 5 = 295, 245 + 5 = 250).
// With a result, itemViewY is userViewY plus userViewHeight (295 + 160 = 455); without one it is
// headView plus 5 (295). The header is itemViewY plus 90 (455 + 90 = 545, 385 + 90 = 475).
INSTANTIATE_TEST_SUITE_P(
    States, DetailsLayoutTest,
    testing::Values(
        LayoutCase{"firstPeriodSelling", "0", "1", false, S::sellingFirstPeriod, true, false, false, 290, 0, 0, 295,
                   385},
        // A first period shows no result block even when a stale countdown value comes with it.
        LayoutCase{"firstPeriodIgnoresCountdown", "0", "1", true, S::sellingFirstPeriod, true, false, false, 290, 0, 0,
                   295, 385},
        LayoutCase{"previousCounting", "0", "7", true, S::sellingPreviousCounting, true, true, true, 290, 295, 160, 455,
                   545},
        LayoutCase{"previousAnnounced", "0", "7", false, S::sellingPreviousAnnounced, true, true, false, 290, 295, 135,
                   430, 520},
        LayoutCase{"closedCounting", "1", "1", true, S::closedCounting, false, true, true, 245, 250, 160, 410, 500},
        LayoutCase{"closedAnnounced", "1", "3", false, S::closedAnnounced, false, true, false, 245, 250, 135, 385, 475},
        // Any status but "0" means closed, also a missing one read as "(null)".
        LayoutCase{"unknownStatusIsClosed", "(null)", "3", false, S::closedAnnounced, false, true, false, 245, 250, 135,
                   385, 475},
        // A period number that only looks like 1 is not the first period.
        LayoutCase{"paddedPeriodNumber", "0", "01", false, S::sellingPreviousAnnounced, true, true, false, 290, 295,
                   135, 430, 520}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
