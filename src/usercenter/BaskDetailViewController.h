#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "ui/HeaderedViewController.h"

#include <memory>
#include <string>
#include <vector>

// One bask post in full on a white page: the winner with avatar, the product, the lucky number
// and announcement time, the post's line, time and whole text, then every photo. The winner's
// name opens the winner's page; the product's title opens its draw page.
class BaskDetailViewController : public HeaderedViewController {
public:
    static constexpr const char* title = "晒单详情";

    BaskDetailViewController();
    static std::shared_ptr<BaskDetailViewController> create(kit::Json baskDetailsDict);

    const kit::Json& baskDetailsDict() const { return baskDetailsDict_; }
    void winnerInfoClick();
    void commodityInfoClick();

    const std::shared_ptr<kit::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& photoViews() const { return photoViews_; }

protected:
    void buildContent() override;

private:
    // A blue text that opens another page when tapped.
    void addLink(kit::Rect frame, double fontSize, std::string text, const char* identifier,
                 void (BaskDetailViewController::*open)());
    void buildWinner(double width);
    void buildPost(double width);

    kit::Json baskDetailsDict_ = kit::Json::object();
    std::shared_ptr<kit::ScrollView> mainScrollView_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::vector<std::shared_ptr<kit::ImageView>> photoViews_;
};
