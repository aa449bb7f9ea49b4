#pragma once

#include "sandbox/FaultTable.h"
#include "sandbox/RequestLog.h"
#include "sandbox/SandboxJson.h"
#include "sandbox/ShopState.h"

#include <string>

namespace sandbox {

// The test-only controls under "/sandbox/": each takes its parameters from a JSON object (the
// POST body, or the query of a GET) and answers a JSON object; an unknown control or bad
// parameters answer {"ok": false, "error": ...}.
//   POST /sandbox/reset                    back to the seed; faults and the request log cleared
//   POST /sandbox/clock      {offset}      seconds added to the real clock
//   POST /sandbox/sellout    {pn_id|p_id, mobile?, wins?}  sell every remaining share of a
//                            period, to the user of `mobile` when given (who wins when nobody
//                            else bought); with `wins` true that buyer draws the lucky number
//   POST /sandbox/fault      {endpoint, body?, status?, content_type?, delay?, times?, pad_to?}
//                                          (only `endpoint`: clears its fault; `pad_to` N follows
//                                          the body with spaces up to N bytes, larger than a
//                                          control's own body may be)
//   GET  /sandbox/requests   {endpoint?}   received requests; POST or DELETE clears them
//   POST /sandbox/user       {mobile, password?, coins?, nickname?}
//   GET  /sandbox/key                      the key K and its cipher; POST /sandbox/rotate-key
//   POST /sandbox/config     {conf?, notice?, update?, payment?, pay?}  merged (null removes a key)
//   GET  /sandbox/sms        {account}     the last code sent to a number
//   GET  /sandbox/period     {pn_id}       a period's sale and draw, for checks
//   GET  /sandbox/debug                    texts reported to DEBUG
//   GET  /sandbox/payment-keys             the sandbox's RSA pairs (merchant, wallet, aggregator)
//   POST /sandbox/payment    {outcome?, return?}  what the next payments at the services do:
//                                          paid|failed|cancelled|forged|none|replay (the last
//                                          paid result again, paying nothing), and how the
//                                          wallet returns: callback|address|later (not yet)
//   GET  /sandbox/payment-results          the paid results each service gave, oldest first:
//                                          {wallet: [dictionary...], aggregator: [result...]}
//   GET  /sandbox/account    {mobile}      a user's coins, purchases (shares and numbers), nickname
//                                          and uploaded picture ("avatar", served under
//                                          /sandbox/uploads/)
//   GET  /sandbox/feedback                 the feedback received, with its pictures' names and sizes
//   GET  /sandbox/bask                     the winners' posts, with their pictures' names and sizes
class SandboxControls {
public:
    SandboxControls(ShopState& state, FaultTable& faults, RequestLog& log)
        : state_(state), faults_(faults), log_(log) {}

    // Sets `status` to the HTTP status of the answer.
    Json handle(const std::string& method, const std::string& name, const Json& params, int& status);

private:
    Json sellOut(const Json& params);
    Json setFault(const Json& params);
    Json addUser(const Json& params);
    Json mergeConfig(const Json& params);
    Json period(const Json& params);
    Json paymentKeys();
    Json setPaymentScript(const Json& params);
    Json account(const Json& params);
    Json deliver(const Json& params);
    Json feedback();
    Json baskPosts();
    Json uploadedPictures(const std::vector<std::string>& names) const;

    ShopState& state_;
    FaultTable& faults_;
    RequestLog& log_;
};

}  // namespace sandbox
