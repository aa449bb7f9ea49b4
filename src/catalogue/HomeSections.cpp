/*
 * Holds the four lists of the home answer and answers the grid's questions about them. apply
 * replaces all four lists from one good answer. The count, size and product methods read only
 * those stored lists, so they reflect the last answer that apply accepted.
 */
#include "catalogue/HomeSections.h"

#include "catalogue/ReducedModeFilter.h"
#include "ui/CommodityRecord.h"

#include <cmath>

bool HomeSections::apply(const kit::Json& answer, bool reducedMode) {
    // A rejected answer returns before any list is touched, so the previous lists stay in place.
    if (!answer.is_object() || kit::textOf(answer, "succeed") == "0") return false;
    kit::Json banners = CommodityRecord::recordsOf(answer, "banner");
    kit::Json news = CommodityRecord::recordsOf(answer, "news");
    kit::Json hot = CommodityRecord::recordsOf(answer, "recommend");
    if (reducedMode) {
        bannerlist_ = ReducedModeFilter::keepBanners(banners);
        publishList_ = ReducedModeFilter::keepProducts(news);
        commodityArr_ = ReducedModeFilter::keepProducts(hot);
        // Reduced mode empties the no-win-no-charge list, so its section shows no items and no
        // header.
        freeCommodityArr_ = kit::Json::array();
    } else {
        bannerlist_ = std::move(banners);
        publishList_ = std::move(news);
        commodityArr_ = std::move(hot);
        freeCommodityArr_ = CommodityRecord::recordsOf(answer, "bizhong");
    }
    return true;
}

bool HomeSections::isEmpty() const {
    return bannerlist_.empty() && publishList_.empty() && freeCommodityArr_.empty() && commodityArr_.empty();
}

std::size_t HomeSections::itemCount(int section) const {
    switch (section) {
        case Announcements:
            // The announcement section has a single item whenever there is any news, however many
            // entries there are.
            return publishList_.empty() ? 0 : 1;
        case NoWinNoCharge:
            return freeCommodityArr_.size();
        case Hot:
            return commodityArr_.size();
        default:
            return 0;
    }
}

HomeSections::Size HomeSections::itemSize(int section, double screenWidth) const {
    switch (section) {
        case Announcements:
            return {screenWidth, 161};
        case NoWinNoCharge:
            return {screenWidth, 80};
        case Hot:
            // Two columns, each half the width less half a point, leave a gap between them.
            return {screenWidth / 2 - 0.5, scaled(259, screenWidth)};
        default:
            return {};
    }
}

HomeSections::Size HomeSections::headerSize(int section, double screenWidth) const {
    switch (section) {
        case Announcements: {
            // The carousel's room shrinks by whole points only, the strip's by its full height.
            double withoutBanner = bannerlist_.empty() ? std::trunc(bannerHeight(screenWidth)) : 0;
            double withoutStrip = publishList_.empty() ? stripHeight : 0;
            // With neither banners nor news, the header shrinks to scaled 146 plus 40, minus the
            // truncated carousel height, minus 40.
            return {screenWidth, scaled(146, screenWidth) + stripHeight - withoutBanner - withoutStrip};
        }
        case NoWinNoCharge:
            return {screenWidth, freeCommodityArr_.empty() ? 0.0 : 40.0};
        case Hot:
            return {screenWidth, commodityArr_.empty() ? 0.0 : 40.0};
        default:
            return {};
    }
}

kit::Json HomeSections::productAt(int section, std::size_t item) const {
    const kit::Json& list = section == NoWinNoCharge ? freeCommodityArr_ : commodityArr_;
    // Any section other than 1 or 2 gets null, even when the chosen list has that index.
    if ((section != NoWinNoCharge && section != Hot) || item >= list.size()) return nullptr;
    return list[item];
}
