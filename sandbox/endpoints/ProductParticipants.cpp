/*
 * Lists a period's purchases as participation records, twenty a page.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// Every purchase of a period, newest first.
Endpoint productParticipantsEndpoint() {
    return {"PRODUCT_PARTICIPANTS", {"PIN", "pn_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"pn_id"})) return *error;
                const auto page = call.page();
                if (!page) return failure("参数错误：PIN");
                // An unknown period is refused rather than answered with an empty list.
                if (!call.state.period(call.param("pn_id"))) return failure("该期不存在");
                Json records = Json::array();
                for (const Purchase* purchase : call.state.purchasesOf(call.param("pn_id")))
                    records.push_back(call.answers.participation(*purchase));
                // This list uses twenty a page, where the other lists use ten.
                return pageOf(records, *page, 20);
            }};
}

}  // namespace sandbox
