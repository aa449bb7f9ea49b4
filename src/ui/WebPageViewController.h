#pragma once

#include "kit/ui/WebView.h"
#include "ui/HeaderedViewController.h"
#include "ui/LoadingView.h"
#include "ui/Style.h"

#include <memory>
#include <string>

// A screen that shows one web page under the red header. Every finished load deletes all
// cookies of the shared store, so no page keeps a web login. Subclasses give the title and the
// address, and choose what happens to the tab bar.
class WebPageViewController : public HeaderedViewController {
public:
    WebPageViewController(std::string title, std::string address, kit::Color background = Palette::screenBackground());

    const std::shared_ptr<kit::WebView>& myWebView() const { return myWebView_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return myIndicatorView_; }
    using HeaderedViewController::header;

protected:
    void buildContent() override;
    void loadPage(std::string address);
    // Retitles the loaded page's header.
    void setTitleText(const std::string& title);

private:
    std::string address_;
    std::shared_ptr<kit::WebView> myWebView_;
    std::shared_ptr<LoadingView> myIndicatorView_;
};
