/*
 * Shows the untitled top-up success dialog with its one button, then calls `closed` when it is
 * set.
 */
#include "shop/TopUpSucceeded.h"

#include "ui/CustomDialogView.h"

#include <utility>

void TopUpSucceeded::show(std::function<void()> closed) {
    CustomDialogView::create("", "充值成功", {"确定"})->showWithCompletion([closed = std::move(closed)](int) {
        if (closed) closed();
    });
}
