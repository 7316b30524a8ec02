#include "engine/app/AppRunner.h"

#include "engine/app/AppHooks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/console/Console.h"
#include "engine/core/Dialogs.h"
#include "engine/core/Log.h"
#include "engine/input/TextInput.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Store.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

#include <csignal>

namespace eng {

namespace {

// A headless tick waits at most this long for the HTTP requests under way.
constexpr double kHttpWaitSeconds = 30.0;

// How long the headless loop sleeps on the console before it looks at the stop flag again.
constexpr double kIdleWaitSeconds = 0.2;

volatile std::sig_atomic_t quitSignalled = 0;

void onStopSignal(int) {
    quitSignalled = 1;
}

} // namespace

void AppRunner::installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

AppRunner::AppRunner(Application& app, RunOptions options)
    : app_(app), options_(std::move(options)), commands_({.enterBackground = [this] { enterBackground(); },
                                                          .enterForeground = [this] { enterForeground(); },
                                                          .quit = [this] { quit_ = true; },
                                                          .drawCalls = [this] { return lastFrame().drawCalls; },
                                                          .quads = [this] { return lastFrame().quads; }}) {}

// The window's renderer, or headless the one that drew the last shot.
FrameStats AppRunner::lastFrame() const {
    if (renderer_)
        return renderer_->lastFrame();
    Renderer* shots = Renderer::current();
    return shots ? shots->lastFrame() : FrameStats{};
}

AppRunner::~AppRunner() = default;

void AppRunner::requestQuit() {
    quitSignalled = 1;
}

bool AppRunner::quitting() const {
    return quit_ || quitSignalled || Director::getInstance().isEnding();
}

int AppRunner::run() {
    installStopSignals();
    app::setHeadless(options_.headless);
    dialogs::setHeadless(options_.headless);
    app::setShotWriter([](const std::string& path, std::string& error) {
        if (renderSceneToPng(path))
            return true;
        error = "the frame could not be drawn";
        return false;
    });
    app::setTextSink([](const std::string& text) { return TextInput::getInstance().commitText(text); });
    app::setTickBarrier([] { HttpClient::getInstance().waitForIdle(kHttpWaitSeconds); });
    Director::getInstance().getView().setFrameSize(options_.frame);
    commands_.setShotFolder(options_.writableFolder);
    commands_.registerAll(Console::getInstance());
    return options_.headless ? runHeadless() : runWindowed();
}

void AppRunner::tickSlot() {
    auto& director = Director::getInstance();
    // In the background the game stands still, but commands waiting for ticks still count them, so a `step` sent
    // to a backgrounded game still answers.
    if (director.isAnimating()) {
        if (options_.headless)
            app::waitBeforeTick();
        director.tick();
    }
    // Headless, what a command's ticks saved is on disk before it answers: a script that reads the database next
    // reads them whatever the writer thread's pace on a busy machine.
    if (options_.headless && commands_.answersNextTick())
        Database::getInstance().waitForWrites();
    commands_.onTick();
}

void AppRunner::tellStartNotice() {
    if (!options_.startNotice.empty())
        dialogs::messageBox(options_.startNotice, options_.title);
}

void AppRunner::enterBackground() {
    if (background_)
        return;
    background_ = true;
    log::info("app: to the background");
    app_.applicationDidEnterBackground();
    // No tick runs in the background, so what the game saved on the way out is committed here, and waited for:
    // a phone may end a backgrounded game at any moment.
    Database::getInstance().commitTick();
    Database::getInstance().waitForWrites();
}

void AppRunner::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    log::info("app: back to the foreground");
    app_.applicationWillEnterForeground();
    Database::getInstance().commitTick();
}

int AppRunner::runHeadless() {
    auto& console = Console::getInstance();
    if (!console.isListening())
        log::warn("headless without a console: nothing will move; stop with Ctrl-C");
    AudioEngine::init(AudioOutput::Silent);
    if (!app_.applicationDidFinishLaunching())
        return kLaunchFailed;
    tellStartNotice();
    while (!quitting()) {
        if (commands_.wantsTicks())
            tickSlot();
        else
            console.waitForLine(kIdleWaitSeconds);
        console.poll();
    }
    return finish();
}

int AppRunner::finish() {
    log::info("app: ending");
    app_.applicationWillTerminate();
    Director::getInstance().reset();
    renderer_.reset();
    AudioEngine::end();
    Database::getInstance().commitTick();
    Database::getInstance().close();
    // Sends what is still queued (the answer to `quit`) before the sockets close.
    Console::getInstance().stop();
    return 0;
}

} // namespace eng
