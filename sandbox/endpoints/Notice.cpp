/*
 * Answers the configured notice text with its link made absolute, or a failure when no text is
 * configured.
 */
#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

Endpoint noticeEndpoint() {
    return {"NOTICE", deviceKeys(), [](const ReadingCall& call) {
                const Json notice = call.state.config().value("notice", Json::object());
                const std::string text = notice.value("msg", "");
                // A notice that has a link but no msg still counts as no notice.
                if (text.empty()) return failure("暂无公告");
                Json answer = success(text);
                // An absent open_url is passed on as an empty string.
                answer["open_url"] = call.answers.absoluteUrl(notice.value("open_url", ""));
                return answer;
            }};
}

}  // namespace sandbox
