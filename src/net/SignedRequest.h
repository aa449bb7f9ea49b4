#pragma once

#include "net/AFHTTPRequest.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Query pairs in the endpoint's key order, values raw (they are escaped one by one when sent).
using Query = std::vector<std::pair<std::string, std::string>>;

// The one builder of the client's signed requests to "/api/ios/sdk/NAME.php". The header `sign`
// is md5 of the signed values (raw, in the endpoint's signing order) followed by the key K that
// the stored cipher `EncryptionAlgorithm` decodes to. Without a stored cipher the request never
// reaches the server: its failure completion runs at once.
//
// A screen makes a request like this (DeviceQuery reads the fingerprint once):
//
//   DeviceQuery device;
//   SignedRequest::get("PRODUCT_INDEX", device.query(DeviceQuery::shortRun()),
//                      {device["udid"], device["device_type"], device["idfa"], device["routermac"]},
//                      onSuccess, onFailure);
class SignedRequest {
public:
    using Success = AFHTTPRequest::Success;
    using Failure = AFHTTPRequest::Failure;

    SignedRequest() = delete;

    static void get(std::string_view endpoint, const Query& query, const std::vector<std::string>& signedValues,
                    Success success, Failure failure);
    // POST of a JSON body, no query.
    static void post(std::string_view endpoint, const kit::Json& body, const std::vector<std::string>& signedValues,
                     Success success, Failure failure);
    // Multipart POST of up to three Documents files ("" for none) with the values in the query.
    static void postImages(std::string_view endpoint, const Query& query, const std::vector<std::string>& signedValues,
                           const std::array<std::string, 3>& fileNames, Success success, Failure failure);
    // GET of an address the server gave (a record's `detail`), sent as given.
    static void getAddress(const std::string& address, const std::vector<std::string>& signedValues, Success success,
                           Failure failure);

    // API host + directory + NAME.php, then "?" and the query when it is not empty.
    static std::string address(std::string_view directory, std::string_view endpoint, const Query& query);
    // "k=v&k=v" with every value escaped on its own.
    static std::string queryText(const Query& query);
    // The decoded key of the stored cipher; none when no cipher is stored.
    static std::optional<std::string> signingKey();
};
