/*
 * Answers how an announced period's lucky number was computed.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// How an announced period's lucky number was computed.
Endpoint productResultEndpoint() {
    return {"PRODUCT_RESULT", {"pn_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"pn_id"})) return *error;
                const Period* period = call.state.period(call.param("pn_id"));
                // An unknown period and an unannounced one get different refusals, checked in that
                // order.
                if (!period) return failure("该期不存在");
                if (!call.state.isAnnounced(*period)) return failure("该期尚未揭晓");
                return call.answers.calculation(*period);
            }};
}

}  // namespace sandbox
