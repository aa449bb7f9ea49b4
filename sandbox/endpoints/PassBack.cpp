/*
 * Resets a registered user's password after checking the SMS code held for that number.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

Endpoint passBackEndpoint() {
    return {"PASSBACK", {"account", "password", "code"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"account", "password", "code"})) return *error;
                ShopUser* user = call.state.userByMobile(call.param("account"));
                if (!user) return failure("该手机号未注册");
                const std::string code = call.param("code");
                // An empty code is always refused, whatever code the state holds.
                if (code.empty() || call.state.smsCode(user->mobile) != code) return failure("验证码错误");
                // Checks run in order: number, then code, then length. A short password with a
                // wrong code therefore reports the code.
                if (call.param("password").size() < 6) return failure("密码不得小于6位数");
                // The new password replaces the old one in place in the state.
                user->password = call.param("password");
                return success("密码修改成功");
            }};
}

}  // namespace sandbox
