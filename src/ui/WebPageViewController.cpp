/*
 * Shows one address in a web view under the header. The web view's load callbacks start and stop
 * the loading indicator through weak actions, which do nothing once the screen is gone. loadPage
 * records the address before loading it.
 */
#include "ui/WebPageViewController.h"

#include "kit/foundation/Log.h"
#include "kit/net/CookieStore.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

WebPageViewController::WebPageViewController(std::string title, std::string address, kit::Color background)
    : HeaderedViewController({.title = std::move(title), .background = background}), address_(std::move(address)) {}

void WebPageViewController::buildContent() {
    const auto weakSelf = weakAs<WebPageViewController>();
    const kit::Rect screen = kit::Screen::main().bounds();
    myWebView_ = kit::WebView::create({0, ScreenHeader::height, screen.width, screen.height - ScreenHeader::height});
    myWebView_->setBackgroundColor(kit::Color::clear());
    myWebView_->onStartLoad =
        kit::weakAction(weakSelf, [](WebPageViewController& self) { self.myIndicatorView_->startAnimating(); });
    const auto stopIndicator =
        kit::weakAction(weakSelf, [](WebPageViewController& self) { self.myIndicatorView_->stopAnimating(); });
    myWebView_->onFinishLoad = [stopIndicator](kit::WebView&) {
        stopIndicator();
        // Cookies are cleared only after a load finishes; a failed load leaves them in place.
        kit::CookieStore::shared().deleteAll();
    };
    myWebView_->onFailLoad = [stopIndicator](kit::WebView&, const std::string& error) {
        kit::log("发生错误！{}", kit::outsideValue(error));
        stopIndicator();
    };
    view()->addSubview(myWebView_);
    // The indicator is added after the web view, so it draws above it.
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    // Loading starts only now, once the indicator exists, because onStartLoad uses it.
    loadPage(address_);
}

void WebPageViewController::loadPage(std::string address) {
    address_ = std::move(address);
    myWebView_->loadURL(address_);
}

void WebPageViewController::setTitleText(const std::string& title) {
    if (header()) header()->titleLabel()->setText(title);
}
