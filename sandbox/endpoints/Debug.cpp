#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// Reports of answers the client could not read; kept so that tests can see them.
Endpoint debugEndpoint() {
    return {"DEBUG",
            {"debug"},
            [](const EndpointCall& call) {
                if (!call.body.is_object() || !call.body.contains("debug") || !call.body["debug"].is_string())
                    return failure("缺少参数：debug");
                call.state.debugReports().push_back(call.body["debug"].get<std::string>());
                return success("已记录");
            },
            SignedFrom::body};
}

}  // namespace sandbox
