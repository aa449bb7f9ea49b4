/*
 * Turns an endpoint and a screen's input into a signed request and hands it to AFHTTPRequest
 * according to its method. build first picks the key, either the fixed salt or the stored cipher.
 * One ValueSource then feeds both the query and the signed text, so a device value read once
 * appears identically in both. send dispatches the ready request, or fails without sending when
 * nothing could be built.
 */
#include "net/SignedRequest.h"

#include "net/AFHTTPRequest.h"
#include "net/AppIdentity.h"
#include "net/DeviceQuery.h"
#include "net/ServerHosts.h"
#include "net/TYSignUtil.h"
#include "net/UrlEscaping.h"

#include "kit/foundation/UserDefaults.h"

namespace {

// Values by key: the screen's, else the ones the client knows itself.
class ValueSource {
public:
    explicit ValueSource(const RequestValues& values) : values_(values) {}

    // Lookup order is the screen's own value, then "version", then the keys DeviceQuery fills,
    // else the literal "(null)". A screen can therefore override a device key by passing it
    // itself.
    std::string operator[](std::string_view key) {
        if (auto found = values_.find(key); found != values_.end()) return found->second;
        if (key == "version") return std::string(AppIdentity::requestVersion);
        if (DeviceQuery::fills(key)) return device_[key];
        return "(null)";  // the text of a missing value
    }

private:
    const RequestValues& values_;
    DeviceQuery device_;  // read once, so the query and the sign carry the same fingerprint
};

// Query keys keep the endpoint's order and each value is escaped on its own: keys {PIN, p_id} with
// values "1" and "a b" give ".../NAME.php?PIN=1&p_id=a%20b".
std::string queryAddress(const Endpoint& endpoint, ValueSource& values) {
    std::string address = SignedRequest::addressOf(endpoint.folder, endpoint.name);
    char separator = '?';
    for (std::string_view key : endpoint.queryKeys) {
        address += separator;
        address += key;
        address += '=';
        address += escapeQueryValue(values[key]);
        separator = '&';
    }
    return address;
}

std::string signedText(const Endpoint& endpoint, const RequestInput& input, ValueSource& values) {
    std::string text;
    for (std::string_view key : endpoint.signedKeys)
        text += endpoint.method == Method::postJson ? kit::textOf(input.body, key) : values[key];
    return text;
}

}  // namespace

std::string SignedRequest::addressOf(Folder folder, std::string_view name) {
    std::string address = ServerHosts::apiHost();
    address += folder == Folder::sdk ? "/api/ios/sdk/" : "/api/ios/system/";
    address += name;
    address += ".php";
    return address;
}

std::optional<std::string> SignedRequest::signingKey() {
    kit::Json cipher = kit::UserDefaults::standard().object("EncryptionAlgorithm");
    if (cipher.is_null()) return std::nullopt;
    return TYSignUtil::sharedMD5Sign().decodeCipher(kit::textOf(cipher));
}

std::variant<ReadyRequest, NotBuilt> SignedRequest::build(const Endpoint& endpoint, const RequestInput& input) {
    // A non-empty fixed salt skips the stored cipher entirely, so such endpoints build even before
    // any cipher is stored.
    std::optional<std::string> key =
        endpoint.fixedSalt.empty() ? signingKey() : std::optional<std::string>(endpoint.fixedSalt);
    if (!key) return NotBuilt::noCipher;
    // The cipher is checked first, so a request lacking both the cipher and the address reports
    // noCipher.
    if (endpoint.method == Method::serverAddress && input.address.empty()) return NotBuilt::noAddress;

    ValueSource values(input.values);
    ReadyRequest request;
    request.method = endpoint.method;
    // The query address, although built from escaped values, also passes through escapeAddress.
    // That function keeps existing %XX sequences, so the values are not escaped twice.
    request.address =
        escapeAddress(endpoint.method == Method::serverAddress ? input.address : queryAddress(endpoint, values));
    request.sign = TYSignUtil::md5String(signedText(endpoint, input, values) + *key);
    if (endpoint.method == Method::postJson) request.body = input.body;
    if (endpoint.method == Method::postMultipart) request.pictures = input.pictures;
    return request;
}

void SignedRequest::send(const Endpoint& endpoint, const RequestInput& input, Completion done) {
    auto built = build(endpoint, input);
    if (auto* notBuilt = std::get_if<NotBuilt>(&built)) {
        AFHTTPRequest::failWithoutSending(
            *notBuilt == NotBuilt::noCipher ? "no cipher is stored" : "no address was given", std::move(done));
        return;
    }
    // Only a ReadyRequest can remain here, since the NotBuilt case has already returned.
    auto& request = std::get<ReadyRequest>(built);
    switch (request.method) {
        case Method::get:
        // A server-given address is sent as a GET, just like a built query address.
        case Method::serverAddress:
            AFHTTPRequest::getRequestHeader(request.sign, request.address, std::move(done));
            break;
        case Method::postJson:
            AFHTTPRequest::postRequestHeader(request.sign, request.address, request.body, std::move(done));
            break;
        case Method::postMultipart:
            AFHTTPRequest::postImageRequestHeader(request.sign, request.address, request.pictures, std::move(done));
            break;
    }
}
