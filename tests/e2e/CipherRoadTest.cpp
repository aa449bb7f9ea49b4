#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;

TEST(CipherRoadTest, ClientSignsWithTheFetchedKeyAndRecoversWhenTheKeyChanges) {
    SandboxProcess sandbox;
    ClientProcess client(sandbox.baseUrl());

    const char* startUp[] = {"CIPHER", "CONF", "NOTICE", "UPDATE"};
    ASSERT_TRUE(client.waitUntil([&] { return !sandbox.receivedRequests("UPDATE").empty(); })) << client.log();
    for (const char* endpoint : startUp) {
        for (const Json& request : sandbox.receivedRequests(endpoint))
            EXPECT_TRUE(request.value("sign_ok", false)) << endpoint << ": " << request.dump();
    }

    // A new key makes the client's next signed request fail; it fetches the cipher again and the
    // requests after that are signed with the new key.
    const size_t ciphersBefore = sandbox.receivedRequests("CIPHER").size();
    sandbox.control("rotate-key");
    sandbox.control("requests", Json::object());
    client.send("background");
    client.send("foreground");
    ASSERT_TRUE(client.waitUntil([&] { return sandbox.receivedRequests("CIPHER").size() > 0; }))
        << client.log() << sandbox.receivedRequests("").dump();
    EXPECT_GE(ciphersBefore, 1u);
    ASSERT_TRUE(client.waitUntil([&] {
        const Json notices = sandbox.receivedRequests("NOTICE");
        return !notices.empty() && notices.back().value("sign_ok", false);
    })) << client.log();
}

}  // namespace
