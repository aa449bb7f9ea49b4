#include "sandbox/ConnectionLimits.h"

#include "sandbox/ConnectionPool.h"

#include <sys/socket.h>

namespace sandbox {

ConnectionLimits::ConnectionLimits(httplib::Server& server) {
    server.new_task_queue = [] { return new ConnectionPool(kMaxConnections); };
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_read_timeout(kIdleSeconds, 0);
    server.set_write_timeout(kIdleSeconds, 0);
    // The listening socket is only ever seen here, when the server makes it.
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listening_ = socket;
    });
}

void ConnectionLimits::widenQueue() const {
    // Listening again on a listening socket only changes the length of its queue.
    if (listening_ >= 0) ::listen(listening_, kListenQueue);
}

}  // namespace sandbox
