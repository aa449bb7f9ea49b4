#pragma once

#include "net/WalletResult.h"
#include "shop/PaymentKind.h"

#include "kit/foundation/Json.h"
#include "kit/services/WalletClient.h"

#include <optional>
#include <string>

// The wallet channel: the order text of a created order, signed with the merchant key, handed to
// the wallet client. The result is judged with WalletResult by the caller.
class WalletPayment {
public:
    static constexpr const char* returnScheme = "com.lumo.vantra1.1";
    // The wallet service's mobile site, named in every order.
    static constexpr const char* mobileSite = "m.wallet.sandbox";
    static constexpr const char* missingKeyMessage = "缺少partner或者seller或者私钥。";

    WalletPayment() = delete;

    // The twelve `key="value"` fields joined by "&", values unescaped; a field whose value the
    // order answer lacks is left out. `amount` is the channel part (or the top-up amount).
    static std::string orderText(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind);
    // `orderText` followed by its escaped RSA/SHA-1 signature and sign type; nothing when the
    // key cannot sign.
    static std::optional<std::string> signedOrder(const std::string& orderText, const std::string& privateKey);

    // Decodes the merchant keys, stores `zfbPayType` and the awaited order, signs and pays.
    // Missing keys, or a private key that cannot sign, stop with the missing-key dialog (answers
    // false).
    static bool handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                         kit::WalletClient::ResultHandler callback);

    // The one order a wallet result may settle: its `out_trade_no` and `total_fee`, kept in the
    // store from the hand-over on, so that a result arriving by return address finds it too.
    static void awaitOrder(const std::string& outTradeNo, const std::string& totalFee);
    // True, once, for a result whose signed `out_trade_no` and `total_fee` are the awaited
    // order's; the order is then no longer awaited. A replayed or foreign result settles nothing.
    static bool settlesAwaitedOrder(const WalletResult& result);
};
