/*
 * Gives every product cell a white background and fills the picture, title and progress they
 * share. A subclass must create these views before showCommodity runs, because it uses them
 * directly.
 */
#include "catalogue/CommodityCellBase.h"

#include "ui/CommodityRecord.h"

CommodityCellBase::CommodityCellBase(const char* identifier, kit::Rect frame)
    : kit::CollectionViewCell(identifier, frame) {
    setBackgroundColor(kit::Color::white());
}

void CommodityCellBase::showCommodity(const kit::Json& record, bool reducedMode) {
    // "commodityLoad" names the picture shown until the product image arrives.
    commodityImage_->setImageURL(kit::displayText(record, "img"), "commodityLoad");
    titleLabel_->setText(CommodityRecord::displayTitle(record, reducedMode));
    progressView_->setProgress(static_cast<float>(CommodityRecord::progress(record)));
}
