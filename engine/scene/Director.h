#pragma once
// The director owns the running scene, the scheduler, the action manager and the event dispatcher, and advances the
// game by fixed ticks of 1/60 s.
//
// A tick: the scene chosen with `replaceScene` takes over (the old one exits and is destroyed, then the new one
// enters, already as the running scene); the main-thread queue drains; the scheduler runs actions, updates and timers;
// the tree is visited once in drawing order; the autorelease pool drains; the clock moves on. Drawing a frame is a
// separate call that changes no game state, so a slow screen or no screen plays the same game.

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;

class Director {
public:
    static constexpr float kTickSeconds = 1.f / 60.f;

    static Director& getInstance();
    ~Director();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    View& getView() { return view_; }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    Size getWinSize() const { return view_.getDesignResolutionSize(); }

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next tick.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }

    void tick();
    uint64_t getTicks() const { return ticks_; }
    // Length of the last tick as the scheduler saw it.
    float getDeltaTime() const { return kTickSeconds * scheduler_->getTimeScale(); }

    // Draws the running scene with the renderer; reads state only.
    void drawFrame(Renderer& renderer);

    // The animation loop stops in the background: `tick` does nothing until the foreground returns.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the platform loop to end after this tick.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Runs at the end of every tick, in the order added (the database commits the tick's writes here).
    void addTickEndHook(std::function<void()> hook) { tickEndHooks_.push_back(std::move(hook)); }

    // Tears down the running scene and every timer and action (tests, and the end of the program).
    void reset();

private:
    Director();
    void switchScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    View view_;
    Ptr<Scene> running_, next_;
    uint64_t ticks_ = 0;
    bool animating_ = true;
    bool ending_ = false;
    std::vector<std::function<void()>> tickEndHooks_;
};

} // namespace eng
