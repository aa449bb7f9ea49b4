#include "sandbox/PaymentKeys.h"
#include "sandbox/RsaSha1.h"
#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The aggregator's notice of a paid purchase order: `transdata` signed with its platform key.
Endpoint payAibeiBackEndpoint() {
    return {
        "PAY_AIBEI_BACK",
        {},
        [](const EndpointCall& call) {
            const Json& notice = call.body;
            if (!notice.is_object()) return failure("签名错误");
            const std::string transdata = notice.value("transdata", "");
            if (!rsaSha1Verify(transdata, notice.value("sign", ""), PaymentKeys::shared().aggregatorPlatform.publicKey))
                return failure("签名错误");
            const Json result = Json::parse(transdata, nullptr, false);
            if (!result.is_object() || result.value("result", "") != "0") return failure("交易未成功");
            return settledAnswer(call.state, result.value("cporderid", ""), result.value("money", ""));
        },
        SignedFrom::service};
}

}  // namespace sandbox
