/*
 * Drops records whose title contains any of the listed words. titleMentions tests each word as a
 * substring of the title's display text. keep copies the records that pass into a new array, in
 * their order. Banners use the two-word list and product lists the four-word list.
 */
#include "catalogue/ReducedModeFilter.h"

#include "ui/CommodityRecord.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 2> bannerWords{"苹果", "Apple"};
constexpr std::array<std::string_view, 4> productWords{"苹果", "Apple", "Ipad", "iPhone"};

template <std::size_t N>
bool titleMentions(const kit::Json& record, const std::array<std::string_view, N>& words) {
    // The search is byte for byte and case-sensitive, so a title with "iphone" or "IPAD" is kept.
    const std::string title = kit::displayText(record, "title");
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return title.find(word) != std::string::npos; });
}

template <class Dropped>
kit::Json keep(const kit::Json& records, Dropped dropped) {
    kit::Json kept = kit::Json::array();
    // Input that is not an array, such as null or an object, gives an empty array.
    if (!records.is_array()) return kept;
    for (const kit::Json& record : records)
        if (!dropped(record)) kept.push_back(record);
    return kept;
}

}  // namespace

bool ReducedModeFilter::isBannerDropped(const kit::Json& record) { return titleMentions(record, bannerWords); }

bool ReducedModeFilter::isProductDropped(const kit::Json& record) { return titleMentions(record, productWords); }

kit::Json ReducedModeFilter::keepBanners(const kit::Json& records) { return keep(records, isBannerDropped); }

kit::Json ReducedModeFilter::keepProducts(const kit::Json& records) { return keep(records, isProductDropped); }
