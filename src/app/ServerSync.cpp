#include "app/ServerSync.h"

#include "app/AppNotifications.h"
#include "catalogue/CatalogueNotifications.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "session/StringChecks.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Dates.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/WeakAction.h"

namespace {

bool succeeded(const kit::Json* answer, const char* flag = "succeed") {
    return answer && answer->is_object() && kit::textOf(*answer, flag) == "1";
}

// The request's date: today in Shanghai, calendar year.
std::string requestDate() { return kit::formatDate(kit::Clock::now(), "yyyyMMdd"); }

}  // namespace

std::shared_ptr<ServerSync> ServerSync::create(Hooks hooks) {
    return std::shared_ptr<ServerSync>(new ServerSync(std::move(hooks)));
}

void ServerSync::requestCipher() {
    if (cipherInFlight_) return;
    cipherInFlight_ = true;
    cipherRetry_.reset();
    SignedRequest::send(endpoints::CIPHER, {.values = {{"date", requestDate()}}},
                        kit::weakAction(weak_from_this(), &ServerSync::cipherAnswered));
}

void ServerSync::cipherAnswered(const Answer& answer) {
    cipherInFlight_ = false;
    const kit::Json* json = answer.json();
    // A cipher must be a text: JSON null or a missing cipher is a bad answer, never "<null>".
    if (!succeeded(json) || !json->contains("cipher") || !(*json)["cipher"].is_string()) {
        retryCipher();
        return;
    }
    cipherBackoff_.reset();
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("EncryptionAlgorithm", (*json)["cipher"]);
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
    cipherRetry_ = kit::RunLoop::main().after(cipherBackoff_.nextDelay(),
                                              kit::weakAction(weak_from_this(), &ServerSync::requestCipher));
}

void ServerSync::requestConfig() {
    if (configInFlight_) return;
    configInFlight_ = true;
    configRetry_.reset();
    SignedRequest::send(endpoints::CONF, {.values = {{"date", requestDate()}}},
                        kit::weakAction(weak_from_this(), &ServerSync::configAnswered));
}

void ServerSync::configAnswered(const Answer& answer) {
    configInFlight_ = false;
    if (!succeeded(answer.json())) {
        retryConfig();
        return;
    }
    configBackoff_.reset();
    AppConfig::storeConfiguration(*answer.json(), [] {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::showGuidePageNotification);
    });
}

void ServerSync::retryConfig() {
    configRetry_ = kit::RunLoop::main().after(configBackoff_.nextDelay(),
                                              kit::weakAction(weak_from_this(), &ServerSync::requestConfig));
}

void ServerSync::refreshConfigIfNewDay() {
    auto& defaults = kit::UserDefaults::standard();
    if (defaults.has("getConfInfoTime") && defaults.string("getConfInfoTime") != kit::todayString()) requestConfig();
}

void ServerSync::requestNotice() {
    if (noticeInFlight_) return;
    noticeInFlight_ = true;
    SignedRequest::send(endpoints::NOTICE, {.values = {{"u_id", SignedInUser::useridText()}}},
                        kit::weakAction(weak_from_this(), &ServerSync::noticeAnswered));
}

void ServerSync::noticeAnswered(const Answer& reply) {
    noticeInFlight_ = false;
    if (!succeeded(reply.json())) return;
    const kit::Json& answer = *reply.json();
    kit::Json message = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    std::string text = kit::displayText(message);
    if (isBlankString(std::string_view(text))) return;  // nothing to announce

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
    hooks_.showDialog("公告", text, {"知道了"}, kit::weakAction(weak_from_this(), [openURL](ServerSync& self) {
                          if (!isBlankString(openURL) && self.hooks_.openURL) self.hooks_.openURL(kit::textOf(openURL));
                      }));
}

void ServerSync::requestUpdate() {
    if (updateInFlight_) return;
    updateInFlight_ = true;
    SignedRequest::send(endpoints::UPDATE, {.values = {{"u_id", SignedInUser::useridText()}}},
                        kit::weakAction(weak_from_this(), &ServerSync::updateAnswered));
}

void ServerSync::updateAnswered(const Answer& reply) {
    updateInFlight_ = false;
    if (!succeeded(reply.json(), "enable")) return;
    const kit::Json& answer = *reply.json();
    kit::Json url = answer.contains("url") ? answer["url"] : kit::Json(nullptr);
    newVersionURL_ = isBlankString(url) ? std::string() : kit::textOf(url);
    kit::Json msg = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    std::string message = isBlankString(msg) ? std::string() : kit::displayText(msg);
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
    hooks_.showDialog("版本更新", message, buttons, kit::weakAction(weak_from_this(), &ServerSync::updateDialogClosed));
}

void ServerSync::updateDialogClosed(int index) {
    if (index != 0) return;
    if (hooks_.openURL) hooks_.openURL(newVersionURL_);
    if (hooks_.terminate) hooks_.terminate();
}
