#include "support/SandboxProcess.h"
#include "support/SlowClients.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback connection to the sandbox that the test holds open; closed when destroyed.
class HeldConnection {
public:
    explicit HeldConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~HeldConnection() {
        if (fd_ >= 0) close(fd_);
    }
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;

    bool connected() const { return connected_; }
    void send(const std::string& text) const { (void)::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
    // True when the server closes the connection within `milliseconds` (after whatever answer
    // it sends first).
    bool closedByServerWithin(int milliseconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[512];
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return got == 0;
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// A client that gives up after a few seconds, where a server whose workers idle connections can
// all hold would keep it waiting for a minute and more.
httplib::Result impatientGet(const SandboxProcess& shop, const std::string& target) {
    httplib::Client client(shop.baseUrl());
    client.set_connection_timeout(std::chrono::seconds(3));
    client.set_read_timeout(std::chrono::seconds(3));
    return client.Get(target);
}

TEST(SandboxConnectionsTest, IdleAndSlowConnectionsDoNotHoldUpANormalRequest) {
    SandboxProcess shop;
    std::vector<std::unique_ptr<HeldConnection>> held;
    for (int i = 0; i < 100; ++i) {
        held.push_back(std::make_unique<HeldConnection>(shop.port()));
        ASSERT_TRUE(held.back()->connected());
        // Some send half a request and stop there.
        if (i % 4 == 0) held.back()->send("GET /api/web/service.html HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    for (int i = 0; i < 3; ++i) {
        const auto answer = impatientGet(shop, "/sandbox/key");
        ASSERT_TRUE(answer) << "a request waited behind idle connections";
        EXPECT_EQ(answer->status, 200);
    }
}

TEST(SandboxConnectionsTest, ConnectionsThatSendNothingAreClosed) {
    SandboxProcess shop;
    const HeldConnection silent(shop.port());
    const HeldConnection halfRequest(shop.port());
    ASSERT_TRUE(silent.connected() && halfRequest.connected());
    halfRequest.send("GET /sandbox/key HTTP/1.1\r\n");
    // The limit is a couple of seconds; the bound here only has to be finite.
    EXPECT_TRUE(silent.closedByServerWithin(15000));
    EXPECT_TRUE(halfRequest.closedByServerWithin(15000));
}

TEST(SandboxConnectionsTest, HeadersTricklingInAreCutOffWhateverTheirPace) {
    SandboxProcess shop;
    // A line every half second never leaves a connection idle long enough to be closed as idle.
    SlowClients slow(shop.port(), 3, "127.0.0.1", std::chrono::milliseconds(500));
    ASSERT_EQ(slow.connected(), 3u);
    // The bound for all headers is a few seconds; this one only has to be finite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (slow.closedByServer() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(slow.closedByServer(), 3u);
}

}  // namespace
