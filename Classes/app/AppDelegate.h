#pragma once
// The application object: the one place that hears the program start, go to the background, come back and end.
//
// Launching reads the display settings, classifies the screen, sets the design resolution by the screen's class and
// runs the preload scene; the cover sets `EveryManagerIsInited` once it has decoded the preload list, and only
// from then on do the background and foreground edges reach the ad service, the activity configuration and the
// energy checks.

#include "engine/scene/Application.h"

class AppDelegate : public eng::Application {
public:
    static inline bool EveryManagerIsInited = false;
    static constexpr const char* kWindowTitle = "Quillenbry";
    static constexpr float kFramesPerSecond = 60;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
};
