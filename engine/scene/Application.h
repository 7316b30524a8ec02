#pragma once
// The application object: the one place where the game hears that the program has started, gone to the background,
// come back or is about to end. The platform creates exactly one, runs the loop and calls these on the main thread.
//
// By the time `applicationDidFinishLaunching` runs, the director exists and its view has the frame size; the game
// sets the design resolution there and runs its first scene. Going to the background should stop the director's
// animation (no tick runs until it starts again); coming back starts it.

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null before it is made.
    static Application* getInstance();

    // False ends the program at once with a failure status.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // An orderly end (the window closed, the console's `quit`, a stop signal): write what must survive.
    virtual void applicationWillTerminate() {}
};

} // namespace eng
