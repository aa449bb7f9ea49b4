/*
 * Runs the cipher, configuration, notice and version fetches through `start`. `start` drops a
 * request whose fetch is still out and sends the answer to that fetch's handler. The cipher and
 * configuration handlers schedule their own retries through `retryLater`, and each backoff resets
 * only on success. The first successful cipher fetches also start the other three, and the results
 * reach the user through the hooks' dialog, address opener and termination.
 */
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

// A null answer, or one that is not an object, counts as a failure, as does any flag text other
// than "1".
bool succeeded(const kit::Json* answer, const char* flag = "succeed") {
    return answer && answer->is_object() && kit::textOf(*answer, flag) == "1";
}

// The request's date: today in Shanghai, calendar year.
std::string requestDate() { return kit::formatDate(kit::Clock::now(), "yyyyMMdd"); }

}  // namespace

std::shared_ptr<ServerSync> ServerSync::create(Hooks hooks) {
    return std::shared_ptr<ServerSync>(new ServerSync(std::move(hooks)));
}

void ServerSync::start(Fetch ServerSync::*fetch, const Endpoint& endpoint, RequestValues values, Answered answered) {
    // The fetch is passed as a member pointer, so the completion can find the same `Fetch` on
    // whichever object it runs on.
    Fetch& state = this->*fetch;
    if (state.inFlight) return;
    state.inFlight = true;
    // This drops the pending retry handle but keeps the backoff, so the delays grow across
    // consecutive failures.
    state.retry.reset();
    SignedRequest::send(endpoint, {.values = std::move(values)},
                        kit::weakAction(weak_from_this(), [fetch, answered](ServerSync& self, const Answer& answer) {
                            (self.*fetch).inFlight = false;
                            (self.*answered)(answer);
                        }));
}

void ServerSync::retryLater(Fetch& fetch, void (ServerSync::*request)()) {
    // With the backoff untouched since the last success, the third failure in a row waits 4 s and
    // the seventh 60 s.
    fetch.retry = kit::RunLoop::main().after(fetch.backoff.nextDelay(), kit::weakAction(weak_from_this(), request));
}

void ServerSync::requestCipher() {
    start(&ServerSync::cipher_, endpoints::CIPHER, {{"date", requestDate()}}, &ServerSync::cipherAnswered);
}

void ServerSync::cipherAnswered(const Answer& answer) {
    const kit::Json* json = answer.json();
    // A cipher must be a text: JSON null or a missing cipher is a bad answer, never "<null>".
    if (!succeeded(json) || !json->contains("cipher") || !(*json)["cipher"].is_string()) {
        retryLater(cipher_, &ServerSync::requestCipher);
        return;
    }
    cipher_.backoff.reset();
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("EncryptionAlgorithm", (*json)["cipher"]);
    defaults.synchronize();
    // The check runs for the counts 0, 1 and 2, so only the first three successful ciphers start
    // the configuration, notice and update fetches. Later successes only post the refresh.
    if (cipherSuccessCount_ <= 2) {
        requestConfig();
        requestNotice();
        requestUpdate();
        ++cipherSuccessCount_;
    }
    kit::NotificationCenter::defaultCenter().post(CatalogueNotifications::refreshMainPulishCell, "again");
}

void ServerSync::requestConfig() {
    start(&ServerSync::config_, endpoints::CONF, {{"date", requestDate()}}, &ServerSync::configAnswered);
}

void ServerSync::configAnswered(const Answer& answer) {
    if (!succeeded(answer.json())) {
        retryLater(config_, &ServerSync::requestConfig);
        return;
    }
    config_.backoff.reset();
    // The callback handed to `storeConfiguration` is what posts the guide notification that the
    // tab shell listens for.
    AppConfig::storeConfiguration(*answer.json(), [] {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::showGuidePageNotification);
    });
}

void ServerSync::refreshConfigIfNewDay() {
    auto& defaults = kit::UserDefaults::standard();
    // A store that has never recorded a configuration day never triggers a fetch from here.
    if (defaults.has("getConfInfoTime") && defaults.string("getConfInfoTime") != kit::todayString()) requestConfig();
}

void ServerSync::requestNotice() {
    start(&ServerSync::notice_, endpoints::NOTICE, {{"u_id", SignedInUser::useridText()}}, &ServerSync::noticeAnswered);
}

void ServerSync::noticeAnswered(const Answer& reply) {
    // A failed notice fetch is not retried.
    if (!succeeded(reply.json())) return;
    const kit::Json& answer = *reply.json();
    kit::Json message = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    std::string text = kit::displayText(message);
    if (isBlankString(std::string_view(text))) return;  // nothing to announce

    auto& defaults = kit::UserDefaults::standard();
    // New text is shown and counted as 1, and the same text at the next check goes to 2 and is
    // shown again. At the third check it is skipped. A blank notice leaves the stored one
    // untouched.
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
    // The link is opened whichever button closes the dialog, and only when it is not blank.
    hooks_.showDialog("公告", text, {"知道了"}, kit::weakAction(weak_from_this(), [openURL](ServerSync& self) {
                          if (!isBlankString(openURL) && self.hooks_.openURL) self.hooks_.openURL(kit::textOf(openURL));
                      }));
}

void ServerSync::requestUpdate() {
    start(&ServerSync::update_, endpoints::UPDATE, {{"u_id", SignedInUser::useridText()}}, &ServerSync::updateAnswered);
}

void ServerSync::updateAnswered(const Answer& reply) {
    // Here the gate is the "enable" flag, not "succeed".
    if (!succeeded(reply.json(), "enable")) return;
    const kit::Json& answer = *reply.json();
    kit::Json url = answer.contains("url") ? answer["url"] : kit::Json(nullptr);
    // The address is overwritten by every enabled answer, even with an empty one.
    newVersionURL_ = isBlankString(url) ? std::string() : kit::textOf(url);
    kit::Json msg = answer.contains("msg") ? answer["msg"] : kit::Json(nullptr);
    std::string message = isBlankString(msg) ? std::string() : kit::displayText(msg);
    // Any value other than "0" counts as forced and shows the dialog every time. An optional
    // update is shown at most once for the life of this object.
    if (kit::textOf(answer, "force_enable") != "0") {
        showUpdate(message, true);
    } else if (!optionalUpdateShown_) {
        optionalUpdateShown_ = true;
        showUpdate(message, false);
    }
}

void ServerSync::showUpdate(const std::string& message, bool forced) {
    std::vector<std::string> buttons = {"立即更新"};
    // A forced update offers a single button, so closing the dialog always means updating.
    if (!forced) buttons.emplace_back("下次再说");
    hooks_.showDialog("版本更新", message, buttons, kit::weakAction(weak_from_this(), &ServerSync::updateDialogClosed));
}

void ServerSync::updateDialogClosed(int index) {
    // Index 0 is the update button: it opens the stored address and then ends the process.
    if (index != 0) return;
    if (hooks_.openURL) hooks_.openURL(newVersionURL_);
    if (hooks_.terminate) hooks_.terminate();
}
