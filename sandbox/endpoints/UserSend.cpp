#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The prizes the user won with their delivery state, newest first, ten a page.
Endpoint userSendEndpoint() {
    return {"USER_SEND", {"PIN", "u_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"u_id", "PIN"})) return *error;
                const auto page = call.page();
                if (!page) return failure("页码有误");
                Json records = Json::array();
                for (const Period* period : call.state.winsOf(call.param("u_id")))
                    records.push_back(call.answers.shippingRecord(*period));
                return pageOf(records, *page, 10);
            }};
}

}  // namespace sandbox
