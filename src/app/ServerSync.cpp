#include "app/ServerSync.h"

#include "app/AppNotifications.h"
#include "catalogue/CatalogueNotifications.h"
#include "net/AppIdentity.h"
#include "net/DeviceQuery.h"
#include "net/SignedRequest.h"
#include "net/TYSignUtil.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "session/StringChecks.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Dates.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"

namespace {

bool succeeded(const kit::Json& answer, const char* flag = "succeed") {
    return answer.is_object() && kit::textOf(answer, flag) == "1";
}

// The request's date: today in Shanghai, calendar year.
std::string requestDate() { return kit::formatDate(kit::Clock::now(), "yyyyMMdd"); }

// The query and signed values shared by NOTICE and UPDATE.
struct NoticeRequest {
    Query query;
    std::vector<std::string> signedValues;
};

NoticeRequest noticeRequest() {
    DeviceQuery device;
    std::string version(AppIdentity::requestVersion);
    std::string userId = SignedInUser::useridText();
    NoticeRequest request;
    request.query.emplace_back("version", version);
    for (auto& pair : device.query(DeviceQuery::shortRun())) request.query.push_back(pair);
    request.query.emplace_back("u_id", userId);
    request.signedValues = {userId,
                            device["udid"],
                            device["idfa"],
                            device["yueyu"],
                            device["phonecard"],
                            device["networktype"],
                            device["osversion"],
                            version};
    return request;
}

// Runs `method` on the fetches when they still exist.
template <class... A>
auto guarded(std::weak_ptr<ServerSync> weak, void (ServerSync::*method)(A...)) {
    return [weak, method](A... arguments) {
        if (auto self = weak.lock()) ((*self).*method)(arguments...);
    };
}

}  // namespace

std::shared_ptr<ServerSync> ServerSync::create(Hooks hooks) {
    return std::shared_ptr<ServerSync>(new ServerSync(std::move(hooks)));
}

void ServerSync::requestCipher() {
    if (cipherInFlight_) return;
    cipherInFlight_ = true;
    cipherRetry_.reset();
    std::string date = requestDate();
    std::weak_ptr<ServerSync> weak = weak_from_this();
    AFHTTPRequest::getRequestHeader(TYSignUtil::md5String(date + cipherSalt),
                                    SignedRequest::address("/api/ios/system/", "CIPHER", {{"date", date}}),
                                    guarded(weak, &ServerSync::cipherAnswered), [weak](const kit::JsonError&) {
                                        if (auto self = weak.lock()) {
                                            self->cipherInFlight_ = false;
                                            self->retryCipher();
                                        }
                                    });
}

void ServerSync::cipherAnswered(const kit::Json& answer) {
    cipherInFlight_ = false;
    // A cipher must be a text: JSON null or a missing cipher is a bad answer, never "<null>".
    if (!succeeded(answer) || !answer.contains("cipher") || !answer["cipher"].is_string()) {
        retryCipher();
        return;
    }
    cipherBackoff_.reset();
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("EncryptionAlgorithm", answer["cipher"]);
    defaults.synchronize();
    if (cipherSuccessCount_ <= 2) {
        requestConfig();
        requestNotice();
        requestUpdate();
        ++cipherSuccessCount_;
    }
    kit::NotificationCenter::defaultCenter().post(CatalogueNotifications::refreshMainPulishCell, "again");
}

void ServerSync::retryCipher() {
    cipherRetry_ =
        kit::RunLoop::main().after(cipherBackoff_.nextDelay(), guarded(weak_from_this(), &ServerSync::requestCipher));
}

void ServerSync::requestConfig() {
    if (configInFlight_) return;
    configInFlight_ = true;
    configRetry_.reset();
    DeviceQuery device;
    std::string date = requestDate();
    std::string version(AppIdentity::requestVersion);
    Query query = {{"date", date}};
    for (auto& pair : device.query({"udid", "idfa", "device_type", "yueyu", "phonecard", "networktype", "osversion"}))
        query.push_back(pair);
    query.emplace_back("version", version);
    std::weak_ptr<ServerSync> weak = weak_from_this();
    SignedRequest::get(
        "CONF", query,
        {date, device["udid"], device["yueyu"], device["phonecard"], device["networktype"], device["osversion"]},
        guarded(weak, &ServerSync::configAnswered), [weak](const kit::JsonError&) {
            if (auto self = weak.lock()) {
                self->configInFlight_ = false;
                self->retryConfig();
            }
        });
}

void ServerSync::configAnswered(const kit::Json& answer) {
    configInFlight_ = false;
    if (!succeeded(answer)) {
        retryConfig();
        return;
    }
    configBackoff_.reset();
    AppConfig::storeConfiguration(
        answer, [] { kit::NotificationCenter::defaultCenter().post(AppNotifications::showGuidePageNotification); });
}

void ServerSync::retryConfig() {
    configRetry_ =
        kit::RunLoop::main().after(configBackoff_.nextDelay(), guarded(weak_from_this(), &ServerSync::requestConfig));
}

void ServerSync::refreshConfigIfNewDay() {
    auto& defaults = kit::UserDefaults::standard();
    if (defaults.has("getConfInfoTime") && defaults.string("getConfInfoTime") != kit::todayString()) requestConfig();
}

void ServerSync::requestNotice() {
    if (noticeInFlight_) return;
    noticeInFlight_ = true;
    auto request = noticeRequest();
    std::weak_ptr<ServerSync> weak = weak_from_this();
    SignedRequest::get("NOTICE", request.query, request.signedValues, guarded(weak, &ServerSync::noticeAnswered),
                       [weak](const kit::JsonError&) {
                           if (auto self = weak.lock()) self->noticeInFlight_ = false;
                       });
}

void ServerSync::noticeAnswered(const kit::Json& answer) {
    noticeInFlight_ = false;
    if (!succeeded(answer)) return;
    kit::Json message = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    if (isBlankString(message)) return;  // nothing to announce
    std::string text = kit::textOf(message);

    auto& defaults = kit::UserDefaults::standard();
    if (text != defaults.string("noticeIfo")) {
        defaults.set("noticeIfo", text);
        defaults.set("noticeIfoNum", "1");
    } else if (defaults.string("noticeIfoNum") == "1") {
        defaults.set("noticeIfoNum", "2");
    } else {
        return;  // each notice is shown at two checks, never more
    }
    defaults.synchronize();

    kit::Json openURL = answer.contains("open_url") ? answer["open_url"] : kit::Json(nullptr);
    std::weak_ptr<ServerSync> weak = weak_from_this();
    hooks_.showDialog("公告", text, {"知道了"}, [weak, openURL](int) {
        auto self = weak.lock();
        if (self && !isBlankString(openURL) && self->hooks_.openURL) self->hooks_.openURL(kit::textOf(openURL));
    });
}

void ServerSync::requestUpdate() {
    if (updateInFlight_) return;
    updateInFlight_ = true;
    auto request = noticeRequest();
    std::weak_ptr<ServerSync> weak = weak_from_this();
    SignedRequest::get("UPDATE", request.query, request.signedValues, guarded(weak, &ServerSync::updateAnswered),
                       [weak](const kit::JsonError&) {
                           if (auto self = weak.lock()) self->updateInFlight_ = false;
                       });
}

void ServerSync::updateAnswered(const kit::Json& answer) {
    updateInFlight_ = false;
    if (!succeeded(answer, "enable")) return;
    kit::Json url = answer.contains("url") ? answer["url"] : kit::Json(nullptr);
    newVersionURL_ = isBlankString(url) ? std::string() : kit::textOf(url);
    kit::Json msg = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    std::string message = isBlankString(msg) ? std::string() : kit::textOf(msg);  // never "(null)"
    if (kit::textOf(answer, "force_enable") != "0") {
        showUpdate(message, true);
    } else if (!optionalUpdateShown_) {
        optionalUpdateShown_ = true;
        showUpdate(message, false);
    }
}

void ServerSync::showUpdate(const std::string& message, bool forced) {
    std::vector<std::string> buttons = {"立即更新"};
    if (!forced) buttons.emplace_back("下次再说");
    std::weak_ptr<ServerSync> weak = weak_from_this();
    hooks_.showDialog("版本更新", message, buttons, [weak](int index) {
        auto self = weak.lock();
        if (!self || index != 0) return;
        if (self->hooks_.openURL) self->hooks_.openURL(self->newVersionURL_);
        if (self->hooks_.terminate) self->hooks_.terminate();
    });
}
