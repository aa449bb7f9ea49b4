/*
 * Sends signed aggregator transaction data to a payment service on the origin of the order's
 * notify address, and reads the signed results that come back. startPay decodes the form fields,
 * parses the `transdata` JSON, takes its notify address's origin, and posts the whole original
 * text to that origin plus servicePath; the reply's status and result object go to the handler.
 * checkPayResult and signedTransaction work on the form text a paid result carries: one verifies
 * its RSA signature, the other returns the parsed transaction. The stored app id, channel and
 * scheme are not read by any of these methods.
 */
#include "kit/services/AggregatorClient.h"

#include "kit/foundation/RSASignature.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "kit/net/PercentEncoding.h"

namespace kit {

namespace {

// "http://host:port" of an address; empty when it has no scheme.
std::string originOf(const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    return address.substr(0, address.find('/', scheme + 3));
}

Json failure(const std::string& message) { return Json{{"ErrorMsg", message}}; }

}  // namespace

AggregatorClient& AggregatorClient::shared() {
    static AggregatorClient client;
    return client;
}

void AggregatorClient::setAppId(std::string appId, std::string channelId) {
    appId_ = std::move(appId);
    channelId_ = std::move(channelId);
}

void AggregatorClient::startPay(const std::string& transactionData, ResultHandler handler) {
    const auto order = parseJson(decodeFormFields(transactionData)["transdata"]);
    const std::string origin = order && order->is_object() ? originOf(textOf(*order, "notifyurl")) : "";
    if (origin.empty()) {
        // Even this early failure is posted, so the handler always runs later on the main loop and
        // never inside startPay.
        RunLoop::main().post([handler] { handler(failed, failure("交易数据为空")); });
        return;
    }
    HttpClient::shared().postJson(
        origin + servicePath, {}, Json{{"transdata", transactionData}}, HttpRequest::kDefaultTimeout,
        [handler](JsonResult answer) {
            // A transport error and a body that is not a JSON object both report failed with an
            // ErrorMsg.
            if (!answer.ok() || !answer.value->is_object()) {
                handler(failed, failure("网络连接失败"));
                return;
            }
            const Json& reply = *answer.value;
            const Json result =
                reply.contains("result") && reply["result"].is_object() ? reply["result"] : Json::object();
            // A reply without "status" reports failed, still passing its result object, or an
            // empty object when it has none.
            handler(reply.contains("status") ? intValue(textOf(reply, "status")) : failed, result);
        });
}

bool AggregatorClient::checkPayResult(const std::string& signature, const std::string& publicKey) {
    auto fields = decodeFormFields(signature);
    // Empty transdata is refused before any verification; `sign` is passed as found, even when
    // absent.
    return !fields["transdata"].empty() && RSASignature::verify(fields["transdata"], fields["sign"], publicKey);
}

Json AggregatorClient::signedTransaction(const std::string& signature) {
    const auto transaction = parseJson(decodeFormFields(signature)["transdata"]);
    // Unparsable or non-object transdata gives a null Json rather than an empty object.
    return transaction && transaction->is_object() ? *transaction : Json();
}

}  // namespace kit
