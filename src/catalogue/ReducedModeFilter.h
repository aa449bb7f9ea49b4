#pragma once

#include "kit/foundation/Json.h"

#include <string_view>

// Reduced mode drops from the product lists the records whose title names certain products.
// The tests are case-sensitive substring tests with the words spelled exactly as listed.
class ReducedModeFilter {
public:
    ReducedModeFilter() = delete;

    // The home banners drop titles containing "苹果" or "Apple".
    static kit::Json keepBanners(const kit::Json& records);
    // Every product list drops titles containing "苹果", "Apple", "Ipad" or "iPhone".
    static kit::Json keepProducts(const kit::Json& records);

    static bool isBannerDropped(const kit::Json& record);
    static bool isProductDropped(const kit::Json& record);
};
