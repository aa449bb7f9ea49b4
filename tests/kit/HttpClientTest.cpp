/*
 * Runs the shared HTTP client against a loopback server on real sockets. The tests cover header
 * and JSON round trips, the ways an answer is rejected, time-outs, concurrent requests, loss of
 * the transport, refused connections, cookies, and limits on answer size. Each request completes
 * on the main run loop, and the fixture waits there with a ten-second bound. The /slow route
 * blocks until the fixture's destructor releases it.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include <fmt/core.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/CookieStore.h"
#include "kit/net/CurlTransport.h"
#include "kit/net/HttpClient.h"
#include "support/LoopbackServer.h"

using kit::HttpClient;
using kit::HttpResponse;
using kit::Json;
using kit::JsonError;
using kit::JsonResult;

namespace {

// The longest a test waits on the run loop for a completion before it counts as failed.
constexpr double kWait = 10;

// Turns uploaded bytes into hex so binary content, NUL bytes included, can be compared inside
// JSON.
std::string hex(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) text += fmt::format("{:02x}", c);
    return text;
}

void answerJson(httplib::Response& response, const Json& body) {
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

// Every route the tests use; the slow one waits until the test lets it go.
class HttpClientTest : public ::testing::Test {
protected:
    // The routes are registered when the server is built. Some echo back what they received
    // (header, query, body, cookie, uploaded parts), so each test checks what the client sent by
    // reading the answer.
    HttpClientTest()
        : server([this](httplib::Server& s) {
              s.Get("/json", [](const httplib::Request& request, httplib::Response& response) {
                  answerJson(response, {{"succeed", 1},
                                        {"sign", request.get_header_value("sign")},
                                        {"query", request.get_param_value("udid")}});
              });
              s.Get("/fragment", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("\"just text\"", "text/javascript");
              });
              s.Get("/html-page", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("<html><body>Fatal error</body></html>", "text/html");
              });
              s.Get("/plain", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("{\"succeed\":1}", "text/plain");
              });
              s.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
                  response.status = 500;
                  answerJson(response, {{"msg", "boom"}});
              });
              s.Post("/order", [](const httplib::Request& request, httplib::Response& response) {
                  answerJson(response, {{"contentType", request.get_header_value("Content-Type")},
                                        {"body", Json::parse(request.body)}});
              });
              s.Post("/upload", [](const httplib::Request& request, httplib::Response& response) {
                  Json parts = Json::array();
                  for (const auto& [name, file] : request.files)
                      parts.push_back({{"name", name},
                                       {"filename", file.filename},
                                       {"type", file.content_type},
                                       {"content", hex(file.content)}});
                  answerJson(response, parts);
              });
              // Blocks on the condition variable until released is set, which only the fixture
              // destructor does. A request to /slow therefore gets no answer during the test.
              s.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
                  std::unique_lock lock(slowMutex);
                  slowReleased.wait(lock, [this] { return released; });
                  response.set_content("{}", "application/json");
              });
              s.Get("/login", [](const httplib::Request&, httplib::Response& response) {
                  response.set_header("Set-Cookie", "session=abc123; Path=/");
                  answerJson(response, {{"succeed", 1}});
              });
              s.Get("/large", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("\"" + std::string(64 * 1024, 'x') + "\"", "application/json");
              });
              // Sends 16 KiB blocks for as long as writing to the sink succeeds, so only the
              // client cutting the connection ends the answer.
              s.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
                  response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                      static const std::string block(16 * 1024, ' ');
                      return sink.write(block.data(), block.size());
                  });
              });
              s.Get("/whoami", [](const httplib::Request& request, httplib::Response& response) {
                  answerJson(response, {{"cookie", request.get_header_value("Cookie")}});
              });
          }) {}

    // The destructor body runs before any member is destroyed. So the blocked /slow handlers wake
    // before the server, the last member and first destroyed, shuts down. Clearing the shared
    // cookie store keeps the /login cookie from reaching other tests.
    ~HttpClientTest() override {
        {
            std::lock_guard lock(slowMutex);
            released = true;
        }
        slowReleased.notify_all();
        kit::CookieStore::shared().deleteAll();
    }

    // Issues one GET and spins the main loop until the completion runs. If kWait passes first, the
    // expectation fails and an empty JsonResult is returned.
    JsonResult getJson(const std::string& path, kit::HttpHeaders headers = {}, double timeout = 30) {
        std::optional<JsonResult> result;
        HttpClient::shared().getJson(server.url(path), std::move(headers), timeout,
                                     [&](JsonResult r) { result = std::move(r); });
        EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return result.has_value(); }, kWait));
        return result.value_or(JsonResult{});
    }

    std::mutex slowMutex;
    std::condition_variable slowReleased;
    bool released = false;
    LoopbackServer server;
};

}  // namespace

TEST_F(HttpClientTest, GetSendsHeadersAndReadsTheJsonAnswer) {
    auto result = getJson("/json?udid=abc", {{"sign", "0123abcd"}});
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(*result.value, Json({{"succeed", 1}, {"sign", "0123abcd"}, {"query", "abc"}}));
}

// The completion is checked right after the call to show it did not run inside it; only the run
// loop delivers it.
TEST_F(HttpClientTest, CompletionRunsLaterOnTheMainLoopNeverInsideTheCall) {
    std::atomic<bool> done = false;
    HttpClient::shared().getJson(server.url("/json"), {}, 30, [&](JsonResult) { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return done.load(); }, kWait));
}

TEST_F(HttpClientTest, AnswersAreReadAsJsonOrRejectedWithTheirBody) {
    struct Case {
        std::string path;
        std::optional<Json> value;
        JsonError::Kind kind;
        int status;
        std::string bodyText;
    };
    // A JSON string with a text/javascript type is accepted. HTML with status 200 is a Parse
    // rejection, JSON labelled text/plain is a ContentType rejection, and a 500 is a Status
    // rejection. Each rejection keeps the status, the raw body and a message.
    const Case cases[] = {
        {"/fragment", Json("just text"), {}, 200, ""},
        {"/html-page", std::nullopt, JsonError::Kind::Parse, 200, "<html><body>Fatal error</body></html>"},
        {"/plain", std::nullopt, JsonError::Kind::ContentType, 200, "{\"succeed\":1}"},
        {"/broken", std::nullopt, JsonError::Kind::Status, 500, "{\"msg\":\"boom\"}"},
    };
    for (const auto& c : cases) {
        auto result = getJson(c.path);
        EXPECT_EQ(result.value, c.value) << c.path;
        if (c.value) continue;
        EXPECT_EQ(result.error.kind, c.kind) << c.path;
        EXPECT_TRUE(result.error.isReaderRejection()) << c.path;
        EXPECT_EQ(result.error.status, c.status) << c.path;
        EXPECT_EQ(result.error.bodyText, c.bodyText) << c.path;
        EXPECT_FALSE(result.error.message.empty()) << c.path;
    }
}

// The echoed Content-Type shows the body went as JSON. The echoed body shows the HTML and Chinese
// text arrived unchanged.
TEST_F(HttpClientTest, PostSendsAJsonBody) {
    Json body = {{"debug", "<html>中文</html>"}, {"n", 3}};
    std::optional<JsonResult> result;
    HttpClient::shared().postJson(server.url("/order"), {{"sign", "s"}}, body, 30,
                                  [&](JsonResult r) { result = std::move(r); });
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return result.has_value(); }, kWait));
    ASSERT_TRUE(result->ok()) << result->error.message;
    EXPECT_EQ(result->value->at("body"), body);
    EXPECT_EQ(result->value->at("contentType"), "application/json");
}

TEST_F(HttpClientTest, MultipartSendsNamedFileParts) {
    // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
    // constructor would cut off.
    std::string png("\x89PNG\r\n\x1a\n\0binary", 16);
    std::optional<JsonResult> result;
    HttpClient::shared().postMultipart(server.url("/upload"), {}, {{"img2", "feedbackImage_2.png", "image/png", png}},
                                       30, [&](JsonResult r) { result = std::move(r); });
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return result.has_value(); }, kWait));
    ASSERT_TRUE(result->ok()) << result->error.message;
    ASSERT_EQ(result->value->size(), 1u);
    const Json& part = result->value->at(0);
    EXPECT_EQ(part["name"], "img2");
    EXPECT_EQ(part["filename"], "feedbackImage_2.png");
    EXPECT_EQ(part["type"], "image/png");
    EXPECT_EQ(part["content"], hex(png));
}

// The 0.2-second limit expires while /slow is still blocked. A time-out carries no body, so it is
// not a reader rejection.
TEST_F(HttpClientTest, SlowAnswerTimesOutAsATransportFailure) {
    auto result = getJson("/slow", {}, 0.2);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.kind, JsonError::Kind::Transport);
    EXPECT_FALSE(result.error.isReaderRejection()) << "a time-out has no body to report";
    EXPECT_NE(result.error.message.find("timed out"), std::string::npos) << result.error.message;
}

// With the clock frozen, the time-out still fires, so the transport measures it in real time.
TEST_F(HttpClientTest, TimeOutComesInRealTimeUnderAManualClock) {
    kit::Clock::useManual(1'700'000'000);
    auto result = getJson("/slow", {}, 0.2);
    kit::Clock::useReal();
    EXPECT_EQ(result.error.kind, JsonError::Kind::Transport);
    EXPECT_NE(result.error.message.find("timed out"), std::string::npos) << result.error.message;
}

// Twenty-four requests are in flight together. Each completion writes only its own slot, and each
// answer echoes its udid, so a mixed-up answer shows as a wrong query.
TEST_F(HttpClientTest, RequestsInFlightTogetherEachGetTheirOwnAnswer) {
    constexpr int kRequests = 24;
    std::vector<std::optional<JsonResult>> results(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        HttpClient::shared().getJson(server.url("/json?udid=" + std::to_string(i)), {}, 30,
                                     [&results, i](JsonResult r) { results[i] = std::move(r); });
    }
    auto allDone = [&] { return std::all_of(results.begin(), results.end(), [](auto& r) { return r.has_value(); }); };
    ASSERT_TRUE(kit::RunLoop::main().runUntil(allDone, kWait));
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(results[i]->ok()) << i << ": " << results[i]->error.message;
        EXPECT_EQ(kit::textOf(*results[i]->value, "query"), std::to_string(i));
    }
}

// The transport is destroyed while both /slow requests are pending. Running the loop afterwards
// shows neither completion is delivered.
TEST_F(HttpClientTest, TransportGoneWithRequestsInFlightDropsThemWithoutCompletion) {
    bool completed = false;
    {
        auto transport = std::make_shared<kit::CurlTransport>();
        transport->send(kit::HttpRequest::get(server.url("/slow")), [&](HttpResponse) { completed = true; });
        transport->send(kit::HttpRequest::get(server.url("/slow")), [&](HttpResponse) { completed = true; });
        kit::RunLoop::main().runFor(0.05);
    }
    kit::RunLoop::main().runFor(0.05);
    EXPECT_FALSE(completed);
}

// Binding to port 0 lets the system pick a free port, getsockname reads it, and closing the socket
// leaves nothing listening there.
TEST_F(HttpClientTest, RefusedConnectionIsATransportFailure) {
    // A port that was free a moment ago and has no listener.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    std::optional<HttpResponse> response;
    // The raw get is used because a refused connection has no answer to read as JSON. It reports a
    // transport failure with status 0.
    HttpClient::shared().get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/json", {}, 30,
                             [&](HttpResponse r) { response = std::move(r); });
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return response.has_value(); }, kWait));
    EXPECT_TRUE(response->transportFailed());
    EXPECT_EQ(response->status, 0);
}

// The Set-Cookie from /login goes into the shared store and comes back to /whoami. After deleteAll
// no Cookie header is sent, which the server echoes as "".
TEST_F(HttpClientTest, CookiesComeBackWithLaterRequestsUntilDeleted) {
    ASSERT_TRUE(getJson("/login").ok());
    EXPECT_EQ(getJson("/whoami").value, Json({{"cookie", "session=abc123"}}));
    kit::CookieStore::shared().deleteAll();
    EXPECT_EQ(getJson("/whoami").value, Json({{"cookie", ""}}));
}

// With a 16 KiB limit, both the 64 KiB answer and the endless one fail while arriving. The failure
// is a transport failure that names the limit and keeps no body. A 1 MiB limit lets /large
// through.
TEST_F(HttpClientTest, AnswerBeyondTheLimitFailsWhileArriving) {
    auto limited = [this](const std::string& path, size_t limit) {
        auto request = kit::HttpRequest::get(server.url(path));
        request.answerLimit = limit;
        std::optional<JsonResult> result;
        HttpClient::shared().sendForJson(std::move(request), [&](JsonResult r) { result = std::move(r); });
        // An endless answer would otherwise run into the 30-second time-out.
        EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return result.has_value(); }, kWait)) << path;
        return result.value_or(JsonResult{});
    };
    for (const std::string path : {"/large", "/endless"}) {
        auto result = limited(path, 16 * 1024);
        EXPECT_FALSE(result.ok()) << path;
        EXPECT_EQ(result.error.kind, JsonError::Kind::Transport) << path;
        EXPECT_NE(result.error.message.find("larger than 16384 bytes"), std::string::npos) << result.error.message;
        EXPECT_TRUE(result.error.bodyText.empty()) << path;
    }
    EXPECT_TRUE(limited("/large", 1024 * 1024).ok());
}
