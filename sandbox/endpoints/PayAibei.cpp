#include "sandbox/endpoints/OrderEndpoints.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// A purchase order whose channel part is paid through the aggregator.
Endpoint payAibeiEndpoint() { return purchaseOrderEndpoint("PAY_AIBEI", "ab_pay"); }

}  // namespace sandbox
