#include "signin/AccountScreen.h"

#include "ui/Style.h"

void AccountScreen::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    initNav();
    initUI();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
}
