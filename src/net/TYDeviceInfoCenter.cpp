/*
 * Holds the process's single TYDeviceInfo, built lazily over LinuxDeviceFacts.
 */
#include "net/TYDeviceInfoCenter.h"

#include "net/LinuxDeviceFacts.h"

TYDeviceInfo& TYDeviceInfoCenter::sharedDeviceInfo() {
    static TYDeviceInfo shared(std::make_shared<LinuxDeviceFacts>());
    return shared;
}
