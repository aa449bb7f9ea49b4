#include "sandbox/GuardedServer.h"
#include "support/SlowClients.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A guarded server answering "ok" on its own thread while it lives.
class RunningServer {
public:
    explicit RunningServer(sandbox::ConnectionLimits limits) : server_(limits) {
        server_.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        server_.Post("/", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::to_string(request.body.size()), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        server_.widenQueue();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~RunningServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    sandbox::GuardedServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Four workers, two connections per address, and time enough for headers and bodies that only
// the share of each address can keep slow clients from holding every worker.
sandbox::ConnectionLimits fewWorkers() {
    sandbox::ConnectionLimits limits;
    limits.connections = 4;
    limits.connectionsPerAddress = 2;
    limits.headerSeconds = 120;
    limits.bodySeconds = 120;
    return limits;
}

// Whether an ordinary request from 127.0.0.1 is answered; the bound is only there to tell
// "answered" from "waited behind the slow clients until they gave up".
bool answered(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(10s);
    client.set_read_timeout(10s);
    const auto result = client.Get("/");
    return result && result->status == 200 && result->body == "ok";
}

}  // namespace

TEST(GuardedServerTest, AStopThatComesBeforeListeningStillStopsIt) {
    sandbox::GuardedServer server;
    ASSERT_GT(server.bind_to_any_port("127.0.0.1"), 0);
    server.stop();
    server.stop();  // a second stop finds nothing left to close
    // Without the early stop taking hold, this would listen until the test is cut off.
    EXPECT_TRUE(server.listen_after_bind());
}

TEST(GuardedServerTest, SlowClientsOfOneAddressLeaveRoomForOtherAddresses) {
    RunningServer server(fewWorkers());
    SlowClients slow(server.port(), 6, "127.0.0.2", 500ms);
    ASSERT_EQ(slow.connected(), 6u);
    std::this_thread::sleep_for(300ms);  // the workers have taken them in
    EXPECT_TRUE(answered(server.port()));
}

TEST(GuardedServerTest, SlowClientsLeaveRoomForARequestFromTheirOwnAddress) {
    // Whether they are still sending their headers or their body, they wait for their client.
    for (const auto sends : {SlowClients::Sends::HeaderLines, SlowClients::Sends::BodyBytes}) {
        SCOPED_TRACE(sends == SlowClients::Sends::HeaderLines ? "headers" : "body");
        RunningServer server(fewWorkers());
        SlowClients slow(server.port(), 6, "127.0.0.1", 500ms, sends);
        ASSERT_EQ(slow.connected(), 6u);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(answered(server.port()));
        // Each newcomer took the place of the connection that had waited longest: of the six slow
        // ones only the newest is left, still held.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (slow.closedByServer() < 5 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(slow.closedByServer(), 5u);
    }
}

TEST(GuardedServerTest, ABodyThatKeepsThePaceIsReadWhole) {
    // A second for any body, and a second more for each 1,000 bytes: 12,000 bytes sent at three
    // times that pace take four seconds, well past the first second, and are never behind.
    sandbox::ConnectionLimits limits;
    limits.bodySeconds = 1;
    limits.bodyBytesPerSecond = 1000;
    RunningServer server(limits);
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(30s);
    client.set_write_timeout(30s);
    constexpr size_t kBody = 12000, kPiece = 300;
    const auto result = client.Post(
        "/", kBody,
        [&](size_t offset, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(100ms);
            const std::string piece(std::min(kPiece, kBody - offset), 'x');
            return sink.write(piece.data(), piece.size());
        },
        "text/plain");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, std::to_string(kBody));
}

TEST(GuardedServerTest, RequestsSentSlowlyOrEndlesslyAreCutOff) {
    // Each bound is tried with the others far off, at a pace that never leaves a connection idle.
    struct Case {
        const char* what;
        SlowClients::Sends sends;
        std::chrono::milliseconds interval;
        sandbox::ConnectionLimits limits;
    };
    sandbox::ConnectionLimits headerTime, bodyTime, headerBytes;
    headerTime.headerSeconds = 1;
    bodyTime.headerSeconds = 120;
    bodyTime.bodySeconds = 1;
    headerBytes.headerSeconds = 120;
    for (const Case& c : {Case{"headers in time", SlowClients::Sends::HeaderLines, 500ms, headerTime},
                          Case{"body in time", SlowClients::Sends::BodyBytes, 500ms, bodyTime},
                          Case{"line and headers in size", SlowClients::Sends::LongLine, 10ms, headerBytes}}) {
        SCOPED_TRACE(c.what);
        RunningServer server(c.limits);
        SlowClients slow(server.port(), 3, "127.0.0.1", c.interval, c.sends);
        ASSERT_EQ(slow.connected(), 3u);
        // The bounds are a second or a few KiB; this one only has to be finite.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (slow.closedByServer() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(slow.closedByServer(), 3u);
    }
}
