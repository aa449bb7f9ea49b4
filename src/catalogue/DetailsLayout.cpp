/*
 * Turns an answer's status text, the period number and a countdown flag into one of five page
 * states. It then stacks the page's blocks from the top: the head block, a 5-point gap, an
 * optional result block, and the two item rows, ending at the total header height.
 */
#include "catalogue/DetailsLayout.h"

namespace {

constexpr double kTitleBlockHeight = 245;  // carousel and title
constexpr double kSaleBlockHeight = 45;    // "总需" line, progress bar, sold and left counts
constexpr double kBlockGap = 5;
constexpr double kCountingResultHeight = 160;
constexpr double kAnnouncedResultHeight = 135;
constexpr double kItemRowsHeight = 90;  // past periods and bask rows

// Only status "0" counts as selling, and then proNo "1" wins over the countdown flag. Any other
// status, even an empty one, is closed.
DetailsState stateFor(const std::string& status, const std::string& proNo, bool counting) {
    if (status == "0") {
        if (proNo == "1") return DetailsState::sellingFirstPeriod;
        return counting ? DetailsState::sellingPreviousCounting : DetailsState::sellingPreviousAnnounced;
    }
    return counting ? DetailsState::closedCounting : DetailsState::closedAnnounced;
}

}  // namespace

DetailsLayout DetailsLayout::forAnswer(const std::string& status, const std::string& proNo, bool countingDown) {
    DetailsLayout layout;
    layout.state = stateFor(status, proNo, countingDown);
    layout.selling = status == "0";
    // Only the first selling period has no result block.
    layout.showsResult = layout.state != DetailsState::sellingFirstPeriod;
    // The flag is cleared whenever no result block is shown, so counting implies showsResult.
    layout.counting = layout.showsResult && countingDown;
    layout.headViewHeight = layout.selling ? kTitleBlockHeight + kSaleBlockHeight : kTitleBlockHeight;

    // Selling with a counting previous period gives head 290, result at 295 and 160 tall, rows at
    // 455, header 545. Closed and announced gives head 245, result at 250 and 135 tall, rows at
    // 385, header 475. The first period gives rows at 295 and header 385, which are the struct's
    // defaults.
    double nextY = layout.headViewHeight + kBlockGap;
    if (layout.showsResult) {
        layout.userViewY = nextY;
        layout.userViewHeight = layout.counting ? kCountingResultHeight : kAnnouncedResultHeight;
        nextY += layout.userViewHeight;
    }
    layout.itemViewY = nextY;
    layout.headerHeight = nextY + kItemRowsHeight;
    return layout;
}
