/*
 * Pages through one product's closed periods, keeping only the announced ones.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The announced periods of one product, newest first; titles carry the period number.
Endpoint productHistoryEndpoint() {
    return {"PRODUCT_HISTORY", {"PIN", "p_id"}, [](const ReadingCall& call) {
                // p_id is checked before PIN, so a missing p_id is reported first.
                if (auto error = call.missing({"p_id"})) return *error;
                const auto page = call.page();
                if (!page) return failure("参数错误：PIN");
                Json draws = Json::array();
                for (const Period* period : call.state.closedPeriodsOf(call.param("p_id"))) {
                    // Periods that are closed but not yet announced are left out.
                    if (!call.state.isAnnounced(*period)) continue;
                    Json record = call.answers.drawRecord(*period);
                    // For example, period 12 titled "手机" becomes "(第12期)手机".
                    record["title"] =
                        "(第" + std::to_string(period->proNo) + "期)" + record["title"].get<std::string>();
                    draws.push_back(record);
                }
                // Paging happens after filtering, so each page holds up to ten announced periods.
                return pageOf(draws, *page, 10);
            }};
}

}  // namespace sandbox
