#pragma once
// Http: GET and form POST, each on a worker thread of its own, with the completion delivered
// on the main thread between frames (NetSystem::BeginFrame calls Http::DeliverCompletions).
//
//   eng::HttpRequest request = eng::Http::Get(url);
//   co_await eng::Until{[&] { return request.done(); }};
//   if (!request.result().answered) ... request.result().error ...
//
// or with a callback, run on the main thread when the request completes:
//
//   request_ = eng::Http::PostForm(url, {{"name", name}}, [](const eng::HttpResult& r) {...});
//
// A transport failure (refused, unresolved, reset, TLS) comes back with `answered` false and
// the error text; any HTTP answer, an error status included, with `answered` true, its
// status and its body. Addresses are http:// or https:// (certificates are checked against
// the system's authorities, or the file SetCertificateAuthorities names).
//
// A request has no time-out of its own: a server that never answers keeps its worker waiting.
// That never holds a frame (the main thread only looks at finished requests) nor the end of
// the program (workers are never joined; they own everything they touch). Destroying the
// HttpRequest, or Cancel, drops the completion: the callback never runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    bool answered = false;  // the server answered (any status); false: a transport failure
    int status = 0;         // the HTTP status when answered
    std::string body;       // the answer's body when answered (at most kMaxBodyBytes)
    std::string error;      // what went wrong when not answered
};

using HttpCallback = std::function<void(const HttpResult&)>;

namespace detail {
struct HttpJob;
}

class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<detail::HttpJob> job) : job_(std::move(job)) {}
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { Cancel(); }

    bool valid() const { return static_cast<bool>(job_); }
    // The completion has been delivered (on the main thread); result() holds it.
    bool done() const;
    const HttpResult& result() const;
    // Drops the completion; the worker's answer, when it comes, is thrown away.
    void Cancel();

private:
    std::shared_ptr<detail::HttpJob> job_;
};

class Http {
public:
    // A body longer than this is a transport failure ("answer too large"), not a huge string.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    static HttpRequest Get(std::string url, HttpCallback done = {});
    // POST with the form URL-encoded as the body, fields in the order given.
    static HttpRequest PostForm(std::string url, HttpForm form, HttpCallback done = {});

    // Main thread: hands every finished request its result and runs its callback.
    static void DeliverCompletions();
    // Requests sent and not yet delivered (cancelled ones included until their worker ends).
    static std::size_t PendingCount();

    // https certificates are checked against this PEM file of authorities instead of the
    // system's (the httpsCaFile setting; empty: the system's). For requests sent after.
    static void SetCertificateAuthorities(std::string pemFile);
};

}  // namespace eng
