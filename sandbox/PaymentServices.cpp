/*
 * Plays the wallet and aggregator payment services. Each pay call reads the payment script under a
 * shared lock, checks the merchant's RSA-SHA1 signature and then branches on the scripted outcome.
 * For a genuine payment it posts a signed notice to the shop through notify. Only when the shop
 * answers succeed "1" does it build the signed result and keep it under an exclusive lock for
 * later replays. A forged outcome signs a slightly different text, so its result fails
 * verification, and it is never kept.
 */
#include "sandbox/PaymentServices.h"

#include "sandbox/PaymentKeys.h"
#include "sandbox/QueryString.h"
#include "sandbox/RsaSha1.h"

#include <httplib.h>

#include <mutex>
#include <regex>
#include <shared_mutex>
#include <utility>

namespace sandbox {

namespace {

constexpr std::string_view kSignMarker = "&sign=\"";

Json walletResult(const std::string& status, const std::string& memo) {
    return Json{{"resultStatus", status}, {"memo", memo}, {"result", ""}};
}

Json aggregatorAnswer(int status, Json result) { return Json{{"status", status}, {"result", std::move(result)}}; }

// "transdata=...&sign=...&signtype=RSA" with both values escaped, as the aggregator writes
// signed data. The signature is made over `signedText` (a forged result signs another text).
std::string signedData(const std::string& transdata, const std::string& signedText, const std::string& privateKey) {
    const auto signature = rsaSha1Sign(signedText, privateKey);
    return "transdata=" + encodeQueryComponent(transdata) + "&sign=" + encodeQueryComponent(signature.value_or("")) +
           "&signtype=RSA";
}

}  // namespace

Json PaymentServices::script() {
    std::shared_lock lock(state_.mutex());
    return std::as_const(state_).paymentScript();
}

void PaymentServices::keepPaidResult(const char* service, const Json& result) {
    std::unique_lock lock(state_.mutex());
    // operator[] creates the service's list on first use, and each genuine payment is appended to
    // it, so a replay takes the newest.
    state_.paidResults()[service].push_back(result);
}

Json PaymentServices::lastPaidResult(const char* service) {
    std::shared_lock lock(state_.mutex());
    const Json& kept = std::as_const(state_).paidResults()[service];
    return kept.empty() ? Json() : kept.back();
}

std::string PaymentServices::walletNoticeText(const Json& notice) {
    // A missing field, or a notice that is not an object, gives an empty text, so the signed text
    // always has all three keys in this fixed order.
    auto field = [&notice](const char* key) { return notice.is_object() ? notice.value(key, std::string{}) : ""; };
    return "out_trade_no=" + field("out_trade_no") + "&total_fee=" + field("total_fee") +
           "&trade_status=" + field("trade_status");
}

std::map<std::string, std::string> PaymentServices::orderFields(const std::string& text) {
    // Matches key="value" at the start or after '&'. A value cannot contain quotes, and a repeated
    // key keeps its last value. Example: partner="7"&total_fee="0.01" gives {partner: 7,
    // total_fee: 0.01}.
    static const std::regex field("(?:^|&)([A-Za-z_]+)=\"([^\"]*)\"");
    std::map<std::string, std::string> fields;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it)
        fields[(*it)[1].str()] = (*it)[2].str();
    return fields;
}

Json PaymentServices::notify(const std::string& address, const Json& notice, const std::string& ownBaseUrl) {
    const std::string prefix = ownBaseUrl + "/api/ios/sdk/";
    // Notices are posted only to paths under this sandbox's /api/ios/sdk/. Any other address fails
    // at once, with no request sent.
    if (address.rfind(prefix, 0) != 0) return Json{{"succeed", "0"}, {"msg", "notify address is not this shop"}};
    httplib::Client client(ownBaseUrl);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto answer = client.Post(address.substr(ownBaseUrl.size()), notice.dump(), "application/json");
    if (!answer) return Json{{"succeed", "0"}, {"msg", "notify address unreachable"}};
    const Json read = Json::parse(answer->body, nullptr, false);
    // An answer that is not JSON becomes a failure whose message is the raw body. Callers treat
    // anything other than succeed "1" as a failed payment.
    return read.is_discarded() ? Json{{"succeed", "0"}, {"msg", answer->body}} : read;
}

Json PaymentServices::walletPay(const Json& request, const std::string& ownBaseUrl) {
    const Json plan = script();
    const std::string outcome = plan.value("outcome", "paid");
    Json answer{{"result", nullptr}, {"return", plan.value("return", "callback")}};
    const auto reply = [&answer](Json result) {
        answer["result"] = std::move(result);
        return answer;
    };
    const std::string order = request.is_object() ? request.value("order", std::string{}) : "";

    // The signature is the quoted text after the first &sign=". If the marker or its closing quote
    // is missing, the order is rejected before any key is used. Example: a="1"&sign="xy" gives the
    // signed part a="1" and the signature xy.
    const size_t marker = order.find(kSignMarker);
    const size_t signEnd = marker == std::string::npos ? marker : order.find('"', marker + kSignMarker.size());
    if (signEnd == std::string::npos) return reply(walletResult("4000", "订单信息有误"));
    const std::string signedPart = order.substr(0, marker);
    // The signature is query-decoded before it is verified: %XX escapes become bytes and '+'
    // becomes a space.
    const std::string signature =
        decodeQueryComponent(order.substr(marker + kSignMarker.size(), signEnd - marker - kSignMarker.size()));
    const PaymentKeys& keys = PaymentKeys::shared();
    if (!rsaSha1Verify(signedPart, signature, keys.merchant.publicKey))
        return reply(walletResult("4000", "商户签名错误"));
    auto fields = orderFields(signedPart);

    // Every outcome, none included, first needs a verified order. none answers with a null result.
    if (outcome == "none") return answer;
    // A replay answers with the last kept wallet result, without notifying the shop or keeping
    // anything.
    if (outcome == "replay") return reply(lastPaidResult("wallet"));
    if (outcome == "failed") return reply(walletResult("4000", "订单支付失败"));
    if (outcome == "cancelled") return reply(walletResult("6001", "用户中途取消"));
    if (outcome != "forged") {
        // A field the order lacks becomes an empty text, because std::map operator[] inserts it.
        Json notice{{"out_trade_no", fields["out_trade_no"]},
                    {"total_fee", fields["total_fee"]},
                    {"trade_status", "TRADE_SUCCESS"}};
        notice["sign"] = rsaSha1Sign(walletNoticeText(notice), keys.wallet.privateKey).value_or("");
        const Json told = notify(fields["notify_url"], notice, ownBaseUrl);
        // If the shop does not acknowledge the notice, the payer gets a failure carrying the
        // shop's message, and nothing is kept.
        if (told.value("succeed", "") != "1") return reply(walletResult("4000", told.value("msg", "支付失败")));
    }
    const std::string resultText = signedPart + "&success=\"true\"";
    // A forged result carries a signature made over another text.
    const std::string signedText = outcome == "forged" ? resultText + " " : resultText;
    const std::string resultSignature = rsaSha1Sign(signedText, keys.wallet.privateKey).value_or("");
    Json result = walletResult("9000", "");
    result["result"] = resultText + "&sign_type=\"RSA\"&sign=\"" + resultSignature + "\"";
    if (outcome == "forged") return reply(result);
    // The result is kept before the return mode applies, so a return of later can still fetch it
    // through a replay.
    keepPaidResult("wallet", result);
    // A wallet application that returns later keeps the result until then.
    return answer["return"] == "later" ? answer : reply(result);
}

Json PaymentServices::aggregatorPay(const Json& request, const std::string& ownBaseUrl) {
    const std::string outcome = script().value("outcome", "paid");
    // The request's transdata is itself a query string, transdata=...&sign=.... Its inner
    // transdata is the JSON order, and sign is its Base64 signature made with the aggregator
    // application key.
    const QueryParams data = parseQuery(request.is_object() ? request.value("transdata", std::string{}) : "");
    const auto value = [&data](const char* key) {
        const auto found = data.find(key);
        return found == data.end() ? std::string{} : found->second;
    };
    const PaymentKeys& keys = PaymentKeys::shared();
    const Json order = Json::parse(value("transdata"), nullptr, false);
    if (!order.is_object() || !rsaSha1Verify(value("transdata"), value("sign"), keys.aggregatorApp.publicKey))
        return aggregatorAnswer(-1, Json{{"ErrorMsg", "交易数据签名错误"}});

    // none answers -1 with an empty result. replay answers 0 with the last kept result, or -1 when
    // nothing has been paid yet.
    if (outcome == "none") return aggregatorAnswer(-1, Json::object());
    if (outcome == "replay") {
        const Json last = lastPaidResult("aggregator");
        return last.is_null() ? aggregatorAnswer(-1, Json::object()) : aggregatorAnswer(0, last);
    }
    if (outcome == "failed") return aggregatorAnswer(-1, Json{{"ErrorMsg", "支付失败，请稍后重试"}});
    if (outcome == "cancelled") return aggregatorAnswer(99, Json{{"ErrorMsg", "用户取消支付"}});
    const Json result{{"cporderid", order.value("cporderid", "")},
                      {"appuserid", order.value("appuserid", "")},
                      {"money", order.value("price", "")},
                      {"result", "0"}};
    const std::string transdata = result.dump();
    // The forged result is signed over transdata plus a space, so verifying it against transdata
    // fails. The shop is not notified and nothing is kept.
    if (outcome == "forged")
        return aggregatorAnswer(
            0, Json{{"Signature", signedData(transdata, transdata + " ", keys.aggregatorPlatform.privateKey)}});
    const Json notice{{"transdata", transdata},
                      {"sign", rsaSha1Sign(transdata, keys.aggregatorPlatform.privateKey).value_or("")},
                      {"signtype", "RSA"}};
    const Json told = notify(order.value("notifyurl", ""), notice, ownBaseUrl);
    if (told.value("succeed", "") != "1")
        return aggregatorAnswer(-1, Json{{"ErrorMsg", told.value("msg", "支付失败")}});
    const Json paid{{"Signature", signedData(transdata, transdata, keys.aggregatorPlatform.privateKey)}};
    keepPaidResult("aggregator", paid);
    return aggregatorAnswer(0, paid);
}

}  // namespace sandbox
