#include "sandbox/GuardedServer.h"

#include "sandbox/ConnectionPool.h"
#include "sandbox/ConnectionStream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace sandbox {
namespace {

std::chrono::microseconds timeout(time_t seconds, time_t microseconds) {
    return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

// The connection this worker serves: handlers run on the worker of their connection.
thread_local socket_t servedSocket = INVALID_SOCKET;

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits), quota_(limits.connectionsPerAddress) {
    const size_t connections = limits_.connections;
    new_task_queue = [connections] { return new ConnectionPool(connections); };
    set_keep_alive_timeout(limits_.idleSeconds);
    set_keep_alive_max_count(limits_.requestsPerConnection);
    set_read_timeout(limits_.idleSeconds, 0);
    set_write_timeout(limits_.idleSeconds, 0);
    // The listening socket is only ever seen here, when the server makes it.
    set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listening_ = socket;
    });
}

void GuardedServer::widenQueue() const {
    // Listening again on a listening socket only changes the length of its queue.
    if (listening_ >= 0) ::listen(listening_, limits_.listenQueue);
}

void GuardedServer::stop() {
    // The accept loop runs while the listening socket is set; whoever takes it closes it, once.
    const socket_t socket = svr_sock_.exchange(INVALID_SOCKET);
    if (socket == INVALID_SOCKET) return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

bool GuardedServer::process_and_close_socket(socket_t socket) {
    ConnectionStream connection(socket, timeout(read_timeout_sec_, read_timeout_usec_),
                                timeout(write_timeout_sec_, write_timeout_usec_));
    std::string address;
    int port = 0;
    connection.get_remote_ip_and_port(address, port);
    bool served = false;
    if (quota_.admit(socket, address)) {
        served = serve(connection);
        quota_.leave(socket);
    }
    ::shutdown(socket, SHUT_RDWR);
    httplib::detail::close_socket(socket);
    return served;
}

httplib::Server& GuardedServer::Get(const std::string& pattern, Handler handler) {
    return httplib::Server::Get(pattern, answering(std::move(handler)));
}

httplib::Server& GuardedServer::Post(const std::string& pattern, Handler handler) {
    return httplib::Server::Post(pattern, answering(std::move(handler)));
}

httplib::Server& GuardedServer::Delete(const std::string& pattern, Handler handler) {
    return httplib::Server::Delete(pattern, answering(std::move(handler)));
}

httplib::Server::Handler GuardedServer::answering(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        quota_.setAnswering(servedSocket, true);
        handler(request, response);
    };
}

bool GuardedServer::serve(ConnectionStream& connection) {
    const socket_t socket = connection.socket();
    servedSocket = socket;
    bool served = false;
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!connection.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_))) break;
        connection.limitReads(std::chrono::steady_clock::now() + std::chrono::seconds(limits_.headerSeconds),
                              limits_.headerBytes);
        bool closed = false;
        bool headersIn = false;
        served = process_request(connection, left == 1, closed, [&](httplib::Request&) {
            // The headers are in: the body has a time of its own, the answer takes what it needs.
            headersIn = true;
            connection.limitReads(std::chrono::steady_clock::now() + std::chrono::seconds(limits_.bodySeconds),
                                  std::nullopt, limits_.bodyBytesPerSecond);
        });
        quota_.setAnswering(socket, false);
        // A request whose headers did not come (in time, or at all) was answered 400: whatever
        // follows on the connection is not a request either.
        if (!served || closed || !headersIn) break;
    }
    return served;
}

}  // namespace sandbox
