#pragma once

#include "net/WalletResult.h"
#include "shop/AwaitedOrders.h"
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

    // Decodes the merchant keys, stores `zfbPayType`, awaits the order (which buys `bought`, null
    // for a top-up), signs and pays. Missing keys, or a private key that cannot sign, stop with
    // the missing-key dialog (answers false).
    static bool handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                         const kit::Json& bought, kit::WalletClient::ResultHandler callback);

    // The awaited order a verified result pays, which is then settled: its signed `out_trade_no`
    // and `total_fee` are those of the order, and the order is `handedOver` when the listener
    // handed one over. Nothing for a replayed or foreign result.
    static std::optional<AwaitedOrders::Settled> settledOrder(const WalletResult& result,
                                                              const std::optional<std::string>& handedOver);
};
