#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// Winners' posts, newest first, ten a page: those about product `p_id`, or with an empty `p_id`
// those of user `u_id`.
Endpoint userBaskSingleEndpoint() {
    return {"USER_BASKSINGLE", {"PIN", "p_id", "u_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"PIN", "u_id", "p_id"})) return *error;
                const auto page = call.page();
                if (!page) return failure("页码有误");
                Json records = Json::array();
                for (const BaskPost* post : call.state.baskPostsFor(call.param("p_id"), call.param("u_id")))
                    records.push_back(call.answers.baskRecord(*post));
                return pageOf(records, *page, 10);
            }};
}

}  // namespace sandbox
