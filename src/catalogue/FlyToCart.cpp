#include "catalogue/FlyToCart.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "session/Cart.h"
#include "ui/YJAlertView.h"

void FlyToCart::start(kit::View& screenView, const kit::ImageView& picture, kit::Rect start, kit::Json record) {
    auto flyer = kit::ImageView::create(start);
    if (picture.imageURL().empty())
        flyer->setImageNamed(picture.imageName());
    else
        flyer->setImageURL(picture.imageURL(), picture.imageName());
    screenView.addSubview(flyer);
    const kit::Rect cartTab{kit::Screen::main().width() / 10 * 7 - 25, kit::Screen::main().height() - 50, 50, 50};
    kit::View::animate(
        duration,
        [&] {
            flyer->setFrame(cartTab);
            flyer->setAlpha(0);
        },
        [record = std::move(record), land = kit::weakAction(flyer, &kit::View::removeFromSuperview)] {
            Cart::shared().add(record);
            land();
        });
    screenView.addSubview(YJAlertView::create());
}
