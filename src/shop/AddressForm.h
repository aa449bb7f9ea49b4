#pragma once

#include <string>
#include <string_view>

// The delivery address as typed, checked in a fixed order before it is sent: the first fault
// found is the one reported, so an empty name is named even when every other field is wrong too.
struct AddressForm {
    // What the region shows until one is picked.
    static constexpr std::string_view noRegion = "请选择";

    std::string name;
    std::string mobile;
    std::string phone;  // optional and never checked
    std::string region;
    std::string address;

    enum class Fault { none, noName, badMobile, noRegion, noAddress, nameCharacters, addressCharacters };

    Fault firstFault() const;
    // The message a fault shows ("" for none).
    static std::string_view message(Fault fault);

    // How far the form rises while the street address is edited over a keyboard `keyboardHeight`
    // high on a screen `screenHeight` high: enough to keep the street address above it, never
    // below rest.
    static double lift(double screenHeight, double keyboardHeight);
};
