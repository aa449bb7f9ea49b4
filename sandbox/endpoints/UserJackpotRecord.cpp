#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The announced periods a user won, newest first, ten a page.
Endpoint userJackpotRecordEndpoint() {
    return {"USER_JACKPOTRECORD", {"PIN", "u_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"PIN", "u_id"})) return *error;
                const auto page = call.page();
                if (!page) return failure("页码有误");
                Json records = Json::array();
                for (const Period* period : call.state.winsOf(call.param("u_id")))
                    records.push_back(call.answers.winRecord(*period));
                return pageOf(records, *page, 10);
            }};
}

}  // namespace sandbox
