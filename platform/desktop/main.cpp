// The desktop program: reads the command line, takes the writable folder, seeds the clock and the random sources,
// opens the console and runs the application in a window or headless.

#include "Classes/app/AppDelegate.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/play/GameAgent.h"
#include "engine/app/AppRunner.h"
#include "engine/console/Console.h"
#include "engine/core/Clock.h"
#include "engine/core/Dialogs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "platform/desktop/BuiltInServer.h"
#include "platform/desktop/GameCommands.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/UserFolder.h"
#include "platform/desktop/host/HostCommands.h"
#include "platform/desktop/host/HostSettings.h"
#include "platform/desktop/host/SandboxHost.h"

#include <cstdio>

namespace {

constexpr int kCannotStart = 1;
constexpr auto kLogFile = "quillenbry.log";
constexpr auto kServerFolder = "server/";

int refuse(const std::string& why) {
    std::fprintf(stderr, "quillenbry: %s\n", why.c_str());
    return kCannotStart;
}

} // namespace

// Each step leans on the ones before it: the folder must exist before it is locked, and the lock
// is held before the log and the database are opened in it. A step that cannot go on returns
// early, so the application is built only when all of them have passed.
int main(int argc, char** argv) {
    eng::AppRunner::installStopSignals();
    auto& settings = desktop::settings();
    // A status here ends the program at once with that exit code; without one the start-up goes on
    // with the settings filled in.
    if (auto status = desktop::parseOptions(argc, argv, settings))
        return *status;

    std::string error;
    if (!desktop::prepareFolder(settings.userDir, error))
        return refuse(error);
    std::vector<std::string> searchPaths;
    if (!settings.assetsDir.empty())
        searchPaths.push_back(settings.assetsDir);
    searchPaths.push_back(QB_BUILT_ASSETS);
    eng::files::setSearchPaths(searchPaths);
    eng::files::setWritablePath(settings.userDir);
    // Taken before the log file and the saved game are opened, so a run that fails to get the lock
    // leaves both alone.
    if (!eng::files::lockWritableFolder(error))
        return refuse(error);
    eng::log::setFile(settings.userDir + kLogFile);

    auto& database = eng::Database::getInstance();
    if (!database.open(settings.userDir + eng::Database::kFileName))
        return refuse("cannot open the saved game in " + settings.userDir);
    // The host made further down keeps its device id, login and ungranted purchases in this store,
    // so it is loaded first.
    eng::KeyValueStore::getInstance().load();
    eng::Database::attachToDirector();

    if (settings.time)
        eng::clock::startAt(*settings.time);
    // This tests whether a seed was given, not its value, so a seed of 0 still gives a repeatable
    // run.
    if (settings.seed)
        eng::random::seedAll(*settings.seed);
    else
        eng::random::seedFromClock();

    // Every server address is a setting; by default the game serves itself on loopback.
    desktop::BuiltInServer server;
    if (!settings.offline && settings.serverUrl.empty()) {
        // A failed start is logged and not fatal: `serverUrl` stays empty, and the host below
        // receives that empty address.
        if (server.start(settings.userDir + kServerFolder, error))
            settings.serverUrl = server.url();
        else
            eng::log::error("the built-in server did not start ({}); playing without it", error);
    }

    // The host app's stand-in: purchases, videos, login, remote settings and analytics, all local.
    desktop::host::HostSettings hostSettings;
    if (!desktop::host::loadHostSettings(settings.hostFile, hostSettings, error))
        return refuse(error);
    auto host = std::make_unique<desktop::host::SandboxHost>(
        desktop::host::SandboxHost::Options{.settings = hostSettings,
                                            .apiBaseUrl = settings.serverUrl,
                                            .headless = settings.headless,
                                            .offline = settings.offline});
    // Taken before the move, which leaves `host` null. The object itself stays where it is, so the
    // console commands can go on using this reference while the bridge keeps the host.
    desktop::host::SandboxHost& sandbox = *host;
    bridge::setHost(std::move(host));

    auto& console = eng::Console::getInstance();
    desktop::host::registerHostCommands(console, sandbox);
    desktop::registerGameCommands(console);
    if (settings.agent)
        play::GameAgent::getInstance().registerCommands(console);
    if (settings.consolePort) {
        int port = console.listen(*settings.consolePort);
        if (port < 0)
            return refuse("cannot serve the console on port " + std::to_string(*settings.consolePort));
        // Prints the port that `listen` returned, not the one asked for.
        std::printf("console: 127.0.0.1:%d\n", port);
        // Piped output is usually held in a buffer, so without the flush a program waiting for the
        // port might not see it while the game runs.
        std::fflush(stdout);
    }

    AppDelegate app;
    eng::RunOptions options;
    options.frame = {static_cast<float>(settings.frameWidth), static_cast<float>(settings.frameHeight)};
    options.headless = settings.headless;
    options.writableFolder = settings.userDir;
    if (database.wasReset())
        options.startNotice =
            "Your saved game could not be read, so a new game was started. The old file was kept as " +
            database.movedAsidePath() + ".";
    eng::AppRunner runner(app, options);
    runner.commands().setElementLocator(desktop::gameElementLocator());
    // The exit code is the runner's. Locals go in reverse order, so the built-in server outlives
    // the runner and the application.
    return runner.run();
}
