/*
 * Queues HTTP requests for one worker thread and hands the replies to the main queue. `send`
 * queues a job and starts the worker if none exists; `run` takes jobs one at a time, performs them
 * without holding the lock and posts each reply. `mutex_` guards the queue, the settings,
 * `pending_` and `stopping_`, while `aborting` is atomic because a transfer reads it without the
 * lock. `shutdown` joins the worker and then resets the flags, so a later `send` starts a new
 * thread.
 */
#include "engine/io/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace eng {

namespace {
// Read by a transfer under way, which must end early when the client shuts down.
std::atomic<bool> aborting{false};

const char* methodName(HttpMethod m) {
    return m == HttpMethod::Post ? "POST" : "GET";
}
} // namespace

struct HttpClient::Job {
    HttpRequest request;
    HttpLimits limits;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Not thread-safe in libcurl, so it runs here, on the main thread, before the worker exists.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    shutdown();
    curl_global_cleanup();
}

void HttpClient::send(HttpRequest request) {
    auto job = std::make_shared<Job>();
    std::lock_guard lock(mutex_);
    job->limits.connectSeconds = connectSeconds_;
    // Limits are settled before the request is moved from, and later changes to the settings do
    // not touch queued requests. With the default settings, a request asking for 0 seconds gets
    // 30, and one asking for 5 keeps 5.
    job->limits.timeoutSeconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : timeoutSeconds_;
    job->limits.maxBytes = request.maxBytes > 0 ? request.maxBytes : maxBytes_;
    job->request = std::move(request);
    queue_.push_back(std::move(job));
    ++pending_;
    if (!worker_.joinable())
        startWorker();
    wake_.notify_one();
}

void HttpClient::setTimeoutForConnect(double seconds) {
    std::lock_guard lock(mutex_);
    connectSeconds_ = seconds;
}

double HttpClient::getTimeoutForConnect() const {
    std::lock_guard lock(mutex_);
    return connectSeconds_;
}

void HttpClient::setTimeout(double seconds) {
    std::lock_guard lock(mutex_);
    timeoutSeconds_ = seconds;
}

double HttpClient::getTimeout() const {
    std::lock_guard lock(mutex_);
    return timeoutSeconds_;
}

void HttpClient::setMaxResponseBytes(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    maxBytes_ = bytes;
}

std::size_t HttpClient::getMaxResponseBytes() const {
    std::lock_guard lock(mutex_);
    return maxBytes_;
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

// Idle means the replies are posted, not that their callbacks have run. A negative time counts as
// 0, which only checks the present state.
bool HttpClient::waitForIdle(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                          [this] { return pending_ == 0; });
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // `stopping_` ends a worker that waits for a job, `aborting` one that is inside a
        // transfer; the join below relies on both.
        aborting = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The mutex must be free here, because the worker takes it before it can end.
    if (worker_.joinable())
        worker_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    aborting = false;
    pending_ = 0;
    idle_.notify_all();
}

void HttpClient::startWorker() {
    worker_ = std::thread([this] { run(); });
}

void HttpClient::run() {
    // Lives as long as the thread, so connections are reused from job to job.
    HttpTransfer transfer;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        const auto& req = job->request;
        auto response = std::make_shared<HttpResponse>(transfer.perform(req, job->limits, aborting));
        log::debug("http {}: {} {} -> {}{}{}", req.tag, methodName(req.method), req.url, response->code,
                   response->error.empty() ? "" : ", ", response->error);

        std::lock_guard lock(mutex_);
        // A shutdown that began during the transfer drops this reply; `shutdown` itself sets
        // `pending_` to zero.
        if (stopping_)
            return;
        // Posted and counted under one lock, so a waiter never sees "idle" before the reply is in the queue.
        mainQueue::post([callback = std::move(job->request.callback), response] {
            if (callback)
                callback(*response);
        });
        --pending_;
        if (pending_ == 0)
            idle_.notify_all();
    }
}

} // namespace eng
