#pragma once

#include "catalogue/CommodityCellBase.h"

#include <memory>

// A product of the home screen's hot grid: picture, title, total and open shares, progress and
// a cart button. Cells at least a third of the screen wide use the wide layout.
class CommodityCell : public CommodityCellBase {
public:
    static constexpr const char* identifier = "kcellIdentifier";

    explicit CommodityCell(kit::Rect frame);
    static std::shared_ptr<CommodityCell> create(kit::Rect frame);
    std::string_view kind() const override { return "CommodityCell"; }

    void setCommodityInfo(const kit::Json& record, bool reducedMode);

private:
    void initDetailsView();
};
