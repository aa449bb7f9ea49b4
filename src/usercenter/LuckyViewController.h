#pragma once

#include "ui/PagedListViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/render/Picture.h"
#include "kit/ui/Button.h"

#include <memory>
#include <string>

class LuckyRecordCell;

// The signed-in user's wins, page by page as the server sends them, titled by its opener.
// Tapping a row unfolds a strip with "晒单" (disabled once the win has a post), which opens the
// bask editor for that win; at most one row is unfolded, and a new first page folds them all.
// A published post reloads the first page (refreshLuckyRecord). The screen can also share a
// stamped screenshot of itself, though no button offers that to a person.
class LuckyViewController : public PagedListViewController {
public:
    explicit LuckyViewController(std::string titleStr);
    static std::shared_ptr<LuckyViewController> create(std::string titleStr);

    void refreshLuckyRecord();
    void baskButtonClick(kit::Button& button);
    void shareButtonClick(kit::Button& button);
    void shopCartButtonClick();

    // The screen as it shows now, stamped with the shop's mark.
    std::shared_ptr<kit::Picture> glToUIImage();
    static std::shared_ptr<kit::Picture> addImage(const kit::Picture& image);

    // 0 when no row is unfolded, else the unfolded row's index plus 1.
    int clickIndex() const { return clickIndex_; }
    // A row is higher while it is unfolded.
    double rowHeight(int row) const;

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
    void pageMerged(int tab, PagedList::Outcome outcome, const kit::Json* answer) override;

private:
    void showWin(LuckyRecordCell& cell, const kit::Json& win, int row);
    void toggleRow(const kit::Json& win, int row);
    int rowOf(const kit::Button& button) const;

    int clickIndex_ = 0;
    kit::Observation refreshObservation_;
};
