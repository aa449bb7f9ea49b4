#include "sandbox/endpoints/AccountAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// A new account, signed in at once. A code is checked only when one was sent: the client's
// registration screen has no code field and sends the text "(null)".
Endpoint registerEndpoint() {
    return {
        "REGISTER", {"account", "password", "udid", "idfa", "apn_token", "networktype"}, [](const EndpointCall& call) {
            if (auto error = call.missing({"account", "password"})) return *error;
            const std::string account = call.param("account");
            const std::string password = call.param("password");
            if (!isMobileNumber(account)) return failure("请输入正确的手机号码");
            if (password.size() < 6) return failure("密码不得小于6位数");
            if (call.state.userByMobile(account)) return failure("该手机号已注册");
            const std::string code = call.param("code");
            if (!code.empty() && code != "(null)" && call.state.smsCode(account) != code) return failure("验证码错误");
            ShopUser& user = call.state.addUser(account, password, 0, call.param("nickname"));
            user.wxToken = call.param("wx_token");
            user.qqToken = call.param("qq_token");
            return signedInAnswer(user, "注册成功");
        }};
}

}  // namespace sandbox
