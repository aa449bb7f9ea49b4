#pragma once

#include <string>

// Which of its five layouts the draw page takes for a detail answer, and the geometry of each.
// Kept apart from the views so that the whole table can be checked without building a screen.
enum class DetailsState {
    sellingFirstPeriod,        // the period sells and there is no previous period to show
    sellingPreviousCounting,   // the period sells; the previous period's draw is counting down
    sellingPreviousAnnounced,  // the period sells; the previous period's winner is known
    closedCounting,            // this period is sold out and counting down to its draw
    closedAnnounced,           // this period is sold out and its winner is known
};

struct DetailsLayout {
    DetailsState state = DetailsState::sellingFirstPeriod;
    bool selling = true;       // shop bar shown (add to cart, buy); otherwise the next-period bar
    bool showsResult = false;  // the result block (winner or countdown) is shown
    bool counting = false;     // the result block shows the countdown instead of the winner
    double headViewHeight = 290;
    double userViewY = 0;
    double userViewHeight = 0;
    double itemViewY = 295;
    double headerHeight = 385;

    // status: `announce_status` as text; proNo: the page record's `pro_no`; countingDown: the
    // period the result block describes still counts down to its announcement.
    static DetailsLayout forAnswer(const std::string& status, const std::string& proNo, bool countingDown);
};
