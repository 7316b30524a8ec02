// The HTTP client against small servers on 127.0.0.1 that the tests start themselves.

#include "engine/io/HttpClient.h"
#include "engine/core/MainQueue.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using eng::HttpClient;
using eng::HttpMethod;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {

// The longest a wait may take, not a delay: a wait ends as soon as its condition holds, so only a
// hanging test spends all of it.
constexpr double kWaitSeconds = 10;

// The port stays 0 from the value-initialisation. bind() reads that as "pick a free one", and a
// caller that wants to connect must fill it in first.
sockaddr_in loopback() {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Binds a socket to a free port on 127.0.0.1 and returns the port.
int bindLoopback(int fd) {
    sockaddr_in addr = loopback();
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // getsockname() overwrites the requested address with the bound one, which is how the chosen
    // port replaces the 0. It comes in network byte order.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// A port that nothing listens on.
int closedLoopbackPort() {
    // The socket is bound but never listens, and closing it gives the port back. A connect there
    // is then refused at once instead of timing out, unlike one to FullBacklog.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = bindLoopback(fd);
    ::close(fd);
    return port;
}

// An open door that never lets anyone in: connections wait in a full backlog, as behind a dead route, but on loopback.
class FullBacklog {
public:
    FullBacklog() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        port_ = bindLoopback(fd_);
        ::listen(fd_, 0);
        sockaddr_in addr = loopback();
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        // Three connections are more than a backlog of 0 takes in, so the queue is full before the
        // test connects. They are non-blocking because a blocking connect() would hang this
        // constructor as soon as the queue had no room left.
        for (int& c : fillers_) {
            c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
        // The non-blocking connects return before their handshakes are through. The pause lets
        // them take their places in the queue, or the test's own connection could still slip in.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~FullBacklog() {
        for (int c : fillers_)
            ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    int fillers_[3] = {-1, -1, -1};
};

// A TLS server on loopback whose certificate nobody signed.
class UntrustedTls {
public:
    // A self-signed certificate made in memory. It is valid for an hour from now and names the
    // address the client dials, but its issuer is its own subject, so no chain leads to a root the
    // client trusts.
    UntrustedTls() : key_(EVP_EC_gen("P-256")), cert_(X509_new()) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Must follow the subject's entry above, since issuer and subject are to be the same name.
        // Signing comes last because the signature covers all the fields set before it.
        X509_set_issuer_name(cert_, name);
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Get("/",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        port_ = server_->bind_to_any_port("127.0.0.1");
        // The thread keeps a pointer to this object, so the object has to stay where it is until
        // the destructor has joined the thread.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the accept loop, so that both the test's request and the destructor's stop()
        // meet a running server.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UntrustedTls() {
        // The order matters: stop() ends the accept loop, join() waits for the thread to leave it,
        // and only then does the server go, followed by the certificate and key it was built from.
        server_->stop();
        thread_.join();
        server_.reset();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    int port() const { return port_; }

private:
    EVP_PKEY* key_;
    X509* cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// Each test gets a fresh server on its own thread, while the client and the main queue are shared
// by the whole process. Replies reach replies_ when the test thread drains the queue, so that
// vector has no lock. seen_ and release_ are also touched by the server's handler threads and are
// guarded by mutex_.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left in the queue, since a test here counts its
        // entries exactly.
        eng::mainQueue::drain();
        auto& c = client();
        // The client is a singleton and keeps its settings from test to test. One test leaves a
        // connect time-out of 30 seconds behind, for example.
        c.setTimeoutForConnect(HttpClient::kDefaultConnectSeconds);
        c.setTimeout(HttpClient::kDefaultTimeoutSeconds);
        c.setMaxResponseBytes(HttpClient::kDefaultMaxBytes);

        server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Logs the value alone, without its name: a request for /echo?msg=second is noted as
            // "/echo?second".
            seen(req.path + "?" + req.get_param_value("msg"));
            res.set_header("X-Echo", req.get_param_value("msg"));
            res.set_content(req.get_param_value("msg"), "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            seen("/slow");
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.get_param_value("ms"))));
            res.set_content("slow", "text/plain");
        });
        server_.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            seen("/post");
            // Sends back type and body joined by "|", so one string comparison checks both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) // a body after "no content" would spoil the kept-alive connection
                res.set_content("status body", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            // set_content() announces the length in a header, so the client can know the size
            // before the body. The chunked route below is its counterpart without that header.
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t n = std::stoul(req.get_param_value("n"));
            // The provider is called again and again with the number of bytes written so far. For
            // n=5000 it writes nine blocks of 512 and one of 392, and the call at offset 5000 ends
            // the body. A failed write returns false, which stops the sending when the client has
            // hung up.
            res.set_chunked_content_provider("text/plain", [n](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                const std::string block(std::min<std::size_t>(512, n - offset), 'x');
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/to-echo",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?msg=moved"); });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:1/file");
        });
        server_.Get("/to-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The predicate covers a release() that came before this wait, and the time limit
            // keeps a forgotten release from blocking the server for good.
            released_.wait_for(lock, std::chrono::duration<double>(kWaitSeconds), [this] { return release_; });
            res.set_content("held", "text/plain");
        });
        // Binding happens on the test thread, before the server thread starts, so url() has a
        // valid port from here on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // Has to come first: a handler still inside /hold would otherwise keep the client busy and
        // the server thread from being joined until its wait ran out.
        release();
        client().waitForIdle(kWaitSeconds);
        // Queued callbacks hold a pointer to this fixture, so they are run while it still exists.
        eng::mainQueue::drain();
        // Closes the worker's kept-alive connections, which the server would otherwise wait out.
        client().shutdown();
        server_.stop();
        thread_.join();
    }

    static HttpClient& client() { return HttpClient::getInstance(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Sends the request and keeps its reply when it arrives.
    void send(HttpRequest request) {
        // Replaces any callback the request already had. It captures the fixture, so it must not
        // run after TearDown().
        request.callback = [this](const HttpResponse& r) { replies_.push_back(r); };
        client().send(std::move(request));
    }
    HttpRequest get(const std::string& path, const std::string& tag = "") {
        HttpRequest r;
        r.url = url(path);
        r.tag = tag;
        return r;
    }
    // Waits for the replies and lets the main thread take them, as a tick would.
    void deliver() {
        // A failed ASSERT returns from deliver() alone. only() carries on after it and reports the
        // missing reply through its own size check.
        ASSERT_TRUE(client().waitForIdle(kWaitSeconds));
        eng::mainQueue::drain();
    }
    HttpResponse only(HttpRequest request) {
        // Forgets earlier replies, so in a table-driven test the count of one applies to each case
        // by itself.
        replies_.clear();
        send(std::move(request));
        deliver();
        EXPECT_EQ(replies_.size(), 1u);
        // With no reply, a blank response is returned, so that the caller's checks fail instead of
        // reading from an empty vector.
        return replies_.empty() ? HttpResponse{} : replies_.back();
    }

    void seen(const std::string& what) {
        std::lock_guard lock(mutex_);
        seen_.push_back(what);
    }
    void release() {
        std::lock_guard lock(mutex_);
        // Stays set for the rest of the test, so later requests to /hold return at once.
        release_ = true;
        released_.notify_all();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::vector<HttpResponse> replies_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<std::string> seen_;
};

} // namespace

TEST_F(HttpTest, RequestsGoAndRepliesComeInSendOrderOnlyThroughTheMainQueue) {
    // The first is the slowest: a client that ran requests side by side would answer it last.
    send(get("/slow?ms=200", "first"));
    send(get("/echo?msg=second", "second"));
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = url("/post");
    post.tag = "third";
    post.body = "a=1";
    send(post);
    // send() does not wait: the first request takes at least 200 ms on the server, so all three
    // still count here, the running one included.
    EXPECT_EQ(client().pendingCount(), 3u);

    ASSERT_TRUE(client().waitForIdle(kWaitSeconds));
    EXPECT_EQ(client().pendingCount(), 0u);
    EXPECT_TRUE(replies_.empty()) << "a reply ran off the main queue";
    // Idle means that the transfers are over, not that the callbacks have run: these wait in the
    // queue until the drain below.
    EXPECT_EQ(eng::mainQueue::size(), 3u);
    eng::mainQueue::drain();

    ASSERT_EQ(replies_.size(), 3u);
    EXPECT_EQ(replies_[0].tag, "first");
    EXPECT_EQ(replies_[0].body, "slow");
    EXPECT_EQ(replies_[1].tag, "second");
    // The server sent "X-Echo", so this also checks that header names are matched without regard
    // to case.
    EXPECT_EQ(replies_[1].header("x-echo"), "second");
    EXPECT_EQ(replies_[2].tag, "third");
    // The handlers wrote seen_ from the server's threads, so reading it takes the lock too.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(seen_, (std::vector<std::string>{"/slow", "/echo?second", "/post"}));
}

TEST_F(HttpTest, PostCarriesItsBodyAsAFormUnlessTheRequestSaysOtherwise) {
    struct Case {
        std::vector<std::string> headers;
        std::string body;
        std::string seen;
    };
    // The length is given because a plain literal would end at the zero byte. The case shows that
    // a body is sent by its size and not as a C string.
    const std::string binary("a\0b", 3);
    const Case cases[] = {
        {{}, "uid=u1&nick=%22Ann%22%26", "application/x-www-form-urlencoded|uid=u1&nick=%22Ann%22%26"},
        {{"Content-Type: application/json"}, R"({"a":1})", R"(application/json|{"a":1})"},
        {{"Content-Type: application/octet-stream"}, binary, "application/octet-stream|" + binary},
        {{}, "", "application/x-www-form-urlencoded|"},
    };
    for (const auto& c : cases) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = url("/post");
        r.headers = c.headers;
        r.body = c.body;
        auto reply = only(r);
        EXPECT_TRUE(reply.succeeded) << reply.error;
        EXPECT_EQ(reply.body, c.seen);
    }
}

TEST_F(HttpTest, SucceededMeansCompletedWith2xxAndFailuresSayWhy) {
    const int closedPort = closedLoopbackPort();
    struct Case {
        const char* name;
        std::string url;
        // Zero in this field or the next must not be taken as "no bytes" or "no time": the "ok"
        // row passes zeros and still expects its whole body.
        std::size_t maxBytes;
        double timeout;
        long code;
        bool succeeded;
        std::string body;
        const char* error; // a fragment of the error text; empty: no error
    };
    // Code 0 means that no HTTP answer came at all. A bad status such as 404 keeps its body and
    // has no error text, while a refused redirect or an oversized body keeps the code that did
    // arrive, along with an error. The limit is inclusive: 1000 bytes pass and 1001 fail.
    const Case cases[] = {
        {"ok", url("/echo?msg=hi"), 0, 0, 200, true, "hi", ""},
        {"no content", url("/status/204"), 0, 0, 204, true, "", ""},
        {"not found", url("/status/404"), 0, 0, 404, false, "status body", ""},
        {"server error", url("/status/500"), 0, 0, 500, false, "status body", ""},
        {"redirect followed", url("/to-echo"), 0, 0, 200, true, "moved", ""},
        {"redirect to ftp", url("/to-ftp"), 0, 0, 302, false, "", "ftp"},
        {"redirect to a file", url("/to-file"), 0, 0, 302, false, "", "file"},
        {"file scheme", "file:///etc/hostname", 0, 0, 0, false, "", "file"},
        {"at the size limit", url("/big?n=1000"), 1000, 0, 200, true, std::string(1000, 'x'), ""},
        {"over the size limit", url("/big?n=1001"), 1000, 0, 200, false, "", "larger than 1000 bytes"},
        {"over the limit unannounced", url("/chunked?n=5000"), 1000, 0, 200, false, "", "larger than 1000 bytes"},
        {"overall time-out", url("/hold"), 0, 0.3, 0, false, "", "imed out"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, 0, 0, false, "", "onnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r;
        r.url = c.url;
        r.tag = c.name;
        r.maxBytes = c.maxBytes;
        r.timeoutSeconds = c.timeout;
        auto reply = only(r);
        EXPECT_EQ(reply.tag, c.name);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.succeeded, c.succeeded);
        // An empty expected body is enforced only for code 200, which covers the oversized
        // replies: the part already received must not be handed over. For other codes this check
        // passes whatever the body holds.
        if (c.body.empty())
            EXPECT_TRUE(c.code != 200 || reply.body.empty()) << reply.body.size() << " bytes";
        else
            EXPECT_EQ(reply.body, c.body);
        // Fragments such as "imed out" and "onnect" leave off the first letter, so its case does
        // not matter.
        if (*c.error)
            EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
        else
            EXPECT_EQ(reply.error, "");
    }
}

TEST_F(HttpTest, TheConnectTimeOutInForceWhenARequestIsSentIsTheOneItKeeps) {
    FullBacklog dead;
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(dead.port()) + "/";
    // Has to be set before send(), as that is the moment when the request takes its value.
    client().setTimeoutForConnect(0.3);
    EXPECT_DOUBLE_EQ(client().getTimeoutForConnect(), 0.3);
    send(r);
    // Set again before the worker reaches the request: the request keeps the value it was sent with.
    client().setTimeoutForConnect(kWaitSeconds * 3);
    // The later setting is 30 seconds and this wait ends after 10, so a client that used the newer
    // value would fail here.
    ASSERT_TRUE(client().waitForIdle(kWaitSeconds)) << "the connect time-out was not applied";
    eng::mainQueue::drain();
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_FALSE(replies_[0].succeeded);
    EXPECT_EQ(replies_[0].code, 0);
    EXPECT_NE(replies_[0].error.find("imeout"), std::string::npos) << replies_[0].error;
}

TEST_F(HttpTest, CertificatesAreChecked) {
    UntrustedTls tls;
    HttpRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    auto reply = only(r);
    EXPECT_FALSE(reply.succeeded);
    // The server answers with "secret", so a connection that went through in spite of the
    // certificate would show up in the body.
    EXPECT_EQ(reply.body, "");
    EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
}

TEST_F(HttpTest, WaitingForIdleEndsAtItsTimeAndShutdownDropsWhatIsUnderWay) {
    // Nothing releases /hold during this test, so this request occupies the worker and the next
    // one stays queued behind it.
    send(get("/hold", "held"));
    send(get("/echo?msg=queued", "queued"));
    EXPECT_FALSE(client().waitForIdle(0.05));
    EXPECT_EQ(client().pendingCount(), 2u);

    client().shutdown();
    EXPECT_EQ(client().pendingCount(), 0u);
    // With nothing pending, even a wait of zero seconds reports idle.
    EXPECT_TRUE(client().waitForIdle(0));
    // Draining proves that the dropped requests left no callback in the queue, not merely that
    // none has run yet.
    eng::mainQueue::drain();
    EXPECT_TRUE(replies_.empty());

    // The client works again afterwards.
    auto reply = only(get("/echo?msg=again"));
    EXPECT_EQ(reply.body, "again");
}
