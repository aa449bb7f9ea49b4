/*
 * Serves the sandbox's test controls. handle passes each method and control name to a handler
 * while it holds the shop state's mutex for the whole call, so each control reads and changes the
 * state in one step. Parameters come from JSON bodies or from GET queries, so textParam,
 * numberParam and flagParam accept both typed values and their text forms. Those helpers throw
 * BadParameter, which handle answers with status 400 and the error message. The handlers work on
 * the shop state, the fault table and the request log, and each answer is a JSON object with ok.
 */
#include "sandbox/SandboxControls.h"

#include "sandbox/PaymentKeys.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sandbox {

namespace {

// The largest answer a fault may pad to: past any client's answer limit, within a test's memory.
constexpr double kMaxPaddedBody = 64.0 * 1024 * 1024;

// A control's parameter error: answered with status 400.
struct BadParameter : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key gives the empty text. An integer is turned into its decimal text, so a pn_id of 5
// matches "5". Floats, booleans and objects are rejected.
std::string textParam(const Json& params, const char* key) {
    if (!params.is_object() || !params.contains(key)) return "";
    const Json& value = params[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    throw BadParameter(std::string("parameter must be text: ") + key);
}

double numberParam(const Json& params, const char* key, double fallback) {
    if (!params.is_object() || !params.contains(key)) return fallback;
    const Json& value = params[key];
    double number = fallback;
    // Numeric texts are read with std::stod, so a query's "2.5" works like 2.5. A text with no
    // leading number throws.
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        try {
            number = std::stod(value.get<std::string>());
        } catch (const std::exception&) {
            throw BadParameter(std::string("parameter must be a number: ") + key);
        }
    } else {
        throw BadParameter(std::string("parameter must be a number: ") + key);
    }
    // Rejects infinity and NaN, which stod accepts from texts such as inf and nan, before any
    // range check or cast sees them.
    if (!std::isfinite(number)) throw BadParameter(std::string("parameter must be finite: ") + key);
    return number;
}

// true, false, or their texts "1", "true", "0", "false" (a GET's query is text).
bool flagParam(const Json& params, const char* key) {
    if (!params.is_object() || !params.contains(key)) return false;
    const Json& value = params[key];
    if (value.is_boolean()) return value.get<bool>();
    // Only texts are compared here, so a JSON number such as 1 is rejected rather than read as
    // true.
    if (value == "1" || value == "true") return true;
    if (value == "0" || value == "false") return false;
    throw BadParameter(std::string("parameter must be true or false: ") + key);
}

Json ok() { return Json{{"ok", true}}; }

}  // namespace

// status is set to 200 first. It becomes 404 for an unknown pair of method and name, or 400 on
// BadParameter.
Json SandboxControls::handle(const std::string& method, const std::string& name, const Json& params, int& status) {
    status = 200;
    try {
        // scoped_lock takes the mutex exclusively for every control, including the ones that only
        // read.
        std::scoped_lock lock(state_.mutex());
        const bool post = method == "POST";
        if (name == "reset" && post) {
            // reset also clears all faults and the request log, so a test starts with no faults
            // and no logged requests.
            state_.reset();
            faults_.clearAll();
            log_.clear();
            return ok();
        }
        if (name == "clock" && post) {
            const double offset = numberParam(params, "offset", 0);
            // The offset is in seconds and may be at most ten years either way. It is stored in
            // milliseconds, so 1.5 becomes 1500.
            if (std::fabs(offset) > 10.0 * 365 * 24 * 3600) throw BadParameter("offset out of range");
            state_.setClockOffset(static_cast<std::int64_t>(offset * 1000));
            return Json{{"ok", true}, {"now", state_.nowMs()}};
        }
        if (name == "sellout" && post) return sellOut(params);
        if (name == "fault" && post) return setFault(params);
        if (name == "requests" && method == "GET")
            return Json{{"ok", true}, {"requests", log_.list(textParam(params, "endpoint"))}};
        // DELETE and POST both clear the log. GET lists it, filtered by the endpoint parameter
        // when one is given.
        if (name == "requests" && (method == "DELETE" || post)) {
            log_.clear();
            return ok();
        }
        if (name == "user" && post) return addUser(params);
        if (name == "key" && method == "GET")
            return Json{{"ok", true}, {"key", state_.key()}, {"cipher", state_.cipher()}};
        if (name == "rotate-key" && post) {
            state_.rotateKey();
            return Json{{"ok", true}, {"key", state_.key()}, {"cipher", state_.cipher()}};
        }
        if (name == "config" && post) return mergeConfig(params);
        if (name == "sms" && method == "GET") {
            const auto code = state_.smsCode(textParam(params, "account"));
            if (!code) throw BadParameter("no code was sent to this number");
            return Json{{"ok", true}, {"code", *code}};
        }
        if (name == "period" && method == "GET") return period(params);
        if (name == "payment-keys" && method == "GET") return paymentKeys();
        if (name == "payment" && post) return setPaymentScript(params);
        if (name == "payment-results" && method == "GET") {
            // This is a copy of the kept results, so adding ok does not change the state.
            Json answer = state_.paidResults();
            answer["ok"] = true;
            return answer;
        }
        if (name == "feedback" && method == "GET") return feedback();
        if (name == "bask" && method == "GET") return baskPosts();
        if (name == "account" && method == "GET") return account(params);
        if (name == "deliver" && post) return deliver(params);
        if (name == "debug" && method == "GET") return Json{{"ok", true}, {"reports", state_.debugReports()}};
        // Reached when the name is unknown or the method does not match it, as with GET reset.
        status = 404;
        return Json{{"ok", false}, {"error", "unknown control: " + method + " " + name}};
    } catch (const BadParameter& error) {
        status = 400;
        return Json{{"ok", false}, {"error", error.what()}};
    }
}

Json SandboxControls::paymentKeys() {
    const PaymentKeys& keys = PaymentKeys::shared();
    // Both halves of each pair are given out, so a test can sign as the client or check what the
    // sandbox signed.
    auto pair = [](const RsaKeyPair& keyPair) {
        return Json{{"private", keyPair.privateKey}, {"public", keyPair.publicKey}};
    };
    return Json{{"ok", true},
                {"merchant", pair(keys.merchant)},
                {"wallet", pair(keys.wallet)},
                {"aggregator_app", pair(keys.aggregatorApp)},
                {"aggregator_platform", pair(keys.aggregatorPlatform)}};
}

Json SandboxControls::setPaymentScript(const Json& params) {
    // Changes the script in place. An empty or absent parameter keeps the current value, so
    // outcome and return can be set separately.
    Json& script = state_.paymentScript();
    const std::string outcome = textParam(params, "outcome");
    const std::string way = textParam(params, "return");
    if (!outcome.empty()) {
        if (outcome != "paid" && outcome != "failed" && outcome != "cancelled" && outcome != "forged" &&
            outcome != "none" && outcome != "replay")
            throw BadParameter("outcome must be paid, failed, cancelled, forged, none or replay");
        script["outcome"] = outcome;
    }
    if (!way.empty()) {
        if (way != "callback" && way != "address" && way != "later")
            throw BadParameter("return must be callback, address or later");
        script["return"] = way;
    }
    return Json{{"ok", true}, {"payment", script}};
}

Json SandboxControls::account(const Json& params) {
    ShopUser* user = state_.userByMobile(textParam(params, "mobile"));
    if (!user) throw BadParameter("no such user");
    // Purchases are gathered from the running periods first, then from the closed ones.
    std::vector<const Period*> periods = state_.runningPeriods("");
    for (const Period* closed : state_.closedPeriods()) periods.push_back(closed);
    Json purchases = Json::array();
    for (const Period* period : periods)
        for (const Purchase* purchase : state_.purchasesOf(period->pnid, user->uid))
            purchases.push_back(
                Json{{"pn_id", purchase->pnid}, {"shares", purchase->shares}, {"numbers", purchase->numbers}});
    Json topUps = Json::array();
    for (const TopUp* topUp : state_.ledger().topUpsOf(user->uid))
        topUps.push_back(Json{{"amount", topUp->amount}, {"type", topUp->type}});
    Json frozen = Json::array();
    for (const FrozenCoins* coins : state_.ledger().frozenOf(user->uid))
        frozen.push_back(Json{{"pn_id", coins->pnid}, {"amount", coins->amount}});
    Json wins = Json::array();
    for (const Period* period : state_.winsOf(user->uid))
        wins.push_back(Json{{"pn_id", period->pnid}, {"status", state_.ledger().shippingState(period->pnid)}});
    const DeliveryAddress& delivery = user->delivery;
    return Json{{"ok", true},
                {"u_id", user->uid},
                {"money", user->money},
                {"purchases", purchases},
                {"nickname", user->nickname},
                {"avatar", user->avatar},
                {"top_ups", topUps},
                {"frozen", frozen},
                {"wins", wins},
                {"delivery",
                 {{"name", delivery.name},
                  {"mobile", delivery.mobile},
                  {"phone", delivery.phone},
                  {"region", delivery.region},
                  {"address", delivery.address}}}};
}

Json SandboxControls::uploadedPictures(const std::vector<std::string>& names) const {
    Json pictures = Json::array();
    for (const std::string& name : names) {
        const UploadStore::Upload* upload = state_.uploads().find(name);
        // An upload that cannot be found is still listed, with a default-constructed size, so the
        // list keeps one entry per name.
        const PictureSize size = upload ? pngSize(upload->bytes) : PictureSize{};
        pictures.push_back(Json{{"name", name}, {"width", size.width}, {"height", size.height}});
    }
    return pictures;
}

Json SandboxControls::baskPosts() {
    Json list = Json::array();
    // What users posted; the seeded posts only fill the lists.
    for (const BaskPost& post : state_.baskPosts())
        if (!post.seeded)
            list.push_back(Json{{"u_id", post.uid},
                                {"pn_id", post.pnid},
                                {"p_id", post.pid},
                                {"text", post.text},
                                {"pictures", uploadedPictures(post.pictures)},
                                {"time", post.timeMs}});
    return Json{{"ok", true}, {"posts", list}};
}

Json SandboxControls::feedback() {
    Json list = Json::array();
    for (const Feedback& message : state_.feedback()) {
        const Json pictures = uploadedPictures(message.pictures);
        list.push_back(
            Json{{"u_id", message.uid}, {"text", message.text}, {"pictures", pictures}, {"time", message.timeMs}});
    }
    return Json{{"ok", true}, {"feedback", list}};
}

Json SandboxControls::deliver(const Json& params) {
    const Period* won = state_.period(textParam(params, "pn_id"));
    // Only an announced win can be delivered: the period must exist, have a winner and be
    // announced.
    if (!won || won->winnerUid.empty() || !state_.isAnnounced(*won))
        throw BadParameter("no announced win of this pn_id");
    std::string status = textParam(params, "status");
    // Without a status, the ledger's delivered state is set.
    if (status.empty()) status = UserLedger::deliveredState;
    state_.ledger().setShippingState(won->pnid, status);
    return Json{{"ok", true}, {"pn_id", won->pnid}, {"status", status}};
}

Json SandboxControls::sellOut(const Json& params) {
    std::string pnid = textParam(params, "pn_id");
    // Without a pn_id, the running period of the given p_id is sold out.
    if (pnid.empty()) {
        const Period* running = state_.runningPeriod(textParam(params, "p_id"));
        if (!running) throw BadParameter("no running period for this p_id");
        pnid = running->pnid;
    }
    const Period* target = state_.period(pnid);
    if (!target) throw BadParameter("no such period");
    if (target->closed) throw BadParameter("period already sold out");
    std::string buyer;
    // With a mobile, that user becomes the buyer. Without one, the buyer is passed on empty.
    if (const std::string mobile = textParam(params, "mobile"); !mobile.empty()) {
        const ShopUser* user = state_.userByMobile(mobile);
        if (!user) throw BadParameter("no such user");
        buyer = user->uid;
    }
    if (!state_.sellOut(pnid, buyer, flagParam(params, "wins"))) throw BadParameter("nothing could be sold");
    // Answers with the same view that the period control gives.
    Json answer = period(Json{{"pn_id", pnid}});
    return answer;
}

Json SandboxControls::setFault(const Json& params) {
    const std::string endpoint = textParam(params, "endpoint");
    if (endpoint.empty()) throw BadParameter("endpoint is required");
    // A request that names only an endpoint removes that endpoint's fault instead of setting one.
    if (params.size() == 1) {
        faults_.clear(endpoint);
        return ok();
    }
    Fault fault;
    fault.delaySeconds = numberParam(params, "delay", 0);
    if (fault.delaySeconds < 0 || fault.delaySeconds > 120) throw BadParameter("delay must be 0 to 120 seconds");
    // body and content_type are stored only when they are present, so an absent one stays unset in
    // the Fault.
    if (params.contains("body")) fault.body = textParam(params, "body");
    if (params.contains("pad_to")) {
        const double padTo = numberParam(params, "pad_to", 0);
        // Padding needs a body. A body longer than pad_to is kept as it is, because resize takes
        // the larger of the two sizes. Example: body {} with pad_to 10 gives {} followed by 8
        // spaces.
        if (!fault.body) throw BadParameter("pad_to needs a body");
        if (padTo < 0 || padTo > kMaxPaddedBody) throw BadParameter("pad_to must be 0 to 64 MiB");
        // Spaces after a JSON document are JSON's own white space: a good answer stays good.
        fault.body->resize(std::max(fault.body->size(), static_cast<size_t>(padTo)), ' ');
    }
    // Ranges are checked before the conversion to int, which a huge number would overflow.
    const double status = numberParam(params, "status", 200);
    if (status < 100 || status > 599) throw BadParameter("status must be 100 to 599");
    fault.status = static_cast<int>(status);
    if (params.contains("content_type")) fault.contentType = textParam(params, "content_type");
    // times defaults to 1. Values up to a billion either way pass, the cast drops any fraction,
    // and 0 is refused, so 0.5 also becomes 0 and is refused.
    const double times = numberParam(params, "times", 1);
    if (std::fabs(times) > 1e9) throw BadParameter("times out of range");
    fault.times = static_cast<int>(times);
    if (fault.times == 0) throw BadParameter("times must not be 0");
    faults_.set(endpoint, fault);
    return ok();
}

Json SandboxControls::addUser(const Json& params) {
    const std::string mobile = textParam(params, "mobile");
    if (mobile.empty()) throw BadParameter("mobile is required");
    if (state_.userByMobile(mobile)) throw BadParameter("mobile already registered");
    std::string password = textParam(params, "password");
    // An empty or missing password gets the fixed default.
    if (password.empty()) password = "123456";
    const double coins = numberParam(params, "coins", 0);
    if (coins < 0 || coins > 1e12) throw BadParameter("coins out of range");
    const ShopUser& user =
        state_.addUser(mobile, password, static_cast<std::int64_t>(coins), textParam(params, "nickname"));
    return Json{{"ok", true},
                {"u_id", user.uid},
                {"token", user.token},
                {"money", std::to_string(user.money)},
                {"nickname", user.nickname}};
}

Json SandboxControls::mergeConfig(const Json& params) {
    if (!params.is_object()) throw BadParameter("a JSON object is required");
    // Only these five sections are merged; any other key in params is ignored.
    for (const char* section : {"conf", "notice", "update", "payment", "pay"}) {
        if (!params.contains(section)) continue;
        if (!params[section].is_object()) throw BadParameter(std::string(section) + " must be an object");
        Json& target = state_.config()[section];
        // A section that is missing, or is not an object, is replaced by an empty object before
        // the merge.
        if (!target.is_object()) target = Json::object();
        for (const auto& [key, value] : params[section].items()) {
            // The merge is one level deep: a null value deletes its key, and any other value
            // replaces the old one whole. Example: {conf: {a: null, b: 2}} removes conf.a and sets
            // conf.b to 2.
            if (value.is_null()) {
                target.erase(key);
            } else {
                target[key] = value;
            }
        }
    }
    return Json{{"ok", true}, {"config", state_.config()}};
}

Json SandboxControls::period(const Json& params) {
    const Period* target = state_.period(textParam(params, "pn_id"));
    if (!target) throw BadParameter("no such period");
    Json answer = Json{{"ok", true},
                       {"pn_id", target->pnid},
                       {"p_id", target->pid},
                       {"pro_no", target->proNo},
                       {"num", target->shares},
                       {"sold", target->sold},
                       {"closed", target->closed}};
    // Draw details are added only once the period is closed.
    if (target->closed) {
        answer["lucky"] = std::to_string(target->luckyNumber);
        answer["sum"] = std::to_string(target->drawSum);
        answer["winner"] = target->winnerUid;
        // Milliseconds rounded up to whole seconds: 1500 gives 2, 1000 gives 1 and 0 gives 0.
        answer["announce_countdown"] = (target->announceMs + 999) / 1000;
        answer["announced"] = state_.isAnnounced(*target);
        Json times = Json::array();
        // Purchases the state no longer finds are skipped, so there may be fewer times than draw
        // ids.
        for (std::int64_t id : target->drawPurchaseIds)
            if (const Purchase* purchase = state_.purchase(id)) times.push_back(purchase->timeMs);
        answer["draw_times_ms"] = times;
        // next_pn_id is added only when the product has a running period again.
        if (const Period* next = state_.runningPeriod(target->pid)) answer["next_pn_id"] = next->pnid;
    }
    return answer;
}

}  // namespace sandbox
