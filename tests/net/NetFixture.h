#pragma once
// What the network tests share: a host that records what the game tells it and answers configuration from a map, a
// tiny loopback server that answers each case as the test wants and remembers what it was sent, and a pump that runs
// the replies' callbacks on this (the main) thread.

#include "Classes/bridge/NeutralHost.h"
#include "Classes/net/Transport.h"

#include "engine/core/MainQueue.h"
#include "engine/io/HttpClient.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nettest {

class RecordingHost : public bridge::NeutralHost {
public:
    std::map<int, std::string> config;
    std::string scoreWord, dataWord;
    std::vector<std::pair<std::string, std::string>> events;

    std::string getConfig(int key) override {
        auto it = config.find(key);
        return it == config.end() ? std::string() : it->second;
    }
    using HostBridge::getConfig;
    std::string secretWord(bridge::SecretWord which) override {
        return which == bridge::SecretWord::ScoreToken ? scoreWord : dataWord;
    }
    void trackEvent(const std::string& name, const std::string& params) override { events.emplace_back(name, params); }
};

// Installs a recording host for the test's length.
inline RecordingHost& installRecordingHost() {
    auto host = std::make_unique<RecordingHost>();
    RecordingHost& ref = *host;
    bridge::setHost(std::move(host));
    return ref;
}

// Waits until every request sent has its reply queued, then runs the queued callbacks.
inline void pump() {
    ASSERT_TRUE(eng::HttpClient::getInstance().waitForIdle(20)) << "a request never ended";
    eng::mainQueue::drain();
}

struct SeenRequest {
    std::string method;
    std::string path;
    std::string target; // path and query as sent
    std::string body;
    httplib::Params params; // the form fields, or the query of a GET
};

class CannedServer {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Answers {"status":1,"msg":""} until told otherwise.
    CannedServer() {
        answer_ = [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":1,"msg":""})", "application/json");
        };
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                seen_.push_back({req.method, req.path, req.target, req.body, req.params});
                answer = answer_;
            }
            answer(req, res);
        };
        // One request a connection, so that stopping never waits out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~CannedServer() {
        server_.stop();
        thread_.join();
    }

    void answer(Answer a) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(a);
    }
    // Every request answered with this status and body.
    void reply(int status, std::string body) {
        answer([status, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    std::vector<SeenRequest> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    Answer answer_;
    std::vector<SeenRequest> seen_;
};

// A loopback port that nothing listens on: bound for a moment and let go.
inline int refusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Every network test starts with a recording host, no stale replies and short reply limits.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = &installRecordingHost();
        eng::HttpClient::getInstance().waitForIdle(20);
        eng::mainQueue::drain();
        saved_ = net::replyLimits();
    }
    void TearDown() override {
        eng::HttpClient::getInstance().waitForIdle(20);
        eng::mainQueue::drain();
        // Drops the kept-alive connections too, so a server stops without waiting them out.
        eng::HttpClient::getInstance().shutdown();
        net::replyLimits() = saved_;
        bridge::setHost(nullptr);
    }

    RecordingHost* host_ = nullptr;
    net::ReplyLimits saved_;
};

} // namespace nettest
