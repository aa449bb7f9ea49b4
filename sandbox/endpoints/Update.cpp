#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The version check: `enable` "1" asks for an update, `force_enable` "0" makes it optional.
Endpoint updateEndpoint() {
    return {"UPDATE",
            {"u_id", "udid", "idfa", "yueyu", "phonecard", "networktype", "osversion", "version"},
            [](const ReadingCall& call) {
                Json answer = success("");
                answer.update(call.state.config().value("update", Json::object()));
                if (!answer.contains("enable")) answer["enable"] = "0";
                if (answer.contains("url") && answer["url"].is_string())
                    answer["url"] = call.answers.absoluteUrl(answer["url"].get<std::string>());
                return answer;
            }};
}

}  // namespace sandbox
