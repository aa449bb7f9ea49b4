#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

#include "sandbox/Utf16.h"

namespace sandbox {

namespace {

constexpr size_t kMaxTextUnits = 150;

}  // namespace

// A winner's post about one win: the text in the query, one to three pictures as "img1" to
// "img3". Only the winner of an announced period may post, once; the win then reads as posted.
Endpoint userBaskSingleAddEndpoint() {
    return {"USER_BASKSINGLE_ADD", {"pn_id", "p_id", "u_id"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"pn_id", "p_id", "u_id", "text"})) return *error;
                const ShopUser* user = call.user();
                if (!user) return failure("用户不存在");
                const Period* period = call.state.period(call.param("pn_id"));
                if (!period || period->pid != call.param("p_id") || period->winnerUid != user->uid ||
                    !call.state.isAnnounced(*period))
                    return failure("您没有获得该期商品，不能晒单");
                if (call.state.baskPostOf(period->pnid)) return failure("该期商品已经晒过单了");
                const std::string text = call.param("text");
                if (text.empty()) return failure("晒单内容不能为空");
                if (utf16Length(text) > kMaxTextUnits) return failure("晒单内容不得大于150个字");
                BaskPost post{user->uid, period->pnid, period->pid, text, {}, call.state.nowMs()};
                auto pictures = keptPictures(call);
                if (const Json* refusal = std::get_if<Json>(&pictures)) return *refusal;
                post.pictures = std::get<std::vector<std::string>>(std::move(pictures));
                if (post.pictures.empty()) return failure("请至少上传一张图片");
                call.state.baskPosts().push_back(std::move(post));
                return success("晒单成功，感谢您的分享！");
            }};
}

}  // namespace sandbox
