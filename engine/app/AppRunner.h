#pragma once
// Runs the application: a window with a fixed-tick loop, or, headless, a loop that sleeps on the console and lets
// time move only when a command asks for ticks.
//
// With a window, ticks of 1/60 s come from real time (at most a few catch-up ticks after a stall) and each frame is
// drawn after them; minimising is going to the background, and closing the window is an orderly end. Headless
// there is no window, no sound and no GL context; a tick runs only inside `step` or `drag`, and first waits for
// the HTTP requests under way.

#include "engine/console/EngineCommands.h"
#include "engine/core/Types.h"
#include "engine/render/Renderer.h"

#include <atomic>
#include <memory>
#include <string>

namespace eng {

class Application;

struct RunOptions {
    Size frame{720, 1280};
    bool headless = false;
    std::string title = "Quillenbry";
    // The writable folder, ending with "/"; shots go there.
    std::string writableFolder;
    // Something the player must hear of at the start (a saved game that could not be read): a message box once the
    // window exists, or a line in the log when headless. Empty: nothing.
    std::string startNotice;
};

class AppRunner {
public:
    // Exit statuses besides 0.
    static constexpr int kLaunchFailed = 1;
    static constexpr int kNoDisplay = 1;

    AppRunner(Application& app, RunOptions options);
    ~AppRunner();

    // The engine's console commands, registered on the console by `run`; the game tells them how to find elements.
    EngineCommands& commands() { return commands_; }

    // Runs until the end and returns the exit status.
    int run();

    // An orderly end at the next turn of the loop; safe from a signal handler.
    static void requestQuit();
    // Makes SIGINT and SIGTERM an orderly end. `run` does it too; the program calls it first, so a stop that comes
    // while it is still starting is not lost.
    static void installStopSignals();

private:
    int runHeadless();
    int runWindowed();
    void tickSlot();
    void tellStartNotice();
    void enterBackground();
    void enterForeground();
    bool quitting() const;
    int finish();
    FrameStats lastFrame() const;

    Application& app_;
    RunOptions options_;
    EngineCommands commands_;
    std::unique_ptr<Renderer> renderer_;
    bool background_ = false;
    bool quit_ = false;
};

} // namespace eng
