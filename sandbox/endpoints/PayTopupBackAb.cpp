#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The aggregator's notice of a paid top-up order: the coins are added once.
Endpoint payTopupBackAbEndpoint() {
    return paidNoticeEndpoint("PAY_TOPUP_BACK_AB", readAggregatorNotice, &ShopState::settleTopUp);
}

}  // namespace sandbox
