#include "shop/IndentViewController.h"

#include "ui/ScreenHeader.h"

#include "kit/ui/NavigationController.h"

std::shared_ptr<IndentViewController> IndentViewController::create(std::string titleStr) {
    auto screen = std::make_shared<IndentViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

void IndentViewController::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(245, 245, 245));
    auto header = ScreenHeader::create(titleStr);
    header->backButton()->onTap = [weak = std::weak_ptr<ViewController>(shared_from_this())](kit::Button&) {
        auto screen = weak.lock();
        if (auto stack = screen ? screen->navigationController() : nullptr) stack->popViewController(true);
    };
    view()->addSubview(header);
}
