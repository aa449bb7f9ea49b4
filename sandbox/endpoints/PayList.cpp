#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The user's top-ups, newest first, ten a page.
Endpoint payListEndpoint() {
    return {"PAY_LIST", {"u_id", "PIN"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"u_id", "PIN"})) return *error;
                const auto page = call.page();
                if (!page) return failure("页码有误");
                Json records = Json::array();
                for (const TopUp* topUp : call.state.ledger().topUpsOf(call.param("u_id")))
                    records.push_back(call.answers.topUpRecord(*topUp));
                return pageOf(records, *page, 10);
            }};
}

}  // namespace sandbox
