#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

namespace kit {

// Stand-in for the ads service's banner view: it serves no ads, but shows where one would be
// and records the ad unit, the screen it belongs to and the requests it was asked to load.
class AdsBanner : public View {
public:
    // The service's fixed publisher part, written in front of every ad-unit identifier.
    static constexpr const char* publisherPrefix = "sandbox-pub-";

    explicit AdsBanner(Rect frame);
    static std::shared_ptr<AdsBanner> create(Rect frame, std::string adUnitID);

    std::string_view kind() const override { return "AdsBanner"; }

    // The ad unit as the application gave it, and as the service sees it (with the prefix).
    const std::string& adUnitID() const { return adUnitID_; }
    std::string fullAdUnitID() const { return publisherPrefix + adUnitID_; }
    void setAdUnitID(std::string identifier);

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(const std::shared_ptr<ViewController>& screen) { rootViewController_ = screen; }

    // Asks for an ad with the default request; the stand-in only counts the requests.
    void loadRequest() { ++loadedRequests_; }
    int loadedRequests() const { return loadedRequests_; }

private:
    std::string adUnitID_;
    std::weak_ptr<ViewController> rootViewController_;
    int loadedRequests_ = 0;
    std::shared_ptr<Label> placeholder_;
};

}  // namespace kit
