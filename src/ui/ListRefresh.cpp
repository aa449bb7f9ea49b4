/*
 * A list without a refresh header is left alone; otherwise either askAgain or the header's own
 * action sends the request.
 */
#include "ui/ListRefresh.h"

#include "kit/ui/RefreshHeader.h"

void refreshAfterChange(kit::ScrollView& list, const std::function<void()>& askAgain) {
    const auto& header = list.refreshHeader();
    if (!header) return;
    if (header->isRefreshing())
        askAgain();
    else
        header->beginRefreshing();
}
