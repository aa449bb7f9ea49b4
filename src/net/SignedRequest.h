#pragma once

#include "net/Answer.h"
#include "net/Endpoint.h"
#include "net/Endpoints.h"

#include "kit/foundation/Json.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Values a screen passes to a request, by key.
using RequestValues = std::map<std::string, std::string, std::less<>>;

// What a request carries besides its endpoint. Only what the endpoint's method reads counts:
//  - values: the query and signed values by key (get, multipart, server address). A key the
//    screen leaves out is filled in: the device fingerprint's keys and "apn_token" from
//    DeviceQuery, "version" with the request version; any other is sent as "(null)".
//  - body: the JSON body of a JSON POST; its values under the signed keys are signed.
//  - pictures: the Documents file names sent as "img1", "img2", "img3" ("" for none).
//  - address: the address the server gave, sent as given.
struct RequestInput {
    RequestValues values{};
    kit::Json body{};
    std::array<std::string, 3> pictures{};
    std::string address{};
};

// A request ready to leave: the address escaped for the wire and its `sign` header.
struct ReadyRequest {
    Method method = Method::get;
    std::string address;
    std::string sign;
    kit::Json body;
    std::array<std::string, 3> pictures;
};

// Why a request could not be built: no cipher is stored to sign it, or the server gave no address.
enum class NotBuilt { noCipher, noAddress };

// The one builder of the client's requests, from the endpoint table (net/Endpoints.h):
// the address is the API host, "/api/ios/sdk/" or "/api/ios/system/", NAME.php, then "?" and the
// query keys in order with each value escaped on its own; the header `sign` is md5 of the signed
// values (raw, in the endpoint's order) followed by the key the stored cipher `EncryptionAlgorithm`
// decodes to (or the endpoint's fixed salt). A screen sends like this:
//
//   SignedRequest::send(endpoints::PRODUCT_HISTORY, {.values = {{"PIN", page}, {"p_id", productId}}},
//                       kit::weakAction(weakAs<Page>(), &Page::listArrived, ticket));
class SignedRequest {
public:
    SignedRequest() = delete;

    static std::variant<ReadyRequest, NotBuilt> build(const Endpoint& endpoint, const RequestInput& input);
    // Builds and sends the request; `done` runs once, later on the main loop, with the answer or
    // the failure (at once, without reaching the network, when the request could not be built).
    static void send(const Endpoint& endpoint, const RequestInput& input, Completion done);

    // The API host's address of NAME.php in the folder, without a query: also where the payment
    // services send their notices of paid orders.
    static std::string addressOf(Folder folder, std::string_view name);
    // The decoded key of the stored cipher; none when no cipher is stored.
    static std::optional<std::string> signingKey();
};
