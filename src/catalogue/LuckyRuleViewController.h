#pragma once

#include "catalogue/LuckyRuleRows.h"
#include "kit/foundation/Json.h"
#include "kit/net/JsonResult.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"

#include <memory>
#include <string>

class LoadingView;

// How the server computed one period's lucky number: the purchase-time records it used, the sum
// of the summed block, the remainder and the result. The device computes nothing; every value
// is the server's text.
class LuckyRuleViewController : public kit::ViewController,
                                public kit::TableViewDataSource,
                                public kit::TableViewDelegate {
public:
    static std::shared_ptr<LuckyRuleViewController> create();

    void setPublishPnid(std::string publishPnid) { publishPnid_ = std::move(publishPnid); }
    const std::string& publishPnid() const { return publishPnid_; }

    void leftItemClick();
    void headerRereshing();
    void calculateButtonClick();
    void closeButtonClick();

    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::View>& blackbgView() const { return blackbgView_; }
    const std::shared_ptr<kit::View>& rulebgView() const { return rulebgView_; }
    const std::shared_ptr<kit::Label>& ruleTextLabel() const { return ruleTextLabel_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return myIndicatorView_; }

    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void initNav();
    void initUI();
    void initRuleView();
    void requestLuckyResult();
    void firstAnswerArrived();
    void handleAnswer(const Answer& answer);
    // A dialog after which the page leaves, when it is still the page on top.
    void showLeavingDialog(const std::string& message);
    LuckyRuleRows rows() const;

    std::string publishPnid_;
    kit::Json beforeBuyArr_ = kit::Json::array();
    kit::Json middleBuyArr_ = kit::Json::array();
    kit::Json lastBuyArr_ = kit::Json::array();
    std::string sumStr_;
    std::string totalNum_;
    std::string yushuStr_;
    std::string luckyNumStr_;
    std::string publishTime_;
    bool isShowIndicator_ = false;

    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::View> blackbgView_;
    std::shared_ptr<kit::View> rulebgView_;
    std::shared_ptr<kit::Label> ruleTextLabel_;
    std::shared_ptr<LoadingView> myIndicatorView_;
};
