#pragma once

#include "kit/foundation/Json.h"
#include "ui/Style.h"

#include <cstddef>

// The four lists of the home answer and the grid's three sections built from them:
// 0 the banners and latest announcements, 1 the no-win-no-charge list, 2 the hot list.
class HomeSections {
public:
    enum Section { Announcements = 0, NoWinNoCharge = 1, Hot = 2, Count = 3 };

    struct Size {
        double width = 0;
        double height = 0;
    };

    // Takes the lists of a good answer (a dictionary whose `succeed` is not "0"); in reduced mode
    // the lists are filtered and the no-win-no-charge list stays empty. Anything else keeps the
    // lists and returns false.
    bool apply(const kit::Json& answer, bool reducedMode);

    bool isEmpty() const;

    std::size_t itemCount(int section) const;
    Size itemSize(int section, double screenWidth) const;
    Size headerSize(int section, double screenWidth) const;

    // Heights of the banner carousel and of the announcement strip under it, at scale s = W / 375.
    static double bannerHeight(double screenWidth) { return scaled(136, screenWidth); }
    static constexpr double stripHeight = 40;

    const kit::Json& bannerlist() const { return bannerlist_; }
    const kit::Json& publishList() const { return publishList_; }
    const kit::Json& freeCommodityArr() const { return freeCommodityArr_; }
    const kit::Json& commodityArr() const { return commodityArr_; }

    // The product of an item in section 1 or 2; null when the index is outside the list.
    kit::Json productAt(int section, std::size_t item) const;

private:
    kit::Json bannerlist_ = kit::Json::array();
    kit::Json publishList_ = kit::Json::array();
    kit::Json freeCommodityArr_ = kit::Json::array();
    kit::Json commodityArr_ = kit::Json::array();
};
