#include "ui/WebPageViewController.h"

#include "kit/foundation/Log.h"
#include "kit/net/CookieStore.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

WebPageViewController::WebPageViewController(std::string title, std::string address)
    : title_(std::move(title)), address_(std::move(address)) {}

void WebPageViewController::viewDidLoad() {
    view()->setBackgroundColor(pageBackground_);
    const auto weakSelf = weakAs<WebPageViewController>();
    header_ = ScreenHeader::create(title_);
    header_->backButton()->onTap = kit::weakAction(weakSelf, &WebPageViewController::leftItemClick);
    view()->addSubview(header_);

    const kit::Rect screen = kit::Screen::main().bounds();
    myWebView_ = kit::WebView::create({0, ScreenHeader::height, screen.width, screen.height - ScreenHeader::height});
    myWebView_->setBackgroundColor(kit::Color::clear());
    myWebView_->onStartLoad =
        kit::weakAction(weakSelf, [](WebPageViewController& self) { self.myIndicatorView_->startAnimating(); });
    const auto stopIndicator =
        kit::weakAction(weakSelf, [](WebPageViewController& self) { self.myIndicatorView_->stopAnimating(); });
    myWebView_->onFinishLoad = [stopIndicator](kit::WebView&) {
        stopIndicator();
        kit::CookieStore::shared().deleteAll();
    };
    myWebView_->onFailLoad = [stopIndicator](kit::WebView&, const std::string& error) {
        kit::log("发生错误！{}", error);
        stopIndicator();
    };
    view()->addSubview(myWebView_);
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    loadPage(address_);
}

void WebPageViewController::loadPage(std::string address) {
    address_ = std::move(address);
    myWebView_->loadURL(address_);
}

void WebPageViewController::setTitleText(std::string title) {
    title_ = std::move(title);
    if (header_) header_->titleLabel()->setText(title_);
}

void WebPageViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}
