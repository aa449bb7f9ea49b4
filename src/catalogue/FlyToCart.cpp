/*
 * Starts the add-to-cart flight. A new image view copying the cell's picture moves from start onto
 * the cart tab item and fades out. The animation's completion then adds the record to the cart and
 * removes the copy.
 */
#include "catalogue/FlyToCart.h"

#include "kit/ui/WeakAction.h"
#include "session/Cart.h"
#include "ui/ShopTab.h"
#include "ui/YJAlertView.h"

void FlyToCart::start(kit::ViewController& screen, const kit::ImageView& picture, kit::Rect start, kit::Json record) {
    auto flyer = kit::ImageView::create(start);
    if (picture.imageURL().empty())
        flyer->setImageNamed(picture.imageName());
    else
        flyer->setImageURL(picture.imageURL(), picture.imageName());
    kit::View& screenView = *screen.view();
    screenView.addSubview(flyer);
    kit::Rect landing = start;
    if (const auto cart = tabItemFrame(screen, ShopTab::cart))
        landing = {cart->midX() - landingSide / 2, cart->maxY() - landingSide, landingSide, landingSide};
    kit::View::animate(
        duration,
        [&] {
            flyer->setFrame(landing);
            flyer->setAlpha(0);
        },
        [record = std::move(record), land = kit::weakAction(flyer, &kit::View::removeFromSuperview)] {
            Cart::shared().add(record);
            land();
        });
    screenView.addSubview(YJAlertView::create());
}
