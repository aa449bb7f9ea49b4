#include "sandbox/endpoints/AccountAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// `type` "1" registration, "2" password reset, "0" binding a social account. The code is not
// sent anywhere: tests read it from the control "/sandbox/sms".
Endpoint smsCodeEndpoint() {
    return {"SMSCODE", {"account", "type"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"account", "type"})) return *error;
                const std::string account = call.param("account");
                const std::string type = call.param("type");
                if (!isMobileNumber(account)) return failure("请输入正确的手机号码");
                if (type != "0" && type != "1" && type != "2") return failure("参数错误：type");
                const bool known = call.state.userByMobile(account) != nullptr;
                if (type == "1" && known) return failure("该手机号已注册");
                if (type == "2" && !known) return failure("该手机号未注册");
                call.state.sendSmsCode(account);
                return success("发送成功");
            }};
}

}  // namespace sandbox
