#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The announced periods a user won, newest first, ten a page.
Endpoint userJackpotRecordEndpoint() {
    return {"USER_JACKPOTRECORD", {"PIN", "u_id"}, [](const ReadingCall& call) {
                return userRecordPage(call, {"PIN", "u_id"}, call.state.winsOf(call.param("u_id")),
                                      &ShopAnswers::winRecord);
            }};
}

}  // namespace sandbox
