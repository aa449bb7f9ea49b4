#pragma once

#include "sandbox/AddressQuota.h"

#include <httplib.h>

#include <cstddef>
#include <ctime>

namespace sandbox {

class ConnectionStream;

// How many connections a server takes and for how long.
struct ConnectionLimits {
    // Connections served at once; more wait for one of them to end.
    size_t connections = 256;
    // Connections one address may hold.
    size_t connectionsPerAddress = 64;
    // How long a connection may send nothing: before or between requests, or inside one.
    time_t idleSeconds = 2;
    // How long a request's line and headers may take in all, and how many bytes.
    time_t headerSeconds = 5;
    size_t headerBytes = 64 * 1024;
    // How long a request's body may take once its headers are in: `bodySeconds`, and a second
    // more for every `bodyBytesPerSecond` bytes of it that came, so that after its first seconds
    // it must keep that pace (its size is the server's payload limit).
    time_t bodySeconds = 5;
    size_t bodyBytesPerSecond = 256 * 1024;
    size_t requestsPerConnection = 100;
    int listenQueue = 512;
};

// The sandbox's HTTP server (cpp-httplib), its connections bounded so that clients that send
// nothing, or slowly, or open many connections never make another wait: each connection gets a
// worker of its own (ConnectionPool), a request's line and headers must arrive within a time and
// a size in all, and its body within a time that grows with its size (not per read, so
// trickling them in does not hold a worker), and one address holds at most a share of the
// connections (AddressQuota), where only a connection whose request is in whole is safe from its
// address's newcomers. Many requests per connection; and a listening queue wide enough for a
// burst of new connections (the library asks for 5 places, and a connection dropped from a full
// queue waits a second or more before its client tries again).
class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits = {});

    // Widens the listening queue; call once bound.
    void widenQueue() const;
    // Stops listening, from any thread, also before listen_after_bind() has begun (it then returns
    // at once): the library's own stop does nothing until its accept loop runs, so a stop that
    // came early, as a termination signal right after start can, was lost and the server ran on.
    void stop();

    // Handlers are registered through these, so that a connection counts as being answered from
    // the moment its handler runs: while its body is still coming it is only waiting for its client.
    Server& Get(const std::string& pattern, Handler handler);
    Server& Post(const std::string& pattern, Handler handler);
    Server& Delete(const std::string& pattern, Handler handler);

private:
    bool process_and_close_socket(socket_t socket) override;
    // Serves the requests of one admitted connection until it ends; whether the last went well.
    bool serve(ConnectionStream& connection);
    // `handler`, the connection it answers counted as being answered first.
    Handler answering(Handler handler);

    const ConnectionLimits limits_;
    AddressQuota quota_;
    socket_t listening_ = -1;
};

}  // namespace sandbox
