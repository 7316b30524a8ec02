#pragma once
// The application that runs until the game's own arrives: a meadow under a sky, so the window shows that the loop,
// the frame and the touches work. A tap brightens the grass for a moment; the back key is logged.

#include "engine/scene/Application.h"

namespace desktop {

class DefaultApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
};

} // namespace desktop
