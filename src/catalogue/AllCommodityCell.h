#pragma once

#include "catalogue/CommodityCellBase.h"

#include <memory>

// A wide product row: the all-products grid and the home screen's no-win-no-charge section.
class AllCommodityCell : public CommodityCellBase {
public:
    static constexpr const char* identifier = "allCommodityCellIdentifier";

    explicit AllCommodityCell(kit::Rect frame);
    static std::shared_ptr<AllCommodityCell> create(kit::Rect frame);
    std::string_view kind() const override { return "AllCommodityCell"; }

    void setCommodityInfo(const kit::Json& record, bool reducedMode);

private:
    void initDetailsView();
};
