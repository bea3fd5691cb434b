#include "engine/net/Http.h"

#include <httplib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"

namespace eng {

namespace detail {

// One request: the worker fills `answer` and queues the job; the main thread moves it into
// `result` when it delivers. Fields below the mutex are the main thread's only.
struct HttpJob {
    std::mutex mutex;
    HttpResult answer;  // the worker's, under the mutex until queued

    HttpResult result;
    HttpCallback done;
    bool delivered = false;
    bool cancelled = false;
};

}  // namespace detail

namespace {

using detail::HttpJob;

// "A day": in a game session, never. cpp-httplib's own defaults would end a read after 5 s.
constexpr std::chrono::hours kNoTimeOut{24};

// Finished jobs wait here for the main thread. Workers hold the queue by shared pointer, so a
// worker that finishes while the program ends still has somewhere to put its job.
struct CompletionQueue {
    std::mutex mutex;
    std::deque<std::shared_ptr<HttpJob>> finished;
    std::size_t running = 0;  // workers started and not yet queued
};

const std::shared_ptr<CompletionQueue>& Queue() {
    static const auto queue = std::make_shared<CompletionQueue>();
    return queue;
}

std::mutex authoritiesMutex;
std::string authoritiesFile;  // empty: the system's

std::string CertificateAuthorities() {
    std::lock_guard lock(authoritiesMutex);
    return authoritiesFile;
}

struct Address {
    std::string origin;  // scheme://host[:port]
    std::string path;    // from the first '/' after the host, "/" when there is none
};

bool SplitAddress(std::string_view url, Address& address, std::string& error) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    if (!web) {
        error = Str("not an http or https address: \"", url, "\"");
        return false;
    }
    const size_t hostStart = url.find("://") + 3;
    const size_t slash = url.find('/', hostStart);
    address.origin = std::string(url.substr(0, slash));
    address.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    if (address.origin.size() == hostStart) {
        error = Str("no host in the address \"", url, "\"");
        return false;
    }
    return true;
}

// application/x-www-form-urlencoded, the fields in the order given.
std::string EncodeForm(const HttpForm& form) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        for (const std::string* part : {&name, &value}) {
            for (const unsigned char c : *part) {
                const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                   c == '~';
                if (plain) {
                    body += static_cast<char>(c);
                } else if (c == ' ') {
                    body += '+';
                } else {
                    body += '%';
                    body += kHex[c >> 4];
                    body += kHex[c & 15];
                }
            }
            if (part == &name) body += '=';
        }
    }
    return body;
}

// The worker's whole request. Everything it uses is its own or held by shared pointer.
HttpResult Transfer(const std::string& url, httplib::Request request, const std::string& authorities) {
    HttpResult result;
    Address address;
    if (!SplitAddress(url, address, result.error)) return result;
    httplib::Client client(address.origin);
    if (!client.is_valid()) {
        result.error = Str("cannot make a client for \"", address.origin, "\"");
        return result;
    }
    client.set_connection_timeout(kNoTimeOut);
    client.set_read_timeout(kNoTimeOut);
    client.set_write_timeout(kNoTimeOut);
    client.set_follow_location(true);
    client.enable_server_certificate_verification(true);
    if (!authorities.empty()) client.set_ca_cert_path(authorities);

    bool tooLarge = false;
    std::string body;
    request.path = address.path;
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (body.size() + length > Http::kMaxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };
    const httplib::Result answer = client.send(request);
    if (tooLarge) {
        result.error = Str("answer too large (over ", Http::kMaxBodyBytes, " bytes)");
    } else if (!answer) {
        result.error =
            Str("request to ", address.origin, " failed (", httplib::to_string(answer.error()), ")");
    } else {
        result.answered = true;
        result.status = answer->status;
        result.body = std::move(body);
    }
    return result;
}

HttpRequest Start(std::string url, httplib::Request request, HttpCallback done) {
    auto job = std::make_shared<HttpJob>();
    job->done = std::move(done);
    std::shared_ptr<CompletionQueue> queue = Queue();
    {
        std::lock_guard lock(queue->mutex);
        ++queue->running;
    }
    std::thread([job, queue, url = std::move(url), request = std::move(request),
                 authorities = CertificateAuthorities()]() mutable {
        HttpResult answer;
        try {
            answer = Transfer(url, std::move(request), authorities);
        } catch (const std::exception& e) {
            answer = HttpResult{};
            answer.error = e.what();
        }
        {
            std::lock_guard lock(job->mutex);
            job->answer = std::move(answer);
        }
        std::lock_guard lock(queue->mutex);
        --queue->running;
        queue->finished.push_back(std::move(job));
    }).detach();  // never joined: a request that never ends must not hold the program's end
    return HttpRequest(std::move(job));
}

}  // namespace

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Cancel();
        job_ = std::move(other.job_);
    }
    return *this;
}

bool HttpRequest::done() const {
    return job_ && job_->delivered;
}

const HttpResult& HttpRequest::result() const {
    static const HttpResult none{false, 0, {}, "no request was sent"};
    return job_ ? job_->result : none;
}

void HttpRequest::Cancel() {
    if (!job_) return;
    job_->cancelled = true;
    job_->done = nullptr;
    job_.reset();
}

HttpRequest Http::Get(std::string url, HttpCallback done) {
    httplib::Request request;
    request.method = "GET";
    return Start(std::move(url), std::move(request), std::move(done));
}

HttpRequest Http::PostForm(std::string url, HttpForm form, HttpCallback done) {
    httplib::Request request;
    request.method = "POST";
    request.body = EncodeForm(form);
    request.set_header("Content-Type", "application/x-www-form-urlencoded");
    return Start(std::move(url), std::move(request), std::move(done));
}

void Http::DeliverCompletions() {
    std::deque<std::shared_ptr<HttpJob>> finished;
    {
        std::lock_guard lock(Queue()->mutex);
        finished.swap(Queue()->finished);
    }
    for (const std::shared_ptr<HttpJob>& job : finished) {
        if (job->cancelled) continue;
        {
            std::lock_guard lock(job->mutex);
            job->result = std::move(job->answer);
        }
        job->delivered = true;
        // The callback may drop the last handle to its own job: keep the job alive through it.
        if (HttpCallback done = std::move(job->done)) {
            try {
                done(job->result);
            } catch (const std::exception& e) {
                Log::Error(Str("http: a completion handler failed: ", e.what()));
            }
        }
    }
}

void Http::SetCertificateAuthorities(std::string pemFile) {
    std::lock_guard lock(authoritiesMutex);
    authoritiesFile = std::move(pemFile);
}

std::size_t Http::PendingCount() {
    std::lock_guard lock(Queue()->mutex);
    return Queue()->running + Queue()->finished.size();
}

}  // namespace eng
