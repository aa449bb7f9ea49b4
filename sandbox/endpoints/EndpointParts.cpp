#include "sandbox/endpoints/EndpointParts.h"

namespace sandbox {

const std::vector<std::string>& deviceKeys() {
    static const std::vector<std::string> keys = {"u_id",      "udid",        "idfa",      "yueyu",
                                                  "phonecard", "networktype", "osversion", "version"};
    return keys;
}

Json configAnswer(const ReadingCall& call, const std::string& section) {
    Json answer = success("");
    answer.update(call.state.config().value(section, Json::object()));
    return answer;
}

}  // namespace sandbox
