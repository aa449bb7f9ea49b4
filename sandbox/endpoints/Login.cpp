/*
 * Signs a user in by mobile number and password, and answers with that user's token and coins.
 */
#include "sandbox/endpoints/AccountAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

Endpoint loginEndpoint() {
    return {"LOGIN", {"account", "password", "udid", "idfa", "apn_token", "networktype"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"account", "password"})) return *error;
                const ShopUser* user = call.state.userByMobile(call.param("account"));
                // An account with an empty password can never sign in. An unknown number gets the
                // same message as a wrong password.
                if (!user || user->password.empty() || user->password != call.param("password"))
                    return failure("账号或密码错误");
                return signedInAnswer(*user, "登录成功");
            }};
}

}  // namespace sandbox
