/*
 * Builds every shop endpoint from its factory function and adds each one to a registry. main calls
 * registerShopEndpoints once on a fresh registry, before the server binds. Endpoints reach the
 * registry in the order of the list below.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

#include "sandbox/EndpointRegistry.h"

namespace sandbox {

// Fills the caller's registry in place. Calling it twice would hand every endpoint to the registry
// a second time.
void registerShopEndpoints(EndpointRegistry& registry) {
    // Each entry is a plain function pointer returning a new Endpoint, and the braced list becomes
    // an initializer_list of such pointers. An endpoint is only served if its declaration is in
    // the header and its name is added here.
    for (Endpoint (*make)() : {confEndpoint,
                               noticeEndpoint,
                               updateEndpoint,
                               debugEndpoint,
                               loginEndpoint,
                               thirdCertEndpoint,
                               registerEndpoint,
                               smsCodeEndpoint,
                               passBackEndpoint,
                               productIndexEndpoint,
                               productAllEndpoint,
                               productNewAnnounceEndpoint,
                               productHistoryEndpoint,
                               productParticipantsEndpoint,
                               productDetailEndpoint,
                               productResultEndpoint,
                               userJackpotEndpoint,
                               payOptionEndpoint,
                               payZhifubaoEndpoint,
                               payAibeiEndpoint,
                               payZhifubaoBackEndpoint,
                               payAibeiBackEndpoint,
                               payTopupEndpoint,
                               payTopupBackZfbEndpoint,
                               payTopupBackAbEndpoint,
                               payListEndpoint,
                               userParticipantsEndpoint,
                               userFreezeEndpoint,
                               userSendEndpoint,
                               userWuliuEndpoint,
                               userEndpoint,
                               menuEndpoint,
                               userBasicEndpoint,
                               messageEndpoint,
                               userJackpotRecordEndpoint,
                               userBaskSingleEndpoint,
                               userBaskSingleAddEndpoint}) {
        // Each factory runs exactly once, and the registry receives the Endpoint it builds.
        registry.add(make());
    }
}

}  // namespace sandbox
