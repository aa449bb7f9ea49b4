#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <vector>

// One bask post in full on a white page: the winner with avatar, the product, the lucky number
// and announcement time, the post's line, time and whole text, then every photo. The winner's
// name opens the winner's page; the product's title opens its draw page.
class BaskDetailViewController : public kit::ViewController {
public:
    static constexpr const char* title = "晒单详情";

    static std::shared_ptr<BaskDetailViewController> create(kit::Json baskDetailsDict);

    const kit::Json& baskDetailsDict() const { return baskDetailsDict_; }
    void winnerInfoClick();
    void commodityInfoClick();
    void shopCartButtonClick();
    void leftItemClick();

    const std::shared_ptr<kit::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& photoViews() const { return photoViews_; }

protected:
    void viewDidLoad() override;

private:
    void buildWinner(double width);
    void buildPost(double width);

    kit::Json baskDetailsDict_ = kit::Json::object();
    std::shared_ptr<kit::ScrollView> mainScrollView_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::vector<std::shared_ptr<kit::ImageView>> photoViews_;
};
