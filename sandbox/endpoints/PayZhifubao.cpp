#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// A purchase order whose channel part is paid through the wallet.
Endpoint payZhifubaoEndpoint() { return purchaseOrderEndpoint("PAY_ZHIFUBAO", "zfb_pay"); }

}  // namespace sandbox
