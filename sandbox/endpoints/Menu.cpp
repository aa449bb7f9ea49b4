/*
 * Answers the user centre's menu as a fixed list of type and title pairs.
 */
#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The user centre's menu, signed like the notice check; the same for every user.
Endpoint menuEndpoint() {
    // The call is never read, so the answer does not depend on who asks.
    return {"MENU", deviceKeys(), [](const ReadingCall&) {
                Json menu = Json::array();
                // The array keeps this order, and each entry becomes an object such as
                // {"type":"buy","title":"抢单记录"}.
                for (const auto& [type, title] : {std::pair{"buy", "抢单记录"},
                                                  {"lucky", "中奖记录"},
                                                  {"bask", "晒单记录"},
                                                  {"address", "收货地址"},
                                                  {"logistics", "物流发放"},
                                                  {"ask", "客服咨询"},
                                                  {"topup", "充值记录"},
                                                  {"feedback", "意见反馈"},
                                                  {"activity", "活动专区"},
                                                  {"share", "分享给好友"}})
                    menu.push_back(Json{{"type", type}, {"title", title}});
                // This is returned as a bare array, without the success wrapper the other answers
                // carry.
                return menu;
            }};
}

}  // namespace sandbox
