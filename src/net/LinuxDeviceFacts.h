#pragma once

#include "net/DeviceFacts.h"

// Device facts as Linux has them: machine id, interface addresses and names, the kernel's name
// and release, the default route. A phone's SIM, carrier and Wi-Fi name do not exist here and are
// reported as absent; the jailbreak test has no meaning on Linux and reports none.
class LinuxDeviceFacts : public DeviceFacts {
public:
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
};
