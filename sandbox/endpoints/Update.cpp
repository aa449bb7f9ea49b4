#include "sandbox/endpoints/EndpointParts.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The version check: `enable` "1" asks for an update, `force_enable` "0" makes it optional.
Endpoint updateEndpoint() {
    return {"UPDATE", deviceKeys(), [](const ReadingCall& call) {
                Json answer = configAnswer(call, "update");
                if (!answer.contains("enable")) answer["enable"] = "0";
                if (answer.contains("url") && answer["url"].is_string())
                    answer["url"] = call.answers.absoluteUrl(answer["url"].get<std::string>());
                return answer;
            }};
}

}  // namespace sandbox
