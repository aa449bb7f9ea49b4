#include "ui/ReducedModeBanner.h"

#include "kit/ui/Screen.h"

// Places an ad banner across the bottom of a screen's view, with that screen as its root
// controller, and requests its first ad.
std::shared_ptr<kit::AdsBanner> ReducedModeBanner::addTo(const std::shared_ptr<kit::ViewController>& screen) {
    const auto& main = kit::Screen::main();
    auto banner = kit::AdsBanner::create({0, main.height() - height, main.width(), height}, adUnitID);
    banner->setRootViewController(screen);
    banner->loadRequest();
    screen->view()->addSubview(banner);
    return banner;
}
