/*
 * Reads the two payment services' notices. Each reader verifies an RSA-SHA1 signature with that
 * service's public key from the shared PaymentKeys, then checks the service's success field. It
 * returns the order number and amount as text.
 */
#include "sandbox/endpoints/PaymentNotices.h"

#include "sandbox/Endpoint.h"
#include "sandbox/PaymentKeys.h"
#include "sandbox/PaymentServices.h"
#include "sandbox/RsaSha1.h"

namespace sandbox {

std::variant<PaidNotice, Json> readWalletNotice(const Json& notice) {
    // The wallet's signature is checked against text that walletNoticeText builds from the
    // notice's fields.
    if (!notice.is_object() || !rsaSha1Verify(PaymentServices::walletNoticeText(notice), notice.value("sign", ""),
                                              PaymentKeys::shared().wallet.publicKey))
        return failure("签名错误");
    // This is checked only after the signature, so an unsigned notice is always refused as a
    // signature error.
    if (notice.value("trade_status", "") != "TRADE_SUCCESS") return failure("交易未成功");
    return PaidNotice{notice.value("out_trade_no", ""), notice.value("total_fee", "")};
}

std::variant<PaidNotice, Json> readAggregatorNotice(const Json& notice) {
    if (!notice.is_object()) return failure("签名错误");
    const std::string transdata = notice.value("transdata", "");
    // The signature covers the transdata text itself, before it is parsed.
    if (!rsaSha1Verify(transdata, notice.value("sign", ""), PaymentKeys::shared().aggregatorPlatform.publicKey))
        return failure("签名错误");
    // Parsing runs without exceptions: invalid JSON gives a non-object, which is refused below.
    const Json result = Json::parse(transdata, nullptr, false);
    // The result must be the string "0"; the number 0 fails.
    if (!result.is_object() || result.value("result", "") != "0") return failure("交易未成功");
    return PaidNotice{result.value("cporderid", ""), result.value("money", "")};
}

}  // namespace sandbox
