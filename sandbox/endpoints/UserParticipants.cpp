#include "sandbox/endpoints/ShopEndpoints.h"

#include <algorithm>
#include <set>

namespace sandbox {

namespace {

// The periods `uid` bought shares of, the latest purchase first.
std::vector<const Period*> periodsBoughtBy(const ShopState& state, const std::string& uid) {
    std::vector<std::pair<std::int64_t, const Period*>> latest;
    std::set<std::string> seen;
    std::vector<const Period*> periods = state.runningPeriods("");
    for (const Period* closed : state.closedPeriods()) periods.push_back(closed);
    for (const Period* period : periods) {
        const auto bought = state.purchasesOf(period->pnid, uid);
        // Purchase ids follow the order of the purchases, also within one millisecond.
        if (!bought.empty() && seen.insert(period->pnid).second) latest.emplace_back(bought.front()->id, period);
    }
    std::stable_sort(latest.begin(), latest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const Period*> ordered;
    for (const auto& entry : latest) ordered.push_back(entry.second);
    return ordered;
}

}  // namespace

// The user's purchase records of one tab ("all", "underway" or "finish"), ten a page.
Endpoint userParticipantsEndpoint() {
    return {"USER_PARTICIPANTS", {"PIN", "u_id", "type"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"PIN", "u_id", "type"})) return *error;
                const auto page = call.page();
                const std::string type = call.param("type");
                if (!page) return failure("页码有误");
                if (type != "all" && type != "underway" && type != "finish") return failure("类型有误");
                Json records = Json::array();
                for (const Period* period : periodsBoughtBy(call.state, call.param("u_id"))) {
                    if (type == "underway" && period->closed) continue;
                    if (type == "finish" && !period->closed) continue;
                    records.push_back(call.answers.purchaseRecord(*period, call.param("u_id")));
                }
                return pageOf(records, *page, 10);
            }};
}

}  // namespace sandbox
