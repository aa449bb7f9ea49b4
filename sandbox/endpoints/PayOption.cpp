#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The payment types on offer, the note under them and the top-up amounts.
Endpoint payOptionEndpoint() {
    return {"PAY_OPTION",
            {"u_id", "udid", "idfa", "yueyu", "phonecard", "networktype", "osversion", "version"},
            [](const ReadingCall& call) {
                Json answer = success("");
                answer.update(call.state.config().value("pay", Json::object()));
                return answer;
            }};
}

}  // namespace sandbox
