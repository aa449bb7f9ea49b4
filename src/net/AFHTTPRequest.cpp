/*
 * Sends the client's requests through the shared HttpClient and hands each result to the caller's
 * completion. send adds the sign header and timeout, then checks the result for the debug report,
 * the AgainGetCipher notice and logging before wrapping it in an Answer. Picture uploads first
 * read their files from the Documents directory. When one cannot be read, the upload fails through
 * failWithoutSending, which posts to the main loop so the completion still runs later and never
 * inside the call.
 */
#include "net/AFHTTPRequest.h"

#include "net/DebugReport.h"
#include "net/NetNotifications.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

constexpr double requestTimeout = 30;

// Sender changes only the logging: failures are logged for GETs alone, and the answer note carries
// a prefix only for GETs.
enum class Sender { get, post };

void send(Sender sender, kit::HttpRequest request, const std::string& sign, Completion done) {
    request.headers.emplace_back("sign", sign);
    request.timeout = requestTimeout;
    kit::HttpClient::shared().sendForJson(std::move(request), [sender, done = std::move(done)](kit::JsonResult result) {
        if (!result.ok()) {
            // An answer that arrived but could not be read as JSON goes to DebugReport.
            if (result.error.isReaderRejection()) DebugReport::reportUnreadableAnswer(result.error);
            if (sender == Sender::get) kit::log("发生错误！{}", kit::outsideValue(result.error.message));
        } else {
            const kit::Json& answer = *result.value;
            if (answer.is_object() && kit::textOf(answer, "msg") == "校验失败")
                kit::NotificationCenter::defaultCenter().post(NetNotifications::AgainGetCipher);
            // What came, never the answer itself: it may carry a token or a key.
            if (!answer.is_object() && !answer.is_array())
                kit::logLine((sender == Sender::get ? "返回信息：" : "") + kit::describeValue(answer));
        }
        // The checks above run even when no completion was given.
        if (done) done(Answer(std::move(result)));
    });
}

// Gives none when the file cannot be opened or a read fails; an empty file gives an empty text,
// which is still sent as a part.
std::optional<std::string> readDocument(const std::string& fileName) {
    std::ifstream file(kit::Paths::documentsDirectory() / fileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream data;
    data << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return data.str();
}

}  // namespace

void AFHTTPRequest::failWithoutSending(std::string reason, Completion done) {
    // Posting keeps the completion from running before the caller returns, the same as for an
    // answer from the network.
    kit::RunLoop::main().post([reason = std::move(reason), done = std::move(done)] {
        kit::JsonResult result;
        result.error.kind = kit::JsonError::Kind::Transport;
        result.error.message = reason;
        if (done) done(Answer(std::move(result)));
    });
}

void AFHTTPRequest::getRequestHeader(const std::string& sign, const std::string& url, Completion done) {
    send(Sender::get, kit::HttpRequest::get(url), sign, std::move(done));
}

void AFHTTPRequest::postRequestHeader(const std::string& sign, const std::string& url, const kit::Json& body,
                                      Completion done) {
    send(Sender::post, kit::HttpRequest::postJson(url, body), sign, std::move(done));
}

void AFHTTPRequest::postImageRequestHeader(const std::string& sign, const std::string& url,
                                           const std::array<std::string, 3>& fileNames, Completion done) {
    static constexpr const char* partNames[] = {"img1", "img2", "img3"};
    std::vector<kit::MultipartPart> parts;
    // Each file keeps the part name of its position: {"", "b.png", ""} sends only img2.
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        if (fileNames[i].empty()) continue;
        auto data = readDocument(fileNames[i]);
        // Stops at the first unreadable file; parts already read are dropped and nothing is sent.
        if (!data) return failWithoutSending("cannot read picture " + fileNames[i], std::move(done));
        parts.push_back({partNames[i], fileNames[i], "image/png", std::move(*data)});
    }
    send(Sender::post, kit::HttpRequest::postMultipart(url, std::move(parts)), sign, std::move(done));
}
