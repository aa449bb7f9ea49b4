#include "app/ReturnAddressRouter.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/Url.h"
#include "kit/services/ShareService.h"
#include "kit/services/WalletClient.h"
#include "net/WalletResult.h"
#include "session/AppConfig.h"
#include "ui/CustomDialogView.h"

namespace {

void showUntitled(const char* message) { CustomDialogView::create("", message, {"确定"})->showWithCompletion({}); }

}  // namespace

bool ReturnAddressRouter::openURL(const std::string& address) {
    if (kit::Url::parse(address).host == walletResultHost) {
        kit::WalletClient::shared().processOrderWithPaymentResult(address, handleWalletResult);
        return true;
    }
    return kit::ShareService::shared().handleOpenURL(address);
}

void ReturnAddressRouter::handleWalletResult(const kit::Json& resultDictionary) {
    switch (WalletResult::check(resultDictionary, AppConfig::paymentKey("AlipayPubKey"))) {
        case WalletResult::Outcome::noRecord:
            return showUntitled("交易异常");
        case WalletResult::Outcome::notPaid:
            return showUntitled("交易失败");
        case WalletResult::Outcome::signatureInvalid:
            return showUntitled("交易错误");
        case WalletResult::Outcome::verified:
            break;
    }
    auto& center = kit::NotificationCenter::defaultCenter();
    if (kit::UserDefaults::standard().string("zfbPayType") == "1")
        center.post("PaySucceedNotification", "支付成功");
    else
        center.post("topUpSucceedShow");
}
