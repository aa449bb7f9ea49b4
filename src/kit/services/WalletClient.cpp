#include "kit/services/WalletClient.h"

#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "kit/net/PercentEncoding.h"
#include "kit/net/Url.h"
#include "kit/ui/Application.h"

namespace kit {

namespace {

// "http://host:port" of the order's notify address; empty when there is none.
std::string serviceOrigin(const std::string& orderString) {
    const std::string marker = "notify_url=\"";
    const size_t start = orderString.find(marker);
    if (start == std::string::npos) return {};
    const size_t end = orderString.find('"', start + marker.size());
    const std::string address = orderString.substr(start + marker.size(), end - start - marker.size());
    const size_t scheme = address.find("://");
    // A missing closing quote is caught here; the substr above simply took the rest of the text.
    if (end == std::string::npos || scheme == std::string::npos) return {};
    return address.substr(0, address.find('/', scheme + 3));
}

Json networkFailure() { return Json{{"resultStatus", "6002"}, {"memo", "网络连接出错"}, {"result", ""}}; }

}  // namespace

WalletClient& WalletClient::shared() {
    static WalletClient client;
    return client;
}

void WalletClient::payOrder(const std::string& orderString, const std::string& scheme, ResultHandler callback) {
    const std::string origin = serviceOrigin(orderString);
    if (origin.empty()) {
        // Posted, so the callback never runs inside payOrder.
        RunLoop::main().post([callback] { callback(networkFailure()); });
        return;
    }
    HttpClient::shared().postJson(
        origin + servicePath, {}, Json{{"order", orderString}}, HttpRequest::kDefaultTimeout,
        [callback, scheme](JsonResult answer) {
            // A transport error and a non-object body both report the 6002 dictionary.
            if (!answer.ok() || !answer.value->is_object()) {
                callback(networkFailure());
                return;
            }
            const Json& reply = *answer.value;
            const std::string way = textOf(reply, "return");
            // The wallet application is still open: its result comes back by address when it does.
            if (way == "later") return;
            // A missing or non-object result becomes a null Json, whichever route it then takes.
            const Json result = reply.contains("result") && reply["result"].is_object() ? reply["result"] : Json();
            // On this route the callback given to payOrder is not called; the result goes through
            // the application's inbound address instead.
            if (way == "address")
                Application::shared().handleOpenURL(resultAddress(scheme, result));
            else
                callback(result);
        });
}

void WalletClient::processOrderWithPaymentResult(std::string_view address, const ResultHandler& handler) {
    // Takes the whole query as percent-encoded JSON, the form resultAddress writes.
    const auto result = parseJson(percentDecode(Url::parse(address).query));
    // No handler means nothing happens; unparsable or non-object text reaches the handler as null.
    if (handler) handler(result && result->is_object() ? *result : Json());
}

std::string WalletClient::resultAddress(std::string_view scheme, const Json& result) {
    return std::string(scheme) + "://safepay/?" + percentEncode(result.dump());
}

}  // namespace kit
