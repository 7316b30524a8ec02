#pragma once
// The first scene: the loading picture over black while the game brings up its tables, layouts and services, one
// numbered step a frame, and then the switch to the cover. Steps 11 to 48 and 51 to 59 are idle frames that keep
// the picture on screen and the program responsive between the heavy steps; the counter keeps counting after the
// last step until the cover replaces the scene.
//
// A data file that is missing is reported by its reader, and the preload goes on with the next step regardless.

#include "Classes/zormCore/component/base/CreateT.h"
#include "engine/scene/Scene.h"

#include <string>

namespace zorm {

class PreloadScene : public zq::CreateT<PreloadScene, eng::Scene> {
public:
    static constexpr const char* kCoverPicture = "img/loading_cover.jpg";
    static constexpr int kCoverPictureZ = 10;
    static constexpr float kFirstStepDelay = 0.5f;
    static constexpr int kLastStep = 60;
    static constexpr const char* kNewPlayerKey = "IsNewPlayerT";

    bool init() override;
    void update(float dt) override;

    // Runs the work of one step number; numbers without work do nothing.
    static void runStep(int step);
    int stepCounter() const { return step_; }

    static void initLanguage();
    // The day roll-over and the launch count (step 50).
    static void initDay();
    // The daily report of the player's standing, on a new day.
    static void userData();
    static void recall() {}

private:
    void startSteps();

    int step_ = 0;
};

} // namespace zorm
