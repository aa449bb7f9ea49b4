#include "kit/services/WalletClient.h"

#include "kit/net/Url.h"

#include <cctype>

namespace kit {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string percentEncoded(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

WalletClient& WalletClient::shared()
{
    static WalletClient client;
    return client;
}

void WalletClient::processOrderWithPaymentResult(std::string_view address, const ResultHandler& handler)
{
    const auto result = parseJson(percentDecoded(Url::parse(address).query));
    if (handler)
        handler(result && result->is_object() ? *result : Json());
}

std::string WalletClient::resultAddress(std::string_view scheme, const Json& result)
{
    return std::string(scheme) + "://safepay/?" + percentEncoded(result.dump());
}

} // namespace kit
