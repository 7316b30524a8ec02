#pragma once
// The local stand-in for the game's servers. It serves the game's requests on 127.0.0.1 only, from a SQLite file in
// its data folder and a content file that lists its seasons, offers, codes and rivals. The game starts one in a
// background thread; `quillenbry-server` runs one on its own.
//
//     qbserver::Server server({.dataDir = dir, .contentDir = assets + "server/", .clock = myClock});
//     if (!server.start(&error)) ...;
//     use server.url();               // "http://127.0.0.1:PORT"
//     server.stop();                  // also done by the destructor
//
// Requests name the player by "uid" alone, with no token; that is the game's wire format, and the reason the server
// listens on loopback and nowhere else.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qbserver {

// Unix seconds. The server calls it once per request, on its own threads.
using Clock = std::function<int64_t()>;

struct Options {
    std::string dataDir;    // created when missing; holds server.db
    std::string contentDir; // holds server.json and pictures/
    int port = 0;           // 0 picks a free port
    Clock clock;            // empty: the system clock
};

class Server {
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Reads the content, opens the data folder and starts serving; false, with the reason, when any of it fails.
    bool start(std::string* error = nullptr);
    void stop();
    bool running() const;
    int port() const;
    std::string url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A clock whose time the owner sets, for instance once per tick from the game's own clock; reading it from the
// server's threads is safe.
class SettableClock {
public:
    explicit SettableClock(int64_t start = 0) : now_(start) {}
    void set(int64_t unixSeconds) { now_.store(unixSeconds); }
    void advance(int64_t seconds) { now_.fetch_add(seconds); }
    int64_t now() const { return now_.load(); }
    Clock function() const {
        return [this] { return now(); };
    }

private:
    std::atomic<int64_t> now_;
};

// A clock that starts at `unixSeconds` now and runs in real time.
Clock realTimeFrom(int64_t unixSeconds);

} // namespace qbserver
