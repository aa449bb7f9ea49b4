#include "net/AFHTTPRequest.h"

#include "net/DebugReport.h"
#include "net/NetNotifications.h"
#include "net/UrlEscaping.h"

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

enum class Sender { get, post };

void failSoon(kit::JsonError error, const AFHTTPRequest::Failure& failure) {
    kit::RunLoop::main().post([error = std::move(error), failure] {
        if (failure) failure(error);
    });
}

kit::JsonError localError(std::string message) {
    kit::JsonError error;
    error.kind = kit::JsonError::Kind::Transport;
    error.message = std::move(message);
    return error;
}

void send(Sender sender, kit::HttpRequest request, const std::string& sign, AFHTTPRequest::Success success,
          AFHTTPRequest::Failure failure) {
    if (request.url.empty()) {
        failSoon(localError("no address: no cipher is stored"), failure);
        return;
    }
    request.url = escapeAddress(request.url);
    request.headers.emplace_back("sign", sign);
    request.timeout = requestTimeout;
    kit::HttpClient::shared().sendForJson(std::move(request), [sender, success = std::move(success),
                                                               failure = std::move(failure)](kit::JsonResult result) {
        if (!result.ok()) {
            if (result.error.isReaderRejection()) DebugReport::reportUnreadableAnswer(result.error);
            if (sender == Sender::get) kit::logLine("发生错误！" + result.error.message);
            if (failure) failure(result.error);
            return;
        }
        const kit::Json& answer = *result.value;
        if (answer.is_object() && kit::textOf(answer, "msg") == "校验失败")
            kit::NotificationCenter::defaultCenter().post(NetNotifications::AgainGetCipher);
        if (!answer.is_object() && !answer.is_array())
            kit::logLine((sender == Sender::get ? "返回信息：" : "") + kit::textOf(answer));
        if (success) success(answer);
    });
}

std::optional<std::string> readDocument(const std::string& fileName) {
    std::ifstream file(kit::Paths::documentsDirectory() / fileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream data;
    data << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return data.str();
}

}  // namespace

void AFHTTPRequest::getRequestHeader(const std::string& sign, const std::string& url, Success success,
                                     Failure failure) {
    send(Sender::get, kit::HttpRequest::get(url), sign, std::move(success), std::move(failure));
}

void AFHTTPRequest::postRequestHeader(const std::string& sign, const std::string& url, const kit::Json& body,
                                      Success success, Failure failure) {
    send(Sender::post, kit::HttpRequest::postJson(url, body), sign, std::move(success), std::move(failure));
}

void AFHTTPRequest::postImageRequestHeader(const std::string& sign, const std::string& url,
                                           const std::array<std::string, 3>& fileNames, Success success,
                                           Failure failure) {
    static constexpr const char* partNames[] = {"img1", "img2", "img3"};
    std::vector<kit::MultipartPart> parts;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        if (fileNames[i].empty()) continue;
        auto data = readDocument(fileNames[i]);
        if (!data) {
            failSoon(localError("cannot read picture " + fileNames[i]), failure);
            return;
        }
        parts.push_back({partNames[i], fileNames[i], "image/png", std::move(*data)});
    }
    send(Sender::post, kit::HttpRequest::postMultipart(url, std::move(parts)), sign, std::move(success),
         std::move(failure));
}
