/*
 * Validates the typed delivery address and maps each fault to its on-screen message; it also
 * computes how far the form rises over the keyboard.
 */
#include "shop/AddressForm.h"

#include "ui/AccountInput.h"

#include <algorithm>
#include <cmath>

AddressForm::Fault AddressForm::firstFault() const {
    if (name.empty()) return Fault::noName;
    if (!AccountInput::isValidPhoneNumber(mobile)) return Fault::badMobile;
    // The placeholder text counts as no region picked.
    if (region.empty() || region == noRegion) return Fault::noRegion;
    if (address.empty()) return Fault::noAddress;
    if (AccountInput::hasForbiddenCharacter(name)) return Fault::nameCharacters;
    if (AccountInput::hasForbiddenCharacter(address)) return Fault::addressCharacters;
    return Fault::none;
}

std::string_view AddressForm::message(Fault fault) {
    switch (fault) {
        case Fault::none:
            return "";
        case Fault::noName:
            return "请输入收货人姓名";
        case Fault::badMobile:
            return "请输入正确的手机号码";
        case Fault::noRegion:
            return "请选择地区";
        case Fault::noAddress:
            return "请输入详细地址";
        case Fault::nameCharacters:
            return "收货人姓名不能含有特殊符号";
        case Fault::addressCharacters:
            return "详情地址不能含有特殊符号";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

double AddressForm::lift(double screenHeight, double keyboardHeight) {
    // Example: screen 667 and keyboard 400.7 give a gap of 197 and a lift of 103; screen 800 and
    // keyboard 300 give a gap of 430 and a lift of 0.
    const double gap = std::trunc(screenHeight - std::trunc(keyboardHeight) - 70);
    return std::max(300 - gap, 0.0);
}
