/*
 * Builds the purchase order endpoints and the payment notice endpoints. A purchase order is read
 * from the JSON body and created in the shop state. When its channel part is zero, it is settled
 * at once. Otherwise a notice endpoint later reads the service's notice, parses the paid amount,
 * and settles through the ShopState method it was given.
 */
#include "sandbox/endpoints/OrderEndpoints.h"

#include "sandbox/Amount.h"

#include <optional>

namespace sandbox {

namespace {

// An amount sent as decimal text; nothing for anything else.
std::optional<std::int64_t> amountOf(const Json& object, const std::string& key) {
    // Amounts must arrive as JSON strings; a number such as 5 instead of "5" is rejected.
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return std::nullopt;
    return parseAmount(object[key].get_ref<const std::string&>());
}

Json orderAnswer(const EndpointCall& call, const std::string& channelKey) {
    const Json& body = call.body;
    const auto total = amountOf(body, "total_pay");
    const auto balance = amountOf(body, "balance_pay");
    const auto channel = amountOf(body, channelKey);
    // Any missing or malformed top-level field gives the same message.
    if (!total || !balance || !channel || !body.contains("info") || !body["info"].is_array() ||
        !body.contains("u_id") || !body["u_id"].is_string())
        return failure("订单信息有误");
    ShopOrder order;
    order.uid = body["u_id"].get<std::string>();
    order.total = *total;
    order.balance = *balance;
    order.channel = *channel;
    for (const Json& line : body["info"]) {
        const auto shares = amountOf(line, "shop_num");
        // The cap keeps the share count within int before the cast below.
        if (!shares || !line.contains("pn_id") || !line["pn_id"].is_string() || *shares > 1000000)
            return failure("订单信息有误");
        order.lines.push_back({line["pn_id"].get<std::string>(), static_cast<int>(*shares)});
    }
    // The state decides whether the order is acceptable, and its error text is passed through
    // unchanged.
    const auto attempt = call.state.createOrder(std::move(order));
    if (!attempt.order) return failure(attempt.error);
    const ShopOrder& created = *attempt.order;
    Json answer = success(created.channel == 0 ? "支付成功，您已成功参与夺宝！" : "下单成功");
    answer["out_trade_no"] = created.outTradeNo;
    answer["name"] = "星澜集市夺宝";
    // The description counts the total as shares; for example, a total of 5 gives "参与夺宝5人次".
    answer["description"] = "参与夺宝" + std::to_string(created.total) + "人次";
    // Channel 0 means nothing is due from a service, so the order is settled here with a paid
    // amount of 0.
    if (created.channel == 0) {
        const std::string error = call.state.settleOrder(created.outTradeNo, 0);
        if (!error.empty()) return failure(error);
    }
    return answer;
}

}  // namespace

Endpoint purchaseOrderEndpoint(std::string name, std::string channelKey) {
    // The channel key is signed along with the amounts, so each channel's endpoint signs its own
    // field.
    std::vector<std::string> signedKeys = {"u_id", "total_pay", "balance_pay", channelKey};
    return {std::move(name), std::move(signedKeys),
            [channelKey](const EndpointCall& call) { return orderAnswer(call, channelKey); }, SignedFrom::body};
}

// The reader and the settler are copied into the closure. The endpoint lists no signed keys and is
// marked SignedFrom::service; the reader checks the signature.
Endpoint paidNoticeEndpoint(std::string name, NoticeReader read, OrderSettler settle) {
    return {std::move(name),
            {},
            [read, settle](const EndpointCall& call) {
                const auto notice = read(call.body);
                if (const Json* refusal = std::get_if<Json>(&notice)) return *refusal;
                const PaidNotice& paid = std::get<PaidNotice>(notice);
                // The service's amount text goes through the same parser as order amounts, and
                // unparsable text is refused before anything is settled.
                const auto amount = parseAmount(paid.amount);
                if (!amount) return failure("金额有误");
                const std::string refusal = (call.state.*settle)(paid.outTradeNo, *amount);
                // An empty reply from the settler means the order was settled, which is answered
                // with the message "success".
                return refusal.empty() ? success("success") : failure(refusal);
            },
            SignedFrom::service};
}

}  // namespace sandbox
