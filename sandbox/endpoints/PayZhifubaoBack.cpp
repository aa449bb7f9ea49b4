#include "sandbox/PaymentKeys.h"
#include "sandbox/PaymentServices.h"
#include "sandbox/RsaSha1.h"
#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The wallet service's notice of a paid purchase order, signed with the wallet's key.
Endpoint payZhifubaoBackEndpoint() {
    return {
        "PAY_ZHIFUBAO_BACK",
        {},
        [](const EndpointCall& call) {
            const Json& notice = call.body;
            if (!notice.is_object() || !rsaSha1Verify(PaymentServices::walletNoticeText(notice),
                                                      notice.value("sign", ""), PaymentKeys::shared().wallet.publicKey))
                return failure("签名错误");
            if (notice.value("trade_status", "") != "TRADE_SUCCESS") return failure("交易未成功");
            return settledAnswer(call.state, notice.value("out_trade_no", ""), notice.value("total_fee", ""));
        },
        SignedFrom::service};
}

}  // namespace sandbox
