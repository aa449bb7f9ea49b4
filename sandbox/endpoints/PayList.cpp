#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The user's top-ups, newest first, ten a page.
Endpoint payListEndpoint() {
    return {"PAY_LIST", {"u_id", "PIN"}, [](const ReadingCall& call) {
                return userRecordPage(call, {"u_id", "PIN"}, call.state.ledger().topUpsOf(call.param("u_id")),
                                      &ShopAnswers::topUpRecord);
            }};
}

}  // namespace sandbox
