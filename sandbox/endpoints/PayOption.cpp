#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The payment types on offer, the note under them and the top-up amounts.
Endpoint payOptionEndpoint() {
    return {"PAY_OPTION", deviceKeys(), [](const ReadingCall& call) { return configAnswer(call, "pay"); }};
}

}  // namespace sandbox
