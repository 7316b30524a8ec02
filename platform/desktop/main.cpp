// The desktop program: reads the command line, takes the writable folder, seeds the clock and the random sources,
// opens the console and runs the application in a window or headless.

#include "engine/app/AppRunner.h"
#include "engine/console/Console.h"
#include "engine/core/Clock.h"
#include "engine/core/Dialogs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "platform/desktop/DefaultApp.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/UserFolder.h"

#include <cstdio>

namespace {

constexpr int kCannotStart = 1;
constexpr auto kLogFile = "quillenbry.log";

int refuse(const std::string& why) {
    std::fprintf(stderr, "quillenbry: %s\n", why.c_str());
    return kCannotStart;
}

} // namespace

int main(int argc, char** argv) {
    auto& settings = desktop::settings();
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
    if (!eng::files::lockWritableFolder(error))
        return refuse(error);
    eng::log::setFile(settings.userDir + kLogFile);

    auto& database = eng::Database::getInstance();
    if (!database.open(settings.userDir + eng::Database::kFileName))
        return refuse("cannot open the saved game in " + settings.userDir);
    eng::KeyValueStore::getInstance().load();
    eng::Database::attachToDirector();

    if (settings.time)
        eng::clock::startAt(*settings.time);
    if (settings.seed)
        eng::random::seedAll(*settings.seed);
    else
        eng::random::seedFromClock();

    auto& console = eng::Console::getInstance();
    if (settings.consolePort) {
        int port = console.listen(*settings.consolePort);
        if (port < 0)
            return refuse("cannot serve the console on port " + std::to_string(*settings.consolePort));
        std::printf("console: 127.0.0.1:%d\n", port);
        std::fflush(stdout);
    }

    desktop::DefaultApp app;
    eng::RunOptions options;
    options.frame = {static_cast<float>(settings.frameWidth), static_cast<float>(settings.frameHeight)};
    options.headless = settings.headless;
    options.writableFolder = settings.userDir;
    if (database.wasReset())
        options.startNotice =
            "Your saved game could not be read, so a new game was started. The old file was kept as " +
            database.movedAsidePath() + ".";
    eng::AppRunner runner(app, options);
    return runner.run();
}
