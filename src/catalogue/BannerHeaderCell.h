#pragma once

#include "kit/ui/ReusableView.h"

#include <memory>
#include <string>

// A plain section header: the home screen puts the banner carousel and the announcement strip
// into the one of section 0, and an empty section's header is a bare one.
class BannerHeaderCell : public kit::ReusableView {
public:
    static constexpr const char* bannerIdentifier = "bannerheaderIdentifier";
    static constexpr const char* nullIdentifier = "nullheaderIdentifier";

    BannerHeaderCell(std::string reuseIdentifier, kit::Rect frame)
        : kit::ReusableView(std::move(reuseIdentifier), frame) {}
    std::string_view kind() const override { return "BannerHeaderCell"; }
};
