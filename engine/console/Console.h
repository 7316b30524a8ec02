#pragma once
// The debug console: TCP on loopback, one command a line, several connections at once. Lines are read on a network
// thread and run on the main thread in arrival order. Each reply ends with "&&&\n"; a refused command answers
// "error: " and the reason. A command may answer later (after some ticks) through its `Reply`.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Console {
public:
    // Every reply ends with this, so a client knows where one stops.
    static constexpr const char* kEndOfReply = "&&&\n";
    // A line longer than this is refused and its connection closed: it is a stuck or hostile peer, not a command.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr int kMaxConnections = 32;

    // Answers one command, now or later; the first `send` wins.
    class Reply {
    public:
        virtual ~Reply() = default;
        virtual void send(const std::string& text) = 0;
        void error(const std::string& reason) { send("error: " + reason); }
        virtual int connectionId() const = 0;
    };
    using Handler = std::function<void(const std::string& args, std::shared_ptr<Reply> reply)>;

    static Console& getInstance();

    // Starts listening on 127.0.0.1:port (0 picks one); returns the port, or -1.
    int listen(int port);
    int port() const;
    void stop();
    bool isListening() const;

    // A second registration of a name replaces the first.
    void registerCommand(const std::string& name, const std::string& help, Handler handler);
    bool hasCommand(const std::string& name) const;
    std::vector<std::string> commandNames() const;

    // Runs the lines that have arrived; the main loop calls it. Returns how many ran.
    int poll();
    // Blocks until a line arrives or the timeout passes (headless main loop).
    bool waitForLine(double seconds);
    // Runs one command line as if it came from a connection (tests); the reply goes to `out`.
    void runLine(const std::string& line, std::function<void(const std::string&)> out);

private:
    Console();
    ~Console();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
