#pragma once

#include "app/RetryBackoff.h"
#include "net/Answer.h"
#include "net/SignedRequest.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The application's four background fetches: the day's cipher, the configuration, the notice and
// the version check, each with its in-flight mark (a start while it is set does nothing).
// The cipher and configuration are retried until they succeed, with a growing delay.
class ServerSync : public std::enable_shared_from_this<ServerSync> {
public:
    // What the fetches need from the application around them.
    struct Hooks {
        // A modal dialog; `closed` receives the pressed button's index from 0.
        std::function<void(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> closed)>
            showDialog;
        std::function<void(const std::string& address)> openURL;
        // Ends the process in order (after a forced update).
        std::function<void()> terminate;
    };

    static std::shared_ptr<ServerSync> create(Hooks hooks);

    void requestCipher();
    void requestConfig();
    void requestNotice();
    void requestUpdate();
    // Fetches the configuration again when the stored day of the last one is not today.
    void refreshConfigIfNewDay();

    // The address of the newest version, from the last update answer that asked for an update.
    const std::string& newVersionURL() const { return newVersionURL_; }

private:
    // One fetch: whether it is out and, for those retried until they succeed, the next retry.
    struct Fetch {
        bool inFlight = false;
        RetryBackoff backoff;
        kit::TimerHandle retry;
    };
    using Answered = void (ServerSync::*)(const Answer&);

    explicit ServerSync(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Sends `endpoint` unless `fetch` is out; `answered` gets the answer once it is back.
    void start(Fetch ServerSync::*fetch, const Endpoint& endpoint, RequestValues values, Answered answered);
    // A failed fetch starts again with `request` after its next delay.
    void retryLater(Fetch& fetch, void (ServerSync::*request)());
    void cipherAnswered(const Answer& answer);
    void configAnswered(const Answer& answer);
    void noticeAnswered(const Answer& answer);
    void updateAnswered(const Answer& answer);
    void showUpdate(const std::string& message, bool forced);
    void updateDialogClosed(int index);

    Hooks hooks_;
    Fetch cipher_;
    Fetch config_;
    Fetch notice_;
    Fetch update_;
    int cipherSuccessCount_ = 0;
    bool optionalUpdateShown_ = false;
    std::string newVersionURL_;
};
