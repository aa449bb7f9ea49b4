#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;

// Requests of `endpoint` the sandbox received so far.
Json received(const SandboxProcess& sandbox, const std::string& endpoint) {
  return sandbox.controlGet("requests", "endpoint=" + endpoint).value("requests", Json::array());
}

// Lets the client run (its own clock, through the console) until `done` holds or ~20 s passed.
template <typename Condition>
bool runClientUntil(ClientProcess& client, Condition done) {
  for (int i = 0; i < 100; ++i) {
    if (done()) return true;
    client.send("wait 0.2");
  }
  return done();
}

TEST(CipherRoadTest, ClientSignsWithTheFetchedKeyAndRecoversWhenTheKeyChanges) {
  SandboxProcess sandbox;
  ClientProcess client(sandbox.baseUrl());

  const char* startUp[] = {"CIPHER", "CONF", "NOTICE", "UPDATE"};
  ASSERT_TRUE(runClientUntil(client, [&] { return !received(sandbox, "UPDATE").empty(); })) << client.log();
  for (const char* endpoint : startUp) {
    for (const Json& request : received(sandbox, endpoint))
      EXPECT_TRUE(request.value("sign_ok", false)) << endpoint << ": " << request.dump();
  }

  // A new key makes the client's next signed request fail; it fetches the cipher again and the
  // requests after that are signed with the new key.
  const size_t ciphersBefore = received(sandbox, "CIPHER").size();
  sandbox.control("rotate-key");
  sandbox.control("requests", Json::object());
  client.send("background");
  client.send("foreground");
  ASSERT_TRUE(runClientUntil(client, [&] { return received(sandbox, "CIPHER").size() > 0; }))
      << client.log() << received(sandbox, "").dump();
  EXPECT_GE(ciphersBefore, 1u);
  ASSERT_TRUE(runClientUntil(client, [&] {
    const Json notices = received(sandbox, "NOTICE");
    return !notices.empty() && notices.back().value("sign_ok", false);
  })) << client.log();
}

}  // namespace
