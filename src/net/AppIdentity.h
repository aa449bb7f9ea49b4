#pragma once

#include <string_view>

// Who the client is, as it tells servers and outside services.
namespace AppIdentity {
inline constexpr std::string_view bundleIdentifier = "com.lumo.vantra";
inline constexpr std::string_view shortVersion = "1.0.0";
// The `version` value of every request that sends one.
inline constexpr std::string_view requestVersion = "1_0_0";
// The application key given to the share, analytics and push services.
inline constexpr std::string_view servicesKey = "5f2c9a41e0b3d7c6a8f1e2d3";
}  // namespace AppIdentity
