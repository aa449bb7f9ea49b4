#pragma once

#include "kit/ui/ViewController.h"
#include "kit/ui/WebView.h"
#include "ui/LoadingView.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include <memory>
#include <string>

// A screen that shows one web page under the red header. Every finished load deletes all
// cookies of the shared store, so no page keeps a web login. Subclasses give the title and the
// address, and choose what happens to the tab bar.
class WebPageViewController : public kit::ViewController {
public:
    WebPageViewController(std::string title, std::string address);

    virtual void leftItemClick();

    const std::shared_ptr<kit::WebView>& myWebView() const { return myWebView_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return myIndicatorView_; }
    const std::shared_ptr<ScreenHeader>& header() const { return header_; }

protected:
    void viewDidLoad() override;
    void loadPage(std::string address);
    void setTitleText(std::string title);
    void setPageBackground(kit::Color color) { pageBackground_ = color; }

private:
    std::string title_;
    std::string address_;
    kit::Color pageBackground_ = Palette::screenBackground();
    std::shared_ptr<kit::WebView> myWebView_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    std::shared_ptr<ScreenHeader> header_;
};
