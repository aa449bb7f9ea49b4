/*
 * Helpers shared by several endpoints: the device key list, an answer built from a configuration
 * section, and the keeping of uploaded pictures.
 */
#include "sandbox/endpoints/EndpointParts.h"

namespace sandbox {

// This is a function-local static, so every caller gets the same vector and the list is built
// once.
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

std::variant<std::vector<std::string>, Json> keptPictures(const EndpointCall& call) {
    std::vector<std::string> names;
    // Fields are checked in order and a missing one is skipped, so sending only img3 gives one
    // name.
    for (const char* field : {"img1", "img2", "img3"}) {
        const UploadedPart* picture = call.part(field);
        if (!picture) continue;
        const std::string name = call.state.uploads().add(*picture);
        // An empty name from the uploads means the part was not accepted, and the whole call is
        // refused.
        if (name.empty()) return failure("图片无法识别");
        names.push_back(name);
    }
    return names;
}

}  // namespace sandbox
