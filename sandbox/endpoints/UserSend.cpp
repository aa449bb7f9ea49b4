#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The prizes the user won with their delivery state, newest first, ten a page.
Endpoint userSendEndpoint() {
    return {"USER_SEND", {"PIN", "u_id"}, [](const ReadingCall& call) {
                return userRecordPage(call, {"u_id", "PIN"}, call.state.winsOf(call.param("u_id")),
                                      &ShopAnswers::shippingRecord);
            }};
}

}  // namespace sandbox
