/*
 * Drives libcurl's multi interface from the main run loop. The constructor puts a timerfd in an
 * epoll descriptor the loop watches; followSocket adds curl's sockets to it and setTimer arms the
 * timerfd or posts an immediate task. service turns ready descriptors into
 * curl_multi_socket_action calls, and completeFinished removes each done transfer from running_,
 * calls its finish, which hands the response to the caller, and puts the reset easy handle on
 * idle_. Each Transfer owns its request, so the buffers curl points at live as long as the
 * transfer.
 */
#include "kit/net/CurlTransport.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

// Called by curl once per header line, status line included; returning anything but the full size
// would abort the transfer.
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto* headers = static_cast<HttpHeaders*>(target);
    std::string_view line(data, size * count);
    // A new status line (after a redirect or "100 Continue") starts a new set of headers.
    if (line.starts_with("HTTP/")) headers->clear();
    auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        // Lines without a colon, such as the status line and the blank line ending the headers,
        // are not stored; names keep their case.
        headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

}  // namespace

struct CurlTransport::Transfer {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    bool overLimit = false;

    // Keeps the body up to the request's limit; beyond it, answering short makes curl abort.
    static size_t appendBody(char* data, size_t size, size_t count, void* target) {
        auto* transfer = static_cast<Transfer*>(target);
        const size_t length = size * count;
        // Example: with a limit of 1000 and 900 bytes kept, a 200-byte chunk sets overLimit and
        // ends the transfer, and finish reports it as too large.
        if (transfer->response.body.size() + length > transfer->request.answerLimit) {
            transfer->overLimit = true;
            return 0;
        }
        transfer->response.body.append(data, length);
        return length;
    }

    ~Transfer() {
        if (mime) curl_mime_free(mime);
        if (headerList) curl_slist_free_all(headerList);
    }

    // `handle` is a fresh or reset easy handle; it stays the transport's.
    void prepare(CURL* handle) {
        easy = handle;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // An announced length beyond the limit is refused before any of the body is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.answerLimit));
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, collectHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response.headers);
        // Timeouts are capped at a day before conversion to milliseconds; 0 leaves curl without a
        // total time limit.
        long timeoutMs = request.timeout > 0 ? static_cast<long>(std::min(request.timeout, 86400.0) * 1000) : 0L;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);

        for (const auto& [name, value] : request.headers) {
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        }
        // No "Expect: 100-continue" round trip before a body.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

        if (!request.parts.empty()) {
            mime = curl_mime_init(easy);
            for (const auto& part : request.parts) {
                curl_mimepart* field = curl_mime_addpart(mime);
                curl_mime_name(field, part.name.c_str());
                curl_mime_data(field, part.data.data(), part.data.size());
                if (!part.fileName.empty()) curl_mime_filename(field, part.fileName.c_str());
                if (!part.contentType.empty()) curl_mime_type(field, part.contentType.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
        } else if (request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // POSTFIELDS is not copied by curl: the body lives in this Transfer's request, which
            // lasts until the transfer finishes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            if (!request.body.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            }
        }
    }

    void finish(CURLcode code) {
        // Either the write callback refused a chunk or the announced length passed MAXFILESIZE;
        // both leave a partial body, which is cleared.
        if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            response.body.clear();
            response.error = answerTooLargeError(request.answerLimit);
        } else if (code != CURLE_OK) {
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        char* type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
        if (type) response.contentType = type;
        // Status and content type are read while the handle still holds them; the content type
        // string belongs to curl and is copied into the response.
        done(std::move(response));
    }
};

CurlTransport::CurlTransport()
    : epoll_(epoll_create1(EPOLL_CLOEXEC)), timer_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
    static std::once_flag globalInit;
    // curl_global_init must run once per process before other curl calls; the once_flag shares it
    // among all transports.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, followSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, setTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = timer_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, timer_, &event);
    // The run loop calls service when the epoll descriptor is readable, which it is whenever a
    // registered socket or the timer is ready.
    RunLoop::main().watch(epoll_, [this] { service(); });
}

CurlTransport::~CurlTransport() {
    RunLoop::main().unwatch(epoll_);
    auto* multi = static_cast<CURLM*>(multi_);
    // Removed without finish, so their done callbacks never run.
    for (auto& [easy, transfer] : running_) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    running_.clear();
    for (void* easy : idle_) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    close(timer_);
    close(epoll_);
}

int CurlTransport::followSocket(void*, int socket, int what, void* transport, void*) {
    int epoll = static_cast<CurlTransport*>(transport)->epoll_;
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event event{};
    event.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    event.data.fd = socket;
    // MOD is tried first because curl reports the same socket again as the directions it waits for
    // change; ENOENT means it is new and is added.
    if (epoll_ctl(epoll, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT)
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &event);
    return 0;
}

int CurlTransport::setTimer(void*, long milliseconds, void* transport) {
    auto* self = static_cast<CurlTransport*>(transport);
    self->timeoutDue_.reset();
    // -1 means curl needs no timeout; the reset above already forgot the old one, and an alarm
    // still armed is ignored by alarmRang when it rings.
    if (milliseconds < 0) return 0;
    if (milliseconds > 0) {
        self->timeoutDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        self->armTimer(*self->timeoutDue_);
    } else if (!self->timeoutPosted_) {
        // Curl may not be called from inside its own callback: a task acts for it at once.
        self->timeoutPosted_ = true;
        // The weak pointer to self_ expires when the transport is destroyed, so a task still
        // queued then does nothing.
        RunLoop::main().post([weak = std::weak_ptr<CurlTransport*>(self->self_)] {
            if (auto transport = weak.lock()) {
                (*transport)->timeoutPosted_ = false;
                (*transport)->actOnTimeout();
            }
        });
    }
    return 0;
}

void CurlTransport::armTimer(TimePoint due) {
    // An alarm already set for the same time or earlier stays; when it rings early, alarmRang arms
    // again for timeoutDue_.
    if (timerArmedFor_ && *timerArmedFor_ <= due) return;
    timerArmedFor_ = due;
    // The code relies on steady_clock counting from the same origin as CLOCK_MONOTONIC, so the
    // time point serves directly as an absolute timerfd time.
    auto sinceBoot = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
    itimerspec alarm{};
    alarm.it_value.tv_sec = static_cast<time_t>(sinceBoot / 1'000'000'000);
    alarm.it_value.tv_nsec = static_cast<long>(sinceBoot % 1'000'000'000);
    // An all-zero it_value would disarm the timerfd instead of firing it, so a due time of zero
    // becomes one nanosecond.
    if (alarm.it_value.tv_sec == 0 && alarm.it_value.tv_nsec == 0) alarm.it_value.tv_nsec = 1;
    timerfd_settime(timer_, TFD_TIMER_ABSTIME, &alarm, nullptr);
}

void CurlTransport::alarmRang() {
    uint64_t expirations = 0;
    // Reading clears the readable state; on this nonblocking timer a failed read means it has not
    // gone off, so nothing happens.
    if (read(timer_, &expirations, sizeof expirations) < 0) return;
    timerArmedFor_.reset();
    if (!timeoutDue_) return;
    // Set for a timeout that curl has since moved later.
    if (*timeoutDue_ > std::chrono::steady_clock::now()) {
        armTimer(*timeoutDue_);
        return;
    }
    timeoutDue_.reset();
    int running = 0;
    // Transfers finished by this call are collected by the completeFinished call at the end of
    // service.
    curl_multi_socket_action(static_cast<CURLM*>(multi_), CURL_SOCKET_TIMEOUT, 0, &running);
    // Curl tells a timeout only when it differs from the last one told; one left in place (curl's
    // clock a hair behind the alarm's) is asked for, so that no transfer waits without an alarm.
    long milliseconds = -1;
    // Only when curl neither set a new timeout nor asked for an immediate one; a zero answer is
    // raised to 1 ms so it arms the timerfd rather than posting a task.
    if (!timeoutDue_ && !timeoutPosted_ && curl_multi_timeout(static_cast<CURLM*>(multi_), &milliseconds) == CURLM_OK &&
        milliseconds >= 0)
        setTimer(nullptr, std::max(milliseconds, 1L), this);
}

void CurlTransport::actOnTimeout() {
    int running = 0;
    curl_multi_socket_action(static_cast<CURLM*>(multi_), CURL_SOCKET_TIMEOUT, 0, &running);
    // Needed here because this runs from a posted task, not from service.
    completeFinished();
}

void CurlTransport::send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    // Handles are taken from the end of idle_; a fresh one is made only when none wait.
    CURL* easy = idle_.empty() ? curl_easy_init() : idle_.back();
    if (!idle_.empty()) idle_.pop_back();
    transfer->prepare(easy);
    running_.emplace(easy, std::move(transfer));
    // Curl asks for its timeout at once, and starts the transfer when a task acts on it.
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

void CurlTransport::service() {
    auto* multi = static_cast<CURLM*>(multi_);
    constexpr int kBatch = 32;
    epoll_event events[kBatch];
    // A wait of 0 only collects what is already ready, at most 32 events; the rest stay ready and
    // make the descriptor readable again on the next turn.
    int count = epoll_wait(epoll_, events, kBatch, 0);
    int running = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == timer_) {
            alarmRang();
            continue;
        }
        const uint32_t ready = events[i].events;
        int flags = ((ready & EPOLLIN) ? CURL_CSELECT_IN : 0) | ((ready & EPOLLOUT) ? CURL_CSELECT_OUT : 0) |
                    ((ready & (EPOLLERR | EPOLLHUP)) ? CURL_CSELECT_ERR : 0);
        curl_multi_socket_action(multi, fd, flags, &running);
    }
    completeFinished();
}

void CurlTransport::completeFinished() {
    auto* multi = static_cast<CURLM*>(multi_);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        // The handle leaves the multi before finish, so curl no longer drives it while the
        // callback runs.
        curl_multi_remove_handle(multi, easy);
        auto found = running_.find(easy);
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running_.erase(found);
        transfer->finish(code);
        // The Transfer goes here with the header list and MIME data it owns; the reset then clears
        // every option of the handle, including those that pointed into them.
        transfer.reset();
        curl_easy_reset(easy);
        idle_.push_back(easy);
    }
}

}  // namespace kit
