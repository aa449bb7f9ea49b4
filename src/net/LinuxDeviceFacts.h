#pragma once

#include "net/DeviceFacts.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Device facts as Linux has them: machine id, interface addresses and names, the kernel's name
// and release, the default route. A phone's SIM, carrier and Wi-Fi name do not exist here and are
// reported as absent; the jailbreak test has no meaning on Linux and reports none.
//
// Interface addresses and names are read at most once per refresh interval (of Clock): requests
// carry them in every fingerprint, and interfaces change rarely.
class LinuxDeviceFacts : public DeviceFacts {
public:
    struct Interfaces {
        std::optional<HardwareAddress> hardwareAddress;
        std::optional<std::vector<std::string>> names;  // none when the list cannot be read
    };
    static constexpr double interfaceRefreshSeconds = 30;

    // `readInterfaces` asks the system (getifaddrs) unless a test gives its own.
    explicit LinuxDeviceFacts(std::function<Interfaces()> readInterfaces = {});

    std::optional<std::string> dieIdentifier() const override;
    std::string advertisingIdentifier() const override;
    std::optional<HardwareAddress> hardwareAddress() const override;
    std::string systemVersion() const override;
    std::string machineName() const override;
    bool jailbreakSignFound() const override;
    std::string mobileCountryCode() const override;
    std::string carrierName() const override;
    std::string radioTechnology() const override;
    std::string localeName() const override;
    std::optional<std::vector<std::string>> interfaceNames() const override;
    std::optional<WifiNetwork> wifiNetwork() const override;
    Reachability reachability() const override;
    std::string bundleIdentifier() const override;
    std::string appVersion() const override;

private:
    Interfaces interfaces() const;

    std::function<Interfaces()> readInterfaces_;
    mutable std::mutex mutex_;
    mutable std::optional<Interfaces> interfaces_;
    mutable double interfacesReadAt_ = 0;
};
