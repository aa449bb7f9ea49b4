#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/foundation/Json.h"

namespace kit {

// One argument of a printf-style text. Every kind of value becomes a Json, so "%@" prints it by
// the textOf rules and the numeric conversions read numbers (or the number at the start of a text).
class FormatArgument {
public:
    FormatArgument(const Json& value) : value_(value) {}
    FormatArgument(const std::string& text) : value_(text) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    // A null C string prints as "(null)", as the platform does.
    FormatArgument(const char* text) : value_(text ? Json(text) : Json(Json::value_t::discarded)) {}
    FormatArgument(bool flag) : value_(flag) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) FormatArgument(T number) : value_(number) {}

    const Json& value() const { return value_; }

private:
    Json value_;
};

// Formats `pattern` with %@, %d, %i, %u, %ld, %lld, %x, %s, %c, %f, %.Nf, %e, %g and %% (flags,
// width and precision as printf has them). A missing argument prints nothing. Only trusted
// pattern texts of the program go here: a server text is an argument, never a pattern.
std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

template <class... A>
std::string format(std::string_view pattern, const A&... arguments) {
    return formatArguments(pattern, {FormatArgument(arguments)...});
}

}  // namespace kit
