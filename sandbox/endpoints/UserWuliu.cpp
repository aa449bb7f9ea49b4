#include "sandbox/endpoints/ShopEndpoints.h"

#include <regex>

namespace sandbox {

// The user's delivery address, kept as sent for the profile answer. The name, a mobile number,
// the region and the street are required; the landline may be empty.
Endpoint userWuliuEndpoint() {
    return {"USER_WULIU", {"u_id", "name", "mobile", "phone", "region", "address"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"u_id", "name", "mobile", "phone", "region", "address"})) return *error;
                ShopUser* user = call.user();
                if (!user) return failure("用户不存在");
                static const std::regex mobile("^1[3-9][0-9]{9}$");
                if (call.param("name").empty()) return failure("请填写收货人");
                if (!std::regex_match(call.param("mobile"), mobile)) return failure("手机号码有误");
                if (call.param("region").empty() || call.param("address").empty()) return failure("请填写完整地址");
                user->delivery = {call.param("name"), call.param("mobile"), call.param("phone"), call.param("region"),
                                  call.param("address")};
                return success("收货地址已更新");
            }};
}

}  // namespace sandbox
