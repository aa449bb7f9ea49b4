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
#include <variant>
#include <vector>

namespace sandbox {

// What a handler sees of its request, whichever way it uses the state.
struct EndpointRequest {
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
};

// The locking rule for handlers: the parameter type of a handler decides how it holds the
// state's lock, and the server takes it before calling.
//   `const EndpointCall&`  may change the state (a purchase, a login, a code sent, a user added,
//                          the random generator drawn); runs alone under the exclusive lock.
//   `const ReadingCall&`   sees the state as const and only reads it; runs beside other readers
//                          under the shared lock. Prefer it for lists and details. Its answer
//                          is kept and served again for the same request until the state
//                          changes or the clock passes what it read, so it must depend on
//                          nothing but the request, the state and the state's clock (nowMs,
//                          isAnnounced): no other clock, no outside file.
// A handler never takes the lock itself and keeps no reference into the state after it returns.
struct EndpointCall : EndpointRequest {
    ShopState& state;

    // The signed-in user named by `u_id`; null when there is none (or it is a simulated buyer).
    ShopUser* user() const;
};
struct ReadingCall : EndpointRequest {
    const ShopState& state;

    const ShopUser* user() const;  // as EndpointCall::user
};

using EndpointHandler = std::function<Json(const EndpointCall&)>;
using ReadingHandler = std::function<Json(const ReadingCall&)>;

// Where the values of a `sign` come from: the query (most endpoints) or the JSON body. The
// payment services' notices carry no `sign` header: their handler checks the service's own RSA
// signature instead.
enum class SignedFrom { query, body, service };

// An endpoint under "/api/ios/sdk/NAME.php": the values its `sign` covers, in order (the key K
// follows them), and the handler that answers it (either kind: see the locking rule above).
struct Endpoint {
    std::string name;
    std::vector<std::string> signedKeys;
    std::variant<EndpointHandler, ReadingHandler> handler;
    SignedFrom signedFrom = SignedFrom::query;
};

Json failure(const std::string& message);
Json success(const std::string& message);
// A page of `items` (from 1, `size` per page): [] past the last page.
Json pageOf(const Json& items, int page, int size);

}  // namespace sandbox
