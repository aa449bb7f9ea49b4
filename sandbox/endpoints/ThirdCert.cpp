#include "sandbox/endpoints/AccountAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// Sign-in with a social account; one that no shop account is bound to must register first.
Endpoint thirdCertEndpoint() {
    return {"THIRDCERT", {"wx_token", "qq_token", "udid", "idfa", "apn_token"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"wx_token", "qq_token"})) return *error;
                const std::string wx = call.param("wx_token");
                const std::string qq = call.param("qq_token");
                if (wx.empty() && qq.empty()) return failure("授权信息缺失");
                const ShopUser* user = call.state.userBySocialToken(wx, qq);
                if (!user) return failure("请绑定手机号");
                return signedInAnswer(*user, "登录成功");
            }};
}

}  // namespace sandbox
