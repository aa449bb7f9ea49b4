/*
 * Sends each HTTP request of the sandbox to the part that answers it. Shop endpoints go through
 * routeApi, which logs the request, applies any injected fault, checks the `sign` and then runs
 * the endpoint's handler under the state's lock. Reading handlers run under the shared lock, with
 * answers kept in an AnswerCache tied to the state's version; writing handlers take the exclusive
 * lock. Controls go to SandboxControls and payments to PaymentServices, while pictures, uploads
 * and web pages are served here. `stop` sets a flag that cuts short injected delays still sleeping
 * in handler threads.
 */
#include "sandbox/SandboxServer.h"

#include "sandbox/ClockWatch.h"
#include "sandbox/Md5.h"
#include "sandbox/QueryString.h"
#include "sandbox/ShopAnswers.h"
#include "sandbox/WebPages.h"

#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace sandbox {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

// Compact output, non-ASCII text left as UTF-8 rather than escaped, and invalid UTF-8 replaced
// instead of making `dump` throw.
std::string jsonText(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

void answerJson(httplib::Response& response, const Json& answer, int status = 200) {
    response.status = status;
    response.set_content(jsonText(answer), kJsonType);
}

// Taken from the raw target so that parseQuery, not httplib's own parsing, decides how the query
// reads; "" when there is no '?'.
std::string rawQuery(const httplib::Request& request) {
    const size_t question = request.target.find('?');
    return question == std::string::npos ? std::string{} : request.target.substr(question + 1);
}

// "/api/ios/sdk/CONF.php" -> "CONF"; "" when the path is not of that form.
std::string endpointName(const std::string& path, const std::string& prefix) {
    // `rfind(prefix, 0)` is a prefix test, and the size test rejects an empty name, so
    // "/api/ios/sdk/.php" gives "". For "/api/ios/sdk/CONF.php" (21 chars, prefix 13), the name is
    // substr(13, 4) = "CONF".
    if (path.rfind(prefix, 0) != 0 || path.size() <= prefix.size() + 4 || path.substr(path.size() - 4) != ".php")
        return "";
    return path.substr(prefix.size(), path.size() - prefix.size() - 4);
}

// The value a `sign` covers, as a PHP server reads it: a key that was not sent reads as "" in
// the query and as "(null)" in a JSON body (that is what the client signs for a missing value).
std::string signedValue(const Endpoint& endpoint, const QueryParams& query, const Json& body, const std::string& key) {
    // Only a string value in the body counts; a missing key or a number, object or null there all
    // read as "(null)".
    if (endpoint.signedFrom == SignedFrom::query) {
        const auto found = query.find(key);
        return found == query.end() ? std::string{} : found->second;
    }
    if (body.is_object() && body.contains(key) && body[key].is_string()) return body[key].get<std::string>();
    return "(null)";
}

// The files of a multipart request in the order they were sent.
std::vector<UploadedPart> uploadedParts(const httplib::Request& request) {
    std::vector<UploadedPart> parts;
    // A request that is not multipart has no parts, so the log and handlers see an empty list.
    if (!request.is_multipart_form_data()) return parts;
    for (const auto& [field, file] : request.files)
        parts.push_back({file.name, file.filename, file.content_type, file.content});
    return parts;
}

// What the request log shows of the files: no bytes, but enough to check a picture.
Json partsJson(const std::vector<UploadedPart>& parts) {
    Json list = Json::array();
    for (const UploadedPart& part : parts) {
        const PictureSize size = pngSize(part.bytes);
        list.push_back(Json{{"name", part.name},
                            {"filename", part.fileName},
                            {"type", part.contentType},
                            {"size", part.bytes.size()},
                            {"width", size.width},
                            {"height", size.height}});
    }
    return list;
}

}  // namespace

SandboxServer::SandboxServer(ShopState& state, const EndpointRegistry& registry, const PictureShelf& pictures)
    : state_(state), registry_(registry), pictures_(pictures), controls_(state, faults_, log_), payments_(state) {
    // Bodies over kMaxBodyBytes (8 MiB) are refused by httplib before any handler runs; the error
    // handler below then gives the refusal a JSON body.
    server_.set_payload_max_length(kMaxBodyBytes);
    // Headers and body go out in separate writes; without this each answer waits for the
    // client's delayed acknowledgement (tens of milliseconds per request on loopback).
    server_.set_tcp_nodelay(true);
    auto api = [this](const httplib::Request& request, httplib::Response& response) { routeApi(request, response); };
    auto control = [this](const httplib::Request& request, httplib::Response& response) {
        routeControl(request, response);
    };
    auto picture = [this](const httplib::Request& request, httplib::Response& response) {
        servePicture(request, response);
    };
    auto web = [this](const httplib::Request& request, httplib::Response& response) {
        serveWebPage(request, response);
    };
    // httplib tries handlers in the order they are registered, so "/sandbox/img/" and the uploads
    // path must come before the "/sandbox/.*" controls, which would otherwise take them.
    server_.Get("/api/ios/.*", api);
    server_.Post("/api/ios/.*", api);
    server_.Post(
        "/service/(wallet|aggregator)/pay",
        [this](const httplib::Request& request, httplib::Response& response) { servePayment(request, response); });
    server_.Get("/api/web/.*", web);
    server_.Get("/sandbox/img/.*", picture);
    server_.Get(
        std::string(UploadStore::kPath) + ".*",
        [this](const httplib::Request& request, httplib::Response& response) { serveUpload(request, response); });
    server_.Get("/sandbox/.*", control);
    server_.Post("/sandbox/.*", control);
    server_.Delete("/sandbox/.*", control);
    // Only an empty body is filled, so a JSON error a handler already wrote (such as routeApi's
    // 404) is kept as it is.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            answerJson(response, Json{{"succeed", "0"}, {"msg", "请求无效：" + std::to_string(response.status)}},
                       response.status);
    });
    // Any exception escaping a handler becomes a 500 in the shop's JSON shape instead of an empty
    // answer.
    server_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        answerJson(response, Json{{"succeed", "0"}, {"msg", "服务器内部错误"}}, 500);
    });
}

int SandboxServer::bind(int port) {
    // With `port` 0 httplib picks the port and returns it, or -1 when binding fails; `port_` keeps
    // that result for ownBaseUrl.
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ > 0) server_.widenQueue();
    return port_;
}

bool SandboxServer::run() { return server_.listen_after_bind(); }

void SandboxServer::stop() {
    // The flag is set before stopping the listener so that handler threads asleep in applyFault
    // wake within one slice and finish.
    stopping_ = true;
    server_.stop();
}

std::string SandboxServer::baseUrl(const httplib::Request& request) const {
    const std::string host = request.get_header_value("Host");
    // Using the Host header makes addresses in answers match whatever address the client actually
    // used.
    return host.empty() ? ownBaseUrl() : "http://" + host;
}

std::string SandboxServer::ownBaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool SandboxServer::applyFault(const std::string& endpoint, httplib::Response& response) {
    // A fault with a delay but no body only slows the request; handling then goes on as usual
    // because false is returned.
    const auto fault = faults_.take(endpoint);
    if (!fault) return false;
    // Sleep in slices so that stopping the server is not held up by a long injected delay.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(fault->delaySeconds);
    // A 2.5 s delay is about 250 wakes of 10 ms, each checking `stopping_`.
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fault->body) return false;
    response.status = fault->status;
    response.set_content(*fault->body, fault->contentType);
    return true;
}

void SandboxServer::routeApi(const httplib::Request& request, httplib::Response& response) {
    // A path under "/api/ios/system/" is never looked up in the registry: only "CIPHER" is known
    // there, and any other name there answers 404.
    const std::string cipherName = endpointName(request.path, "/api/ios/system/");
    const std::string name = cipherName.empty() ? endpointName(request.path, "/api/ios/sdk/") : cipherName;
    const QueryParams query = parseQuery(rawQuery(request));
    // Only a non-multipart POST body is parsed; with exceptions off, bad JSON yields a discarded
    // value, which the next line turns into null.
    const Json body = request.method == "POST" && !request.is_multipart_form_data()
                          ? Json::parse(request.body, nullptr, false)
                          : Json();
    const Json readBody = body.is_discarded() ? Json() : body;
    const std::vector<UploadedPart> parts = uploadedParts(request);
    const std::string sign = request.get_header_value("sign");

    const Endpoint* endpoint = cipherName.empty() ? registry_.find(name) : nullptr;
    const bool known = cipherName == "CIPHER" || endpoint != nullptr;
    bool signOk = false;
    // The cipher's sign is the MD5 of the `date` query value ("" when absent) followed by
    // kCipherSalt; it does not involve the rotating key.
    if (cipherName == "CIPHER") {
        const auto date = query.find("date");
        signOk = sign == md5Hex((date == query.end() ? "" : date->second) + kCipherSalt);
    } else if (endpoint && endpoint->signedFrom == SignedFrom::service) {
        // Endpoints signed by a service have no `sign` to check.
        signOk = true;
    } else if (endpoint) {
        // Values are joined in `signedKeys` order with no separator, then the current key is
        // appended under the shared lock because the key can be rotated. Keys [a, b] with query
        // "a=1" give md5Hex("1" + K).
        std::string text;
        for (const std::string& key : endpoint->signedKeys) text += signedValue(*endpoint, query, readBody, key);
        std::shared_lock lock(state_.mutex());
        signOk = sign == md5Hex(text + state_.key());
    }

    // Logging comes before the fault and the checks, so rejected and faulted requests still
    // appear, with `signOk` recorded.
    log_.add({.time = ShopState::systemClock(),
              .method = request.method,
              .path = request.path,
              .endpoint = name,
              .query = rawQuery(request),
              .sign = sign,
              .signOk = signOk,
              .body = request.is_multipart_form_data() ? std::string{} : request.body,
              .parts = parts.empty() ? Json() : partsJson(parts)});

    // An injected fault wins over everything, even an unknown endpoint; a bad sign answers with
    // status 200, as the shop does.
    if (applyFault(name, response)) return;
    if (!known) return answerJson(response, Json{{"succeed", "0"}, {"msg", "接口不存在"}}, 404);
    if (!signOk) return answerJson(response, Json{{"succeed", "0"}, {"msg", "校验失败"}});

    if (cipherName == "CIPHER") {
        std::shared_lock lock(state_.mutex());
        return answerJson(response, Json{{"succeed", "1"}, {"msg", "获取成功"}, {"cipher", state_.cipher()}});
    }
    const ShopAnswers answers(state_, baseUrl(request));
    const EndpointRequest asked{query, readBody, answers, parts};
    // Reading handlers go through the cache; every other endpoint runs its writing handler under
    // the exclusive lock.
    if (const auto* reader = std::get_if<ReadingHandler>(&endpoint->handler)) {
        response.set_content(*readingAnswer(*reader, request, asked), kJsonType);
        return;
    }
    std::unique_lock lock(state_.mutex());
    answerJson(response, std::get<EndpointHandler>(endpoint->handler)(EndpointCall{asked, state_}));
}

AnswerCache::Body SandboxServer::readingAnswer(const ReadingHandler& reader, const httplib::Request& request,
                                               const EndpointRequest& asked) {
    std::shared_lock lock(state_.mutex());
    // Only requests without a body are kept, so that a key stays small whatever a client sends.
    if (!request.body.empty()) return std::make_shared<const std::string>(jsonText(reader(ReadingCall{asked, state_})));
    // Everything a reading answer depends on besides the state: the request's address and the
    // address the client reached us at.
    const std::string key = request.target + '\n' + request.get_header_value("Host");
    // The version and the cache lookup are both read under the same shared lock, so a kept answer
    // cannot belong to a state changed since.
    const std::uint64_t version = state_.mutex().version();
    if (AnswerCache::Body kept = answers_.find(key, version, state_.nowMs())) return kept;
    const ClockWatch watch;
    // The ClockWatch exists while the reader runs, so the time it reports as `changesAt` can be
    // stored with the answer.
    auto body = std::make_shared<const std::string>(jsonText(reader(ReadingCall{asked, state_})));
    answers_.store(key, version, watch.changesAt(), body);
    return body;
}

void SandboxServer::routeControl(const httplib::Request& request, httplib::Response& response) {
    // "/sandbox/fault" gives "fault"; the path is known to start with "/sandbox/" because of the
    // routes above.
    const std::string name = request.path.substr(std::string("/sandbox/").size());
    Json params = Json::object();
    if (!request.body.empty()) {
        params = Json::parse(request.body, nullptr, false);
        if (params.is_discarded())
            return answerJson(response, Json{{"ok", false}, {"error", "the body is not JSON"}}, 400);
    }
    // Query values overwrite body keys of the same name; a body that is JSON but not an object is
    // passed on as it is, without the query.
    if (params.is_object())
        for (const auto& [key, value] : parseQuery(rawQuery(request))) params[key] = value;
    int status = 200;
    const Json answer = controls_.handle(request.method, name, params, status);
    answerJson(response, answer, status);
}

void SandboxServer::servePayment(const httplib::Request& request, httplib::Response& response) {
    // A body that is not JSON reaches the payment service as null; callbacks use ownBaseUrl
    // whatever Host the request carried.
    const Json body = Json::parse(request.body, nullptr, false);
    const bool wallet = request.path == "/service/wallet/pay";
    log_.add({.time = ShopState::systemClock(),
              .method = request.method,
              .path = request.path,
              .endpoint = wallet ? "wallet" : "aggregator",
              .body = request.body});
    const Json read = body.is_discarded() ? Json() : body;
    answerJson(response,
               wallet ? payments_.walletPay(read, ownBaseUrl()) : payments_.aggregatorPay(read, ownBaseUrl()));
}

void SandboxServer::servePicture(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.path.substr(std::string("/sandbox/img/").size());
    // A name that is empty, longer than 100 chars or holds a '/' is refused before the lookup.
    if (name.empty() || name.size() > 100 || name.find('/') != std::string::npos)
        return answerJson(response, Json{{"succeed", "0"}, {"msg", "图片不存在"}}, 404);
    const std::string* picture = pictures_.find(name);
    if (!picture) return answerJson(response, Json{{"succeed", "0"}, {"msg", "图片不存在"}}, 404);
    response.set_content(*picture, "image/png");
}

void SandboxServer::serveUpload(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.path.substr(std::string(UploadStore::kPath).size());
    // Uploads live in the state, so the lookup and the copy of the bytes happen under the shared
    // lock; `std::as_const` selects the const `uploads()`.
    std::shared_lock lock(state_.mutex());
    const UploadStore::Upload* upload = std::as_const(state_).uploads().find(name);
    if (!upload) return answerJson(response, Json{{"succeed", "0"}, {"msg", "图片不存在"}}, 404);
    response.set_content(upload->bytes, upload->contentType);
}

void SandboxServer::serveWebPage(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.path.substr(std::string("/api/web/").size());
    log_.add({.time = ShopState::systemClock(),
              .method = request.method,
              .path = request.path,
              .endpoint = name,
              .query = rawQuery(request)});
    // As for the API, the visit is logged first and an injected fault replaces the page, even one
    // that does not exist.
    if (applyFault(name, response)) return;
    const auto page = webPage(name);
    if (!page) {
        response.status = 404;
        response.set_content("<html><body><h1>404</h1></body></html>", "text/html; charset=utf-8");
        return;
    }
    // A visit cookie, so that a client's clearing of its cookie store can be observed.
    response.set_header("Set-Cookie", "sandbox_visit=1; Path=/");
    response.set_content(*page, "text/html; charset=utf-8");
}

}  // namespace sandbox
