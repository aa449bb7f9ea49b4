#pragma once

#include "sandbox/QueryString.h"
#include "sandbox/SandboxJson.h"
#include "sandbox/ShopAnswers.h"
#include "sandbox/ShopState.h"
#include "sandbox/UploadStore.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// One request to an endpoint, as its handler sees it. The state's lock is held.
struct EndpointCall {
    ShopState& state;
    const QueryParams& query;
    const Json& body;  // the JSON body of a POST; null otherwise
    const ShopAnswers& answers;
    const std::vector<UploadedPart>& parts;  // the files of a multipart POST, in the order sent

    // The query value, or "" when the key was not sent.
    std::string param(const std::string& key) const;
    // An error answer naming the first key in `keys` that was not sent, if any.
    std::optional<Json> missing(std::initializer_list<const char*> keys) const;
    // The query value as a page number from 1; empty when it is not one.
    std::optional<int> page(const std::string& key = "PIN") const;
    // The uploaded file of form field `name`, or null.
    const UploadedPart* part(const std::string& name) const;
    // The signed-in user named by `u_id`; null when there is none (or it is a simulated buyer).
    ShopUser* user() const;
};

using EndpointHandler = std::function<Json(const EndpointCall&)>;

// Where the values of a `sign` come from: the query (most endpoints) or the JSON body. The
// payment services' notices carry no `sign` header: their handler checks the service's own RSA
// signature instead.
enum class SignedFrom { query, body, service };

// An endpoint under "/api/ios/sdk/NAME.php": the values its `sign` covers, in order (the key K
// follows them), and the handler that answers it.
struct Endpoint {
    std::string name;
    std::vector<std::string> signedKeys;
    EndpointHandler handler;
    SignedFrom signedFrom = SignedFrom::query;
};

Json failure(const std::string& message);
Json success(const std::string& message);
// A page of `items` (from 1, `size` per page): [] past the last page.
Json pageOf(const Json& items, int page, int size);

}  // namespace sandbox
