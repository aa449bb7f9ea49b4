#pragma once

#include "ui/PagedListViewController.h"

#include "kit/foundation/Json.h"

#include <memory>
#include <optional>

// The signed-in user's frozen coins: refunds of no-win-no-charge purchases that turn back into
// coins after a while. Opened with the list its opener already fetched; it fetches the list
// itself when that list is empty and on every pull-down, and stores the frozen total under
// `freezeMoney`. "说明" explains the rule.
class FrostListViewController : public PagedListViewController {
public:
    static constexpr const char* title = "冻结币";

    FrostListViewController();
    static std::shared_ptr<FrostListViewController> create(kit::Json frostMoneyArr = kit::Json::array());

    // Set by the opener before the screen is shown; anything but an array counts as empty.
    void setFrostMoneyArr(kit::Json frostMoneyArr) { setInitialRecords(std::move(frostMoneyArr)); }
    const kit::Json& frostMoneyArr() const { return records(); }

    void rightItemClick();

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
    std::optional<kit::Json> recordsIn(int tab, const kit::Json* answer) override;
};
