#include "app/ReturnAddressRouter.h"

#include "kit/net/Url.h"
#include "kit/services/ShareService.h"
#include "kit/services/WalletClient.h"
#include "shop/PaymentReactions.h"

bool ReturnAddressRouter::openURL(const std::string& address) {
    if (kit::Url::parse(address).host == walletResultHost) {
        kit::WalletClient::shared().processOrderWithPaymentResult(address, handleWalletResult);
        return true;
    }
    return kit::ShareService::shared().handleOpenURL(address);
}

void ReturnAddressRouter::handleWalletResult(const kit::Json& resultDictionary) {
    PaymentReactions::walletResult(resultDictionary, PaymentReactions::WalletListener::returnAddress);
}
