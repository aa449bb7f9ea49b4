/*
 * Routes addresses by which other applications return to the client: wallet results go to the
 * wallet client, and everything else goes to the share service.
 */
#include "app/ReturnAddressRouter.h"

#include "kit/net/Url.h"
#include "kit/services/ShareService.h"
#include "kit/services/WalletClient.h"
#include "shop/PaymentReactions.h"
#include "shop/WalletPayment.h"

bool ReturnAddressRouter::openURL(const std::string& address) {
    const kit::Url url = kit::Url::parse(address);
    // Only the client's own scheme carries wallet results; another application's is not ours.
    if (url.scheme == WalletPayment::returnScheme && url.host == walletResultHost) {
        kit::WalletClient::shared().processOrderWithPaymentResult(address, handleWalletResult);
        return true;
    }
    // The share service's answer is returned as it is, so an address that neither side handles
    // reports false.
    return kit::ShareService::shared().handleOpenURL(address);
}

void ReturnAddressRouter::handleWalletResult(const kit::Json& resultDictionary) {
    // No awaited order is passed here, only the listener that names the return-address route.
    PaymentReactions::walletResult(resultDictionary, PaymentReactions::WalletListener::returnAddress, std::nullopt);
}
