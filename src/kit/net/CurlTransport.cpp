#include "kit/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace kit {

namespace {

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

    // `handle` is a fresh or reset easy handle; it stays the worker's.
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
        done(std::move(response));
    }
};

CurlTransport::CurlTransport() {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { work(); });
}

CurlTransport::~CurlTransport() {
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlTransport::work() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Finished easy handles are reset and used again rather than made anew for each request.
    std::vector<CURL*> idle;
    while (!stopping_) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(incoming_);
        }
        for (auto& transfer : arrived) {
            CURL* easy = idle.empty() ? curl_easy_init() : idle.back();
            if (!idle.empty()) idle.pop_back();
            transfer->prepare(easy);
            curl_multi_add_handle(multi, transfer->easy);
            running.emplace(transfer->easy, std::move(transfer));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto found = running.find(easy);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            running.erase(found);
            transfer->finish(code);
            transfer.reset();
            curl_easy_reset(easy);
            idle.push_back(easy);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        transfer.reset();
        curl_easy_cleanup(easy);
    }
    for (CURL* easy : idle) curl_easy_cleanup(easy);
}

}  // namespace kit
