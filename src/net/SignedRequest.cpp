#include "net/SignedRequest.h"

#include "net/ServerHosts.h"
#include "net/TYSignUtil.h"
#include "net/UrlEscaping.h"

#include "kit/foundation/UserDefaults.h"

namespace {

constexpr std::string_view sdkDirectory = "/api/ios/sdk/";

struct Signed {
    std::string address;  // empty when no cipher is stored: the sender fails at once
    std::string sign;
};

Signed signedFor(std::string address, const std::vector<std::string>& signedValues) {
    std::string text;
    for (const auto& value : signedValues) text += value;
    auto key = SignedRequest::signingKey();
    if (!key) return {"", TYSignUtil::md5String(text)};
    return {std::move(address), TYSignUtil::md5String(text + *key)};
}

}  // namespace

std::optional<std::string> SignedRequest::signingKey() {
    kit::Json cipher = kit::UserDefaults::standard().object("EncryptionAlgorithm");
    if (cipher.is_null()) return std::nullopt;
    return TYSignUtil::sharedMD5Sign().decodeCipher(kit::textOf(cipher));
}

std::string SignedRequest::queryText(const Query& query) {
    std::string text;
    for (const auto& [key, value] : query) {
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += escapeQueryValue(value);
    }
    return text;
}

std::string SignedRequest::address(std::string_view directory, std::string_view endpoint, const Query& query) {
    std::string result = ServerHosts::apiHost();
    result += directory;
    result += endpoint;
    result += ".php";
    if (!query.empty()) result += "?" + queryText(query);
    return result;
}

void SignedRequest::get(std::string_view endpoint, const Query& query, const std::vector<std::string>& signedValues,
                        Success success, Failure failure) {
    auto request = signedFor(address(sdkDirectory, endpoint, query), signedValues);
    AFHTTPRequest::getRequestHeader(request.sign, request.address, std::move(success), std::move(failure));
}

void SignedRequest::post(std::string_view endpoint, const kit::Json& body, const std::vector<std::string>& signedValues,
                         Success success, Failure failure) {
    auto request = signedFor(address(sdkDirectory, endpoint, {}), signedValues);
    AFHTTPRequest::postRequestHeader(request.sign, request.address, body, std::move(success), std::move(failure));
}

void SignedRequest::postImages(std::string_view endpoint, const Query& query,
                               const std::vector<std::string>& signedValues,
                               const std::array<std::string, 3>& fileNames, Success success, Failure failure) {
    auto request = signedFor(address(sdkDirectory, endpoint, query), signedValues);
    AFHTTPRequest::postImageRequestHeader(request.sign, request.address, fileNames, std::move(success),
                                          std::move(failure));
}

void SignedRequest::getAddress(const std::string& serverAddress, const std::vector<std::string>& signedValues,
                               Success success, Failure failure) {
    auto request = signedFor(serverAddress, signedValues);
    AFHTTPRequest::getRequestHeader(request.sign, request.address, std::move(success), std::move(failure));
}
