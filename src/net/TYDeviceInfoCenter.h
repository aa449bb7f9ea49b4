#pragma once

#include "net/TYDeviceInfo.h"

// Owner of the device fingerprint table.
class TYDeviceInfoCenter {
public:
    TYDeviceInfoCenter() = delete;

    // The one table, built on the first call (once, even under concurrent first calls) over the
    // machine's own facts.
    static TYDeviceInfo& sharedDeviceInfo();
};
