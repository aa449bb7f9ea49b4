/*
 * Records user feedback. It checks the user and the text length, keeps any attached pictures, then
 * appends the feedback with the current time to the shop state.
 */
#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

#include "sandbox/Utf16.h"

namespace sandbox {

namespace {

// The limit is counted in UTF-16 units by utf16Length: a Chinese character counts 1, and a
// four-byte character such as an emoji counts 2.
constexpr size_t kMaxTextUnits = 150;

}  // namespace

// Feedback: the text in the query and up to three pictures as "img1" to "img3".
Endpoint messageEndpoint() {
    return {"MESSAGE", {"u_id"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"u_id", "text"})) return *error;
                const ShopUser* user = call.user();
                if (!user) return failure("用户不存在");
                const std::string text = call.param("text");
                if (text.empty()) return failure("反馈内容不能为空");
                if (utf16Length(text) > kMaxTextUnits) return failure("反馈内容不得大于150个字");
                // The time comes from the state's clock; pictures are filled in only after all of
                // them have been kept.
                Feedback feedback{user->uid, text, {}, call.state.nowMs()};
                auto pictures = keptPictures(call);
                if (const Json* refusal = std::get_if<Json>(&pictures)) return *refusal;
                // This is reached only when no refusal came back, so the variant holds the picture
                // names.
                feedback.pictures = std::get<std::vector<std::string>>(std::move(pictures));
                call.state.feedback().push_back(std::move(feedback));
                return success("感谢您的反馈，我们会尽快处理！");
            }};
}

}  // namespace sandbox
