#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The user's frozen coins and their total; coins whose day has passed are given back first.
Endpoint userFreezeEndpoint() {
    return {"USER_FREEZE", {"u_id"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"u_id"})) return *error;
                if (!call.user()) return failure("用户不存在");
                call.state.releaseFrozen();
                std::int64_t total = 0;
                Json records = Json::array();
                for (const FrozenCoins* coins : call.state.ledger().frozenOf(call.param("u_id"))) {
                    total += coins->amount;
                    records.push_back(call.answers.frozenRecord(*coins));
                }
                Json answer = success("");
                answer["total_money"] = std::to_string(total);
                answer["arr"] = records;
                return answer;
            }};
}

}  // namespace sandbox
