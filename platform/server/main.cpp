// quillenbry-server: the game's built-in server on its own, on loopback only, until it is interrupted.

#include "platform/server/Server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {
constexpr int kBadOption = 2;
constexpr int kCannotStart = 1;
constexpr int kMaxPort = 65535;
} // namespace

int main(int argc, char** argv) {
    CLI::App app("The game's local server", "quillenbry-server");
    app.set_version_flag("--version", QB_VERSION);
    // Port 0 passes the range check and leaves the choice of port to the server, so the number to
    // connect to is known only from the line printed after start().
    int port = 0;
    std::string dataDir;
    std::string contentDir = QB_SERVER_CONTENT;
    std::optional<int64_t> startTime;
    app.add_option("--port", port, "listen on this port of 127.0.0.1; 0 picks one")
        ->required()
        ->check(CLI::Range(0, kMaxPort));
    app.add_option("--data", dataDir, "the folder that holds the server's database")->required()->type_name("DIR");
    app.add_option("--time", startTime, "start the clock at this Unix time; it then runs in real time")->type_name("T");
    app.add_option("--content", contentDir, "the folder with server.json and pictures/")->type_name("DIR");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Help and version requests are ParseErrors too, so their handlers have to stand above
        // this one; otherwise --help would end here with status 2.
        std::fprintf(stderr, "quillenbry-server: %s\n", e.what());
        return kBadOption;
    }

    // The signals are taken by sigwait below rather than by a handler, so they must be blocked before any thread
    // starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads created from here on inherit this mask, so none of them is ended by SIGINT or
    // SIGTERM before sigwait can take the signal.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    qbserver::Options options{dataDir, contentDir, port, {}};
    if (startTime)
        options.clock = qbserver::realTimeFrom(*startTime);
    qbserver::Server server(std::move(options));
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "quillenbry-server: %s\n", error.c_str());
        return kCannotStart;
    }
    std::printf("server: 127.0.0.1:%d\n", server.port());
    // Into a pipe, stdout is buffered in full; without the flush, a reader would wait for the port
    // while this thread sleeps in sigwait.
    std::fflush(stdout);

    int signal = 0;
    // A signal that came after the mask was set is still pending and is taken at once, so an
    // interrupt during start() is not lost.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
