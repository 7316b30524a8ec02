/*
 * Drives the console over real loopback TCP connections, and in one test by direct calls, to check
 * its replies, limits, ordering and wake-ups. The fixture listens on a port picked by the system
 * and registers small commands, one of which parks its reply so that a test can decide when the
 * answer comes. Clients live on the test thread and pump the console between socket checks, so
 * waiting for a reply also lets commands run. The console is a singleton shared by the tests,
 * which is why each one starts listening in SetUp and stops in TearDown.
 */
#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

using eng::Console;

namespace {

constexpr double kPatienceSeconds = 5;

// A client on the test thread; while it waits for an answer it also pumps the console, as the main loop would.
class Client {
public:
    // The connect result is kept rather than asserted, since a constructor cannot use the fatal
    // gtest checks. The kernel finishes the handshake for a listening socket, so this does not
    // need the console to be pumped.
    explicit Client(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() { close(); }
    bool connected() const { return connected_; }
    void close() {
        // Resetting fd_ to -1 lets the destructor run after an explicit close without closing a
        // descriptor number that may by then belong to something else.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Ends the sending half alone; replies can still be received on the same socket.
    void shutdownWrite() { ::shutdown(fd_, SHUT_WR); }
    void send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            // The server may hang up while a long line is still being sent. MSG_NOSIGNAL turns
            // that into an error return; without it SIGPIPE would end the whole test process. A
            // call may also take just part of the text, hence the running offset.
            ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }
    // One reply with its end mark stripped; empty when none came.
    std::string reply() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatienceSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // The buffer is searched before the socket is read, because one recv can bring several
            // replies. With "one" and "two" both buffered, the first call returns "one" and leaves
            // "two" with its end mark for the next call.
            auto end = buffer_.find(Console::kEndOfReply);
            if (end != std::string::npos) {
                std::string text = buffer_.substr(0, end);
                buffer_.erase(0, end + std::strlen(Console::kEndOfReply));
                return text;
            }
            if (!readSome())
                break;
        }
        return {};
    }
    // True when the server closed the connection (after anything it had still to say).
    bool closedByServer() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatienceSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // A quiet socket makes readSome return true, so the loop goes on until the connection
            // ends or the deadline passes. Bytes that arrive meanwhile stay in buffer_ for a later
            // reply().
            if (!readSome())
                return eof_;
        }
        return false;
    }

private:
    // Pumps the console once, then waits up to 10 ms for data. True means "keep trying", also when
    // nothing came; false means the connection is over.
    bool readSome() {
        Console::getInstance().poll();
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0)
            return true;
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // Zero is an orderly close and a negative result is an error such as a reset; both count
        // as the end of the connection.
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    int fd_ = -1;
    bool connected_ = false;
    bool eof_ = false;
    std::string buffer_;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system choose a free port, so test runs side by side do not collide. The
        // clients connect to the returned number.
        port_ = console().listen(0);
        ASSERT_GT(port_, 0);
        console().registerCommand("echo", "repeats its arguments",
                                  [](const std::string& args, std::shared_ptr<Console::Reply> r) { r->send(args); });
        // Answers only when the test says so, like `step` answering after its ticks.
        console().registerCommand(
            "later", "answers later",
            [this](const std::string& args, std::shared_ptr<Console::Reply> r) { held_.push_back(std::move(r)); });
        // Returns without sending, so the reply object is let go unanswered; the client is then
        // expected to read "error: no reply".
        console().registerCommand("drop", "forgets to answer",
                                  [](const std::string&, std::shared_ptr<Console::Reply>) {});
        console().registerCommand("throw", "fails inside", [](const std::string&, std::shared_ptr<Console::Reply>) {
            throw std::runtime_error("broken handler");
        });
    }
    void TearDown() override {
        // Parked replies are released while the console is still up, before stop() ends the
        // connections.
        held_.clear();
        console().stop();
    }
    static Console& console() { return Console::getInstance(); }

    int port_ = -1;
    // Replies parked by `later`. Holding the shared pointer keeps the request open until the test
    // sends or clears it.
    std::vector<std::shared_ptr<Console::Reply>> held_;
};

TEST_F(ConsoleTest, BadLinesGetAnErrorAndTheConnectionGoesOn) {
    // The cases share one connection, so an error that closed it would fail the lines after it.
    // The binary case passes its length, 5, because the zero byte inside would otherwise cut the
    // string to two bytes. The "\r" case shows that a CRLF ending is not part of the argument.
    struct Case {
        std::string line, reply;
    } cases[] = {
        {"echo hello world", "hello world"},
        {"echo crlf\r", "crlf"},
        {"frobnicate 1 2", "error: unknown command, try help"},
        {"", "error: empty command"},
        {std::string("\x01\xff\x00zz", 5), "error: unknown command, try help"},
        {"throw", "error: broken handler"},
        {"drop", "error: no reply"},
        {"ECHO x", "error: unknown command, try help"},
    };
    Client c(port_);
    ASSERT_TRUE(c.connected());
    for (auto& k : cases) {
        c.send(k.line + "\n");
        EXPECT_EQ(c.reply(), k.reply) << "line: " << k.line;
    }
}

TEST_F(ConsoleTest, OverLongLineIsRefusedAndOthersAreStillServed) {
    Client bad(port_), good(port_);
    // Both with and without a line feed: the limit holds while the line is still arriving.
    bad.send(std::string(Console::kMaxLineBytes + 1, 'a'));
    EXPECT_EQ(bad.reply(), "error: line too long");
    EXPECT_TRUE(bad.closedByServer());

    Client bad2(port_);
    // With "echo " in front, the first line is 5 bytes over the limit. A valid line follows in the
    // same send, yet the connection must end after the one error.
    bad2.send("echo " + std::string(Console::kMaxLineBytes, 'b') + "\necho after\n");
    EXPECT_EQ(bad2.reply(), "error: line too long");
    EXPECT_TRUE(bad2.closedByServer());

    good.send("echo " + std::string(Console::kMaxLineBytes - 8, 'c') + "\n");
    EXPECT_EQ(good.reply().size(), Console::kMaxLineBytes - 8);
}

TEST_F(ConsoleTest, PeerThatHangsUpIsDroppedAndItsLateAnswerGoesNowhere) {
    {
        Client gone(port_);
        gone.send("later\n");
        // Pumps by hand, as no reply will come to wait for. The block then ends and the client
        // closes its socket while its request is still unanswered.
        while (held_.empty())
            console().waitForLine(0.01), console().poll();
    }
    // Let the network thread see the hang-up, then answer into the void.
    console().waitForLine(0.1);
    held_.front()->send("too late");
    // A fresh client must get its own answer and not "too late", which belonged to the dropped
    // connection.
    Client next(port_);
    next.send("echo still here\n");
    EXPECT_EQ(next.reply(), "still here");
}

TEST_F(ConsoleTest, HalfClosedPeerStillGetsItsAnswers) {
    Client c(port_);
    c.send("echo one\necho two\n");
    // Both lines are sent before the end of input, so the server must not treat that end as a
    // hang-up and throw away pending answers.
    c.shutdownWrite(); // as `printf 'stats\n' | nc -N` does
    EXPECT_EQ(c.reply(), "one");
    EXPECT_EQ(c.reply(), "two");
    EXPECT_TRUE(c.closedByServer());
}

TEST_F(ConsoleTest, ConnectionsAreServedAsideWhileOneWaitsAndEachKeepsItsOrder) {
    Client a(port_), b(port_);
    // a pipelines three lines; the first answers late, so the other two must wait behind it.
    a.send("later\necho a2\necho a3\n");
    while (held_.empty())
        console().waitForLine(0.01), console().poll();
    b.send("echo b1\n");
    // Waiting for b pumps the console too, so a's second and third lines had their chance to run
    // early; the replies read below show that they did not.
    EXPECT_EQ(b.reply(), "b1");

    held_.front()->send("a1");
    held_.front()->send("ignored: the first answer wins");
    EXPECT_EQ(a.reply(), "a1");
    EXPECT_EQ(a.reply(), "a2");
    EXPECT_EQ(a.reply(), "a3");
    EXPECT_GT(held_.front()->connectionId(), 0);
}

TEST_F(ConsoleTest, WaitForLineWakesForARunnableLineOnly) {
    EXPECT_FALSE(console().waitForLine(0.05));
    Client a(port_);
    a.send("later\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(console().waitForLine(kPatienceSeconds));
    // waitForLine could also return true just as its 5 seconds run out; the 2 second bound shows
    // that the line itself woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(console().poll(), 1);
    // The connection is busy with its late answer: its next line does not count as waiting.
    a.send("echo x\n");
    EXPECT_FALSE(console().waitForLine(0.2));
    // Answering frees the connection, so the queued "echo x" becomes runnable and the next wait
    // returns true without new input.
    held_.front()->send("done");
    EXPECT_TRUE(console().waitForLine(kPatienceSeconds));
    EXPECT_EQ(a.reply(), "done");
    EXPECT_EQ(a.reply(), "x");
}

TEST_F(ConsoleTest, RunLineAndRegistrationWorkWithoutASocket) {
    std::string out;
    console().runLine("echo direct", [&](const std::string& t) { out = t; });
    // `out` is checked straight after the call, so runLine must have delivered the answer before
    // it returned.
    EXPECT_EQ(out, "direct");
    // Registering a name again replaces its handler instead of being refused or adding a second
    // one.
    console().registerCommand("echo", "replaced",
                              [](const std::string&, std::shared_ptr<Console::Reply> r) { r->send("second"); });
    console().runLine("echo direct", [&](const std::string& t) { out = t; });
    EXPECT_EQ(out, "second");
    EXPECT_TRUE(console().hasCommand("later"));
    EXPECT_FALSE(console().hasCommand("nothing"));
}

TEST_F(ConsoleTest, AnotherListenerOnTheSamePortIsRefused) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname below
    // reads which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // The console is already listening from SetUp. A failed listen must return -1 and also leave
    // it not listening, rather than keep the earlier port.
    EXPECT_EQ(console().listen(ntohs(a.sin_port)), -1);
    EXPECT_FALSE(console().isListening());
    ::close(fd);
}

} // namespace
