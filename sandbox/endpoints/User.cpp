/*
 * Answers the profile request. It checks the caller's token against the stored one, then returns
 * the account, the balance and the delivery address.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

Endpoint userEndpoint() {
    return {"USER", {"u_id", "token", "udid", "idfa"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"u_id", "token"})) return *error;
                const ShopUser* user = call.user();
                // A user with an empty stored token counts as signed out, so no token parameter
                // matches it. An unknown user, a stale token and a wrong token all get this same
                // answer.
                if (!user || user->token.empty() || user->token != call.param("token"))
                    return failure("登录信息已失效，请重新登录");
                Json answer = success("");
                answer["img"] = call.answers.avatarUrl(user->uid);
                answer["money"] = std::to_string(user->money);
                answer["nickname"] = user->nickname;
                answer["account"] = user->mobile;
                // The name, mobile, phone, region and address come from the delivery record that
                // the USER_WULIU endpoint stores.
                answer["name"] = user->delivery.name;
                answer["mobile"] = user->delivery.mobile;
                answer["phone"] = user->delivery.phone;
                answer["region"] = user->delivery.region;
                answer["address"] = user->delivery.address;
                return answer;
            }};
}

}  // namespace sandbox
