#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The wallet service's notice of a paid purchase order, signed with the wallet's key.
Endpoint payZhifubaoBackEndpoint() {
    return paidNoticeEndpoint("PAY_ZHIFUBAO_BACK", readWalletNotice, &ShopState::settleOrder);
}

}  // namespace sandbox
