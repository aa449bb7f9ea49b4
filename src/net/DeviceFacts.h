#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The raw facts of the machine that the device fingerprint is made of. The running client reads
// them from Linux (LinuxDeviceFacts); tests install their own.
class DeviceFacts {
public:
    struct WifiNetwork {
        std::string ssid;
        std::string bssid;
    };
    using HardwareAddress = std::array<unsigned char, 6>;
    enum class Reachability { unknown, notReachable, wifi, mobile };

    virtual ~DeviceFacts() = default;

    // The hardware identifier of the machine; none when it cannot be read.
    virtual std::optional<std::string> dieIdentifier() const = 0;
    // The advertising identifier as an uppercase UUID text.
    virtual std::string advertisingIdentifier() const = 0;
    // The hardware address of the primary network interface; none when unavailable.
    virtual std::optional<HardwareAddress> hardwareAddress() const = 0;
    virtual std::string systemVersion() const = 0;
    virtual std::string machineName() const = 0;
    virtual bool jailbreakSignFound() const = 0;
    // The SIM's mobile country code; empty without a SIM.
    virtual std::string mobileCountryCode() const = 0;
    virtual std::string carrierName() const = 0;
    // The radio access technology of the mobile connection ("LTE", "WCDMA", ...); empty without one.
    virtual std::string radioTechnology() const = 0;
    virtual std::string localeName() const = 0;
    // Names of every network interface; none when the list cannot be read.
    virtual std::optional<std::vector<std::string>> interfaceNames() const = 0;
    virtual std::optional<WifiNetwork> wifiNetwork() const = 0;
    // How the machine reaches the network right now.
    virtual Reachability reachability() const = 0;
    virtual std::string bundleIdentifier() const = 0;
    virtual std::string appVersion() const = 0;
};
