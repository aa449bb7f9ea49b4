#pragma once

#include "kit/foundation/Json.h"
#include "ui/WebPageViewController.h"

#include <memory>
#include <string>

// A page given by a banner record: its `title` on the bar and its `url` in the page. Coming
// back to it while the banner's address is unchanged loads the page again. Hides the tab bar
// while shown.
class WebViewController : public WebPageViewController {
public:
    explicit WebViewController(kit::Json bannerDict);
    static std::shared_ptr<WebViewController> create(kit::Json bannerDict);

    const kit::Json& bannerDict() const { return bannerDict_; }

protected:
    void viewWillAppear(bool animated) override;

private:
    kit::Json bannerDict_;
    std::string urlStr_;
};
