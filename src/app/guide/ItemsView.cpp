/*
 * Makes a guide page whose image view fills the page. Only create adds that view, so a page built
 * by the constructor alone has no bgImageView.
 */
#include "app/guide/ItemsView.h"

ItemsView::ItemsView(kit::Rect frame) : kit::View(frame) { setBackgroundColor(kit::Color::rgb(255, 255, 0)); }

std::shared_ptr<ItemsView> ItemsView::create(kit::Rect frame) {
    auto page = std::make_shared<ItemsView>(frame);
    page->bgImageView_ = kit::ImageView::create({0, 0, frame.width, frame.height});
    page->bgImageView_->setBackgroundColor(kit::Color::rgb(255, 165, 0));
    page->bgImageView_->setUserInteractionEnabled(true);
    page->addSubview(page->bgImageView_);
    return page;
}
