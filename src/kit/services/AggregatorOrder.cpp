/*
 * Builds the form text that AggregatorClient::startPay sends: the order's fields as JSON, signed
 * with the merchant key, with the currency fixed to "RMB".
 */
#include "kit/services/AggregatorOrder.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/RSASignature.h"
#include "kit/net/PercentEncoding.h"

namespace kit {

std::string AggregatorOrder::transactionData() const {
    const std::string transdata = Json{
        {"appid", appId},
        {"waresid", waresId},
        {"cporderid", merchantOrderId},
        {"price", price},
        {"currency", "RMB"},
        {"appuserid", appUserId},
        {"waresname", waresName},
        {"cpprivateinfo", privateInfo},
        {"notifyurl", notifyURL}}.dump();
    const auto signature = RSASignature::sign(transdata, merchantPrivateKey);
    // A key that cannot sign gives empty text, which startPay then reports as failed because no
    // origin can be read from it.
    if (!signature) return {};
    // Both values are percent-encoded so that '&' and '=' inside the JSON or signature cannot
    // split the form fields.
    return "transdata=" + percentEncode(transdata) + "&sign=" + percentEncode(*signature) + "&signtype=RSA";
}

}  // namespace kit
