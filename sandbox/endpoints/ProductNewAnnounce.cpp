#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// Periods that sold out, newest first: counting down or announced.
Endpoint productNewAnnounceEndpoint() {
    return {"PRODUCT_NEWANNOUNCE", {"u_id", "PIN", "idfa", "routermac"}, [](const ReadingCall& call) {
                const auto page = call.page();
                if (!page) return failure("参数错误：PIN");
                Json draws = Json::array();
                for (const Period* period : call.state.closedPeriods())
                    draws.push_back(call.answers.drawRecord(*period));
                return pageOf(draws, *page, 10);
            }};
}

}  // namespace sandbox
