#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The wallet service's notice of a paid top-up order: the coins are added once.
Endpoint payTopupBackZfbEndpoint() {
    return paidNoticeEndpoint("PAY_TOPUP_BACK_ZFB", readWalletNotice, &ShopState::settleTopUp);
}

}  // namespace sandbox
