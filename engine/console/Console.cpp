/*
 * Runs one-line text commands that arrive over local TCP connections or are passed in directly,
 * and sends text back for each. `listen` starts a thread that turns received bytes into numbered
 * lines; `poll` takes those lines on its caller's thread, looks up the handler and gives it a
 * reply object. That object may be answered at once or kept for later, and the connection's next
 * line stays queued until it is answered. `waitForLine` sleeps until `poll` would have work, and
 * `stop` must join the thread before the sockets and the pipe are closed.
 */
#include "engine/console/Console.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

// The network thread owns the sockets; the main thread owns the commands. They meet in `Shared`: lines go one way,
// reply text the other. A connection runs one command at a time, so a client that sends several lines at once gets
// the replies in order even when a command answers only after some ticks.

namespace eng {

namespace {

// Longest sleep of the network thread when nothing happens. It also sets how finely the stop
// deadline is checked: with a peer that reads nothing, the checks fall near 0, 200, 400 and 600
// ms, so the 500 ms limit ends the loop at about 600 ms.
constexpr int kPollMillis = 200;
constexpr int kFlushMillisOnStop = 500;
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxDrainBytes = 1024 * 1024;

// `seq` rises across all connections, which lets `poll` tell the lines that were there when it
// began from later ones.
struct Line {
    uint64_t seq;
    int connection;
    std::string text;
};

struct Connection {
    int fd = -1;
    // `in` keeps the bytes after the last newline until the rest of the line arrives; `out` keeps
    // reply bytes the socket has not yet accepted.
    std::string in, out;
    bool busy = false;       // a command of this connection has not answered yet
    bool readClosed = false; // the peer sent all it will send
    bool refused = false;    // sent a line too long: answer, then stop listening to it
    bool draining = false;   // refused and answered: read and drop until the peer closes
    std::size_t drained = 0;
};

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

} // namespace

// Owned jointly by the console, the network thread and each unanswered `ConnectionReply`, so a
// reply kept past `stop` still has a valid object to call. The mutex guards every field.
struct ConsoleShared {
    std::mutex mutex;
    std::condition_variable lineArrived;
    std::map<int, Connection> connections;
    std::deque<Line> lines;
    uint64_t nextSeq = 1;
    int nextConnection = 1;
    int wakeRead = -1, wakeWrite = -1;
    bool stopping = false;

    // Caller holds the mutex.
    void wake() {
        if (wakeWrite >= 0) {
            char byte = 1;
            // The result can be ignored: the pipe is non-blocking, and if it is full, the bytes
            // already in it will wake the poll anyway.
            [[maybe_unused]] auto n = ::write(wakeWrite, &byte, 1);
        }
    }

    // Caller holds the mutex.
    bool hasRunnableLine() const {
        // Lines of a busy connection do not count. Otherwise `waitForLine` would return at once,
        // again and again, while `poll` had nothing it could run.
        for (auto& line : lines) {
            auto it = connections.find(line.connection);
            if (it != connections.end() && !it->second.busy)
                return true;
        }
        return false;
    }

    void answer(int connection, const std::string& text) {
        {
            std::lock_guard lock(mutex);
            auto it = connections.find(connection);
            if (it == connections.end())
                return; // the peer hung up while the command ran
            it->second.out += text;
            it->second.out += Console::kEndOfReply;
            it->second.busy = false;
            // The network thread may be sleeping in a poll that did not ask for POLLOUT on this
            // socket. Waking it makes it rebuild its list and send now instead of after up to 200
            // ms.
            wake();
        }
        lineArrived.notify_all(); // the connection's next line may run now
    }
};

namespace {

class ConnectionReply : public Console::Reply {
public:
    ConnectionReply(std::shared_ptr<ConsoleShared> shared, int connection)
        : shared_(std::move(shared)), connection_(connection) {}
    // A handler that drops its reply unanswered would stall the connection for good.
    ~ConnectionReply() override {
        // Inside a destructor a virtual call reaches this class's own `send`, so the fallback has
        // to live in each reply class and not in the base.
        if (!sent_.load())
            send("error: no reply");
    }
    void send(const std::string& text) override {
        // The atomic exchange lets exactly one call through, even from two threads. A second
        // answer would add an extra end marker and clear `busy` while a later command was still
        // running.
        if (!sent_.exchange(true))
            shared_->answer(connection_, text);
    }
    int connectionId() const override { return connection_; }

private:
    std::shared_ptr<ConsoleShared> shared_;
    int connection_;
    std::atomic<bool> sent_{false};
};

class FunctionReply : public Console::Reply {
public:
    explicit FunctionReply(std::function<void(const std::string&)> out) : out_(std::move(out)) {}
    ~FunctionReply() override {
        if (!sent_.load())
            send("error: no reply");
    }
    void send(const std::string& text) override {
        if (!sent_.exchange(true) && out_)
            out_(text);
    }
    // Network connections are numbered from 1, so 0 marks a command that came from `runLine`.
    int connectionId() const override { return 0; }

private:
    std::function<void(const std::string&)> out_;
    std::atomic<bool> sent_{false};
};

// Cuts what arrived into lines and queues them; refuses the connection when a line grows past the limit.
bool splitLines(ConsoleShared& shared, int id, Connection& c, const char* data, std::size_t size) {
    bool arrived = false;
    c.in.append(data, size);
    std::size_t start = 0, end;
    while (!c.refused && (end = c.in.find('\n', start)) != std::string::npos) {
        std::string text = c.in.substr(start, end - start);
        start = end + 1;
        // Measured before a trailing carriage return is removed, so that byte counts towards the
        // limit. A line of exactly `kMaxLineBytes` passes.
        if (text.size() > Console::kMaxLineBytes) {
            c.refused = true;
            break;
        }
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        shared.lines.push_back({shared.nextSeq++, id, std::move(text)});
        arrived = true;
    }
    c.in.erase(0, start);
    // An unfinished line is refused as soon as it is too long, without waiting for its newline, so
    // a peer that never sends one cannot make the buffer grow without end.
    if (c.in.size() > Console::kMaxLineBytes)
        c.refused = true;
    if (c.refused) {
        c.in.clear();
        c.out += "error: line too long";
        c.out += Console::kEndOfReply;
        // Pauses reading until the error text has been sent; `serve` then turns reading on again
        // just to discard input.
        c.readClosed = true;
    }
    return arrived;
}

// The network side: accepts, reads lines, writes replies, closes what is done or broken.
void serve(std::shared_ptr<ConsoleShared> shared, int listenFd) {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    char buffer[kReadChunk];
    // The maximum value means "no stop seen yet"; the first pass that sees `stopping` replaces it
    // with a real deadline.
    auto flushDeadline = std::chrono::steady_clock::time_point::max();

    for (;;) {
        fds.clear();
        ids.clear();
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stopping) {
                if (flushDeadline == std::chrono::steady_clock::time_point::max())
                    flushDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFlushMillisOnStop);
                bool pending = false;
                for (auto& [id, c] : shared->connections)
                    pending = pending || !c.out.empty();
                if (!pending || std::chrono::steady_clock::now() > flushDeadline)
                    break;
            }
            // Order matters: entry 0 is the wake pipe, entry 1 the listener, and entry i + 2
            // belongs to `ids[i]`. A connection accepted later in this pass is not in the list and
            // waits for the next one.
            fds.push_back({shared->wakeRead, POLLIN, 0});
            fds.push_back({listenFd, static_cast<short>(shared->stopping ? 0 : POLLIN), 0});
            for (auto& [id, c] : shared->connections) {
                short events = 0;
                if (!c.readClosed && !shared->stopping)
                    events |= POLLIN;
                // Asked for only when there is something to send; an idle socket is nearly always
                // writable and would keep the poll from sleeping.
                if (!c.out.empty())
                    events |= POLLOUT;
                fds.push_back({c.fd, events, 0});
                ids.push_back(id);
            }
        }
        // The mutex is not held here, so the main thread can queue answers while this one sleeps.
        // After an interrupted poll the `revents` are still 0 and the pass finds nothing to do.
        if (::poll(fds.data(), fds.size(), kPollMillis) < 0 && errno != EINTR)
            break;

        // Empties the pipe; a byte left in it would make every later poll return at once.
        if (fds[0].revents & POLLIN)
            while (::read(shared->wakeRead, buffer, sizeof buffer) > 0) {
            }

        std::lock_guard lock(shared->mutex);
        bool arrived = false;
        if (fds[1].revents & POLLIN) {
            int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd >= 0) {
                if (static_cast<int>(shared->connections.size()) >= Console::kMaxConnections) {
                    ::close(fd);
                } else {
                    setNonBlocking(fd);
                    shared->connections[shared->nextConnection++].fd = fd;
                }
            }
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Looked up by id on each turn, since an earlier turn of this loop may have erased
            // entries from the map.
            auto it = shared->connections.find(ids[i]);
            if (it == shared->connections.end())
                continue;
            Connection& c = it->second;
            short revents = fds[i + 2].revents;
            bool broken = (revents & (POLLERR | POLLNVAL)) != 0;

            if (!broken && (revents & (POLLIN | POLLHUP)) && !c.readClosed) {
                ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n == 0) {
                    c.readClosed = true;
                } else if (n < 0) {
                    // "No data yet" and "interrupted by a signal" are normal on a non-blocking
                    // socket; other errors close the connection.
                    broken = errno != EAGAIN && errno != EINTR;
                } else if (c.draining) {
                    c.drained += static_cast<std::size_t>(n);
                    broken = c.drained > kMaxDrainBytes;
                } else {
                    arrived = splitLines(*shared, ids[i], c, buffer, static_cast<std::size_t>(n)) || arrived;
                }
            }
            if (!broken && (revents & POLLOUT) && !c.out.empty()) {
                // The socket may take only part of the text. The rest stays in `out` and goes when
                // the poll next reports room.
                ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
                if (n > 0)
                    c.out.erase(0, static_cast<std::size_t>(n));
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    broken = true;
            }
            if (c.refused && !c.draining && c.out.empty()) {
                // Closing with unread input would reset the connection and could lose the answer, so say we are
                // done and wait for the peer to close.
                ::shutdown(c.fd, SHUT_WR);
                c.draining = true;
                c.readClosed = false;
            }
            bool queued = std::any_of(shared->lines.begin(), shared->lines.end(),
                                      [&](const Line& l) { return l.connection == ids[i]; });
            // A peer may send its commands and close its sending side at once. The connection then
            // stays until its queued lines have run, the last one has answered and the text is
            // sent.
            bool finished = c.readClosed && c.out.empty() && !c.busy && !queued;
            if (broken || finished) {
                ::close(c.fd);
                shared->connections.erase(it);
                // The ids are not handed out again while this state lives, so a late answer to the
                // erased connection finds no entry and is dropped.
                std::erase_if(shared->lines, [&](const Line& l) { return l.connection == ids[i]; });
            }
        }
        if (arrived)
            shared->lineArrived.notify_all();
    }

    std::lock_guard lock(shared->mutex);
    for (auto& [id, c] : shared->connections)
        ::close(c.fd);
    // With no connections left, `answer` returns before it touches the pipe, which `stop` closes
    // next.
    shared->connections.clear();
    shared->lines.clear();
}

} // namespace

struct Console::Impl {
    struct Command {
        std::string help;
        Handler handler;
    };
    // Guards the command table only. The help command takes the shared mutex while holding this
    // one, so code that holds the shared mutex must not lock this one.
    mutable std::mutex commandsMutex;
    std::map<std::string, Command> commands;

    std::shared_ptr<ConsoleShared> shared;
    std::thread thread;
    int listenFd = -1;
    int port = -1;

    void execute(const std::string& line, std::shared_ptr<Reply> reply) {
        // Splits at the first space: "play a b" gives the name "play" and the arguments "a b". A
        // line that starts with a space has an empty name.
        std::size_t space = line.find(' ');
        std::string name = line.substr(0, space);
        std::string args = space == std::string::npos ? std::string() : line.substr(space + 1);
        // The handler is copied out so that it runs with the mutex released; help locks the same
        // mutex, and a handler that registers a command needs it too.
        Handler handler;
        {
            std::lock_guard lock(commandsMutex);
            auto it = commands.find(name);
            if (it != commands.end())
                handler = it->second.handler;
        }
        if (!handler) {
            reply->error(name.empty() ? "empty command" : "unknown command, try help");
            return;
        }
        try {
            handler(args, reply);
        } catch (const std::exception& e) {
            // Turns a standard exception into an error reply, so one failing command does not
            // break out of `poll`.
            reply->error(e.what());
        }
    }
};

Console& Console::getInstance() {
    static Console console;
    return console;
}

Console::Console() : impl_(std::make_unique<Impl>()) {
    registerCommand("help", "lists the commands", [this](const std::string&, std::shared_ptr<Reply> reply) {
        std::string text;
        std::lock_guard lock(impl_->commandsMutex);
        for (auto& [name, command] : impl_->commands)
            text += name + " - " + command.help + "\n";
        reply->send(text);
    });
}

Console::~Console() {
    stop();
}

// Returns the port in use, or -1 on failure. An earlier listener is stopped first, even if the new
// one then fails. Port 0 lets the system choose a free port.
int Console::listen(int port) {
    stop();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Binds to the loopback address, so other machines cannot connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    if (port < 0 || port > 65535 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        log::error("console: cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    // A client may give up between the poll and the accept; on a blocking socket the accept would
    // then hang the network thread.
    setNonBlocking(fd);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(fd);
        return -1;
    }
    impl_->shared = std::make_shared<ConsoleShared>();
    impl_->shared->wakeRead = pipeFds[0];
    impl_->shared->wakeWrite = pipeFds[1];
    impl_->listenFd = fd;
    // `getsockname` has filled in the address actually bound, so a request for port 0 yields the
    // real number here.
    impl_->port = ntohs(address.sin_port);
    impl_->thread = std::thread(serve, impl_->shared, fd);
    log::info("console: listening on 127.0.0.1:{}", impl_->port);
    return impl_->port;
}

int Console::port() const {
    return impl_->port;
}

bool Console::isListening() const {
    return impl_->listenFd >= 0;
}

// Does nothing when not listening, so it can be called twice. It blocks until the network thread
// has flushed waiting replies or run out of time.
void Console::stop() {
    if (!impl_->shared)
        return;
    {
        std::lock_guard lock(impl_->shared->mutex);
        impl_->shared->stopping = true;
        // Cuts the thread's sleep short so that it sees the flag at once.
        impl_->shared->wake();
    }
    impl_->shared->lineArrived.notify_all();
    if (impl_->thread.joinable())
        impl_->thread.join();
    ::close(impl_->listenFd);
    {
        // Replies still held by handlers may write to the pipe until they go; keep it open but unused.
        std::lock_guard lock(impl_->shared->mutex);
        ::close(impl_->shared->wakeRead);
        ::close(impl_->shared->wakeWrite);
        impl_->shared->wakeRead = impl_->shared->wakeWrite = -1;
    }
    impl_->shared.reset();
    impl_->listenFd = -1;
    impl_->port = -1;
}

void Console::registerCommand(const std::string& name, const std::string& help, Handler handler) {
    std::lock_guard lock(impl_->commandsMutex);
    // Registering a name again replaces its help and handler.
    impl_->commands[name] = {help, std::move(handler)};
}

bool Console::hasCommand(const std::string& name) const {
    std::lock_guard lock(impl_->commandsMutex);
    return impl_->commands.count(name) > 0;
}

std::vector<std::string> Console::commandNames() const {
    std::lock_guard lock(impl_->commandsMutex);
    std::vector<std::string> names;
    for (auto& entry : impl_->commands)
        names.push_back(entry.first);
    return names;
}

int Console::poll() {
    // The local copy keeps the state alive if a handler calls `stop` or `listen`, which reset or
    // replace the member.
    auto shared = impl_->shared;
    if (!shared)
        return 0;
    uint64_t last;
    {
        std::lock_guard lock(shared->mutex);
        // If `nextSeq` is 8, lines up to 7 may run now. Without this bound, a client that keeps
        // sending could hold the caller here.
        last = shared->nextSeq - 1; // lines that arrive while these run wait for the next poll
    }
    int ran = 0;
    for (;;) {
        Line line;
        {
            std::lock_guard lock(shared->mutex);
            auto it = std::find_if(shared->lines.begin(), shared->lines.end(), [&](const Line& l) {
                auto c = shared->connections.find(l.connection);
                // A connection whose command is still unanswered is passed over, and the oldest
                // line of another one runs instead.
                return l.seq <= last && c != shared->connections.end() && !c->second.busy;
            });
            if (it == shared->lines.end())
                break;
            line = std::move(*it);
            shared->lines.erase(it);
            // Set under the same lock that removes the line, so the network thread never sees the
            // connection as idle and closes it before the command has answered.
            shared->connections[line.connection].busy = true;
        }
        impl_->execute(line.text, std::make_shared<ConnectionReply>(shared, line.connection));
        ++ran;
    }
    return ran;
}

bool Console::waitForLine(double seconds) {
    auto shared = impl_->shared;
    if (!shared) {
        // Sleeps the full time even without a listener, so a loop that paces itself with this call
        // does not spin.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return false;
    }
    std::unique_lock lock(shared->mutex);
    return shared->lineArrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        // Checked before the first wait as well, so a line that is already queued returns at once.
        // A timeout or a stop gives false.
        return shared->stopping || shared->hasRunnableLine();
    }) && !shared->stopping;
}

// Runs on the caller's thread and needs no listener. `out` is called at most once, possibly after
// this returns if the handler keeps the reply.
void Console::runLine(const std::string& line, std::function<void(const std::string&)> out) {
    impl_->execute(line, std::make_shared<FunctionReply>(std::move(out)));
}

} // namespace eng
