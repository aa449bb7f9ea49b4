#pragma once

#include "catalogue/LuckyRuleTable.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/FirstLoadIndicator.h"
#include "ui/HeaderedViewController.h"

#include <memory>
#include <string>

class PopupCard;

// How the server computed one period's lucky number: the purchase-time records it used, the sum
// of the summed block, the remainder and the result. The device computes nothing; every value
// is the server's text.
class LuckyRuleViewController : public HeaderedViewController {
public:
    LuckyRuleViewController();
    static std::shared_ptr<LuckyRuleViewController> create();

    void setPublishPnid(std::string publishPnid) { publishPnid_ = std::move(publishPnid); }
    const std::string& publishPnid() const { return publishPnid_; }

    void headerRereshing();
    void calculateButtonClick();
    void closeButtonClick();

    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    // The rows myTableView() shows.
    const std::shared_ptr<LuckyRuleTable>& resultTable() const { return resultTable_; }
    const std::shared_ptr<kit::View>& blackbgView() const;
    const std::shared_ptr<kit::View>& rulebgView() const;
    const std::shared_ptr<kit::Label>& ruleTextLabel() const { return ruleTextLabel_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return loading_.view(); }

protected:
    void buildContent() override;

private:
    void initFormulaButton();
    void initUI();
    void initRuleView();
    void requestLuckyResult();
    void handleAnswer(const Answer& answer);
    // A dialog after which the page leaves, when it is still the page on top.
    void showLeavingDialog(const std::string& message);

    std::string publishPnid_;

    std::shared_ptr<LuckyRuleTable> resultTable_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<PopupCard> formulaCard_;
    std::shared_ptr<kit::Label> ruleTextLabel_;
    FirstLoadIndicator loading_;
};
