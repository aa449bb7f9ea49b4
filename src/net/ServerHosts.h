#pragma once

#include <string>

// Where the shop lives. The API host serves the signed endpoints, the cipher and "aboutus.html";
// the web host serves the other information pages. Both are "http://HOST[:PORT]" without a
// trailing "/". Defaults come from SHOP_API_HOST and SHOP_WEB_HOST, else the loopback sandbox;
// the web host follows the API host unless it is set on its own.
class ServerHosts {
public:
    ServerHosts() = delete;

    static std::string apiHost();
    static std::string webHost();
    // "HOST:PORT" without a scheme is taken as plain HTTP.
    static void setApiHost(const std::string& host);
    static void setWebHost(const std::string& host);
};
