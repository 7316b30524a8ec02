#pragma once
// The process's one HTTP client.
//
// Requests are sent one after another, in the order `send` was called, by one worker thread, so replies come back
// in that order too. Each reply is posted to the main queue and its callback runs there, on the main thread, at the
// start of a tick; never on the worker.
//
// Only http and https are spoken, also where a redirect leads, and certificates are checked. The connect time-out is
// one setting of the whole process: a request takes the value in force when it is sent. A body that grows past the
// size limit ends the transfer with an error.

#include "engine/io/HttpRequest.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class HttpClient {
public:
    static constexpr double kDefaultConnectSeconds = 10;
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

    static HttpClient& getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);

    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const;
    // The whole transfer's limit, for requests that set none.
    void setTimeout(double seconds);
    double getTimeout() const;
    void setMaxResponseBytes(std::size_t bytes);
    std::size_t getMaxResponseBytes() const;

    // Requests sent whose replies are not yet in the main queue.
    std::size_t pendingCount() const;
    // Blocks until every request sent so far has its reply in the main queue; false when the time ran out first.
    bool waitForIdle(double timeoutSeconds);

    // Abandons the queue and the transfer under way; their replies are dropped. The client can be used again after.
    void shutdown();

private:
    HttpClient();
    struct Job;
    void run();
    void startWorker();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    double connectSeconds_ = kDefaultConnectSeconds;
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    std::size_t maxBytes_ = kDefaultMaxBytes;
    std::thread worker_;
};

} // namespace eng
