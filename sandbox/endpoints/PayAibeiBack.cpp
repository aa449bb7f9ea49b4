#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The aggregator's notice of a paid purchase order: `transdata` signed with its platform key.
Endpoint payAibeiBackEndpoint() {
    return paidNoticeEndpoint("PAY_AIBEI_BACK", readAggregatorNotice, &ShopState::settleOrder);
}

}  // namespace sandbox
