/*
 * Advances the game one fixed step per tick and hands over from one scene to the next. A requested
 * scene waits in next_ until tick() switches to it, before queued closures and timers run, so
 * these already see the new scene. Drawing walks the same tree separately.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {
    // The director drains the autorelease pool when it is torn down at exit, so the pool must be made first and
    // destroyed after it.
    AutoreleasePool::pending();
    // Actions are driven by the scheduler, so they get the time step it passes on.
    scheduler_->addSystem([this](float dt) { actions_->update(dt); });
}

Director::~Director() {
    reset();
}

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(Scene* scene) {
    // Only the last request before a tick counts, as each one overwrites the one before.
    next_ = scene;
}

void Director::switchScene() {
    if (!next_)
        return;
    Ptr<Scene> old = std::move(running_);
    // Both pointers are moved out before any callback, so a replaceScene call from exit or enter
    // code is kept for the next tick.
    Ptr<Scene> incoming = std::move(next_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old.reset();
    }
    running_ = incoming;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::tick() {
    // In the background nothing advances: no scene switch, no queued closure, no action or timer.
    if (!animating_)
        return;
    switchScene();
    mainQueue::drain();
    scheduler_->update(kTickSeconds);
    if (running_) {
        // Numbering restarts each tick, so visit orders compare only within one tick.
        uint64_t order = 0;
        running_->tickVisit(order);
    }
    events_->flushPending();
    AutoreleasePool::drain();
    for (auto& hook : tickEndHooks_)
        hook();
    clock::advance(kTickSeconds);
    ++ticks_;
}

void Director::drawFrame(Renderer& renderer) {
    renderer.beginFrame(view_);
    if (running_)
        running_->visit(renderer, renderer.projection(), kTransformDirty);
    renderer.endFrame();
}

void Director::reset() {
    next_.reset();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    actions_->removeAllActions();
    scheduler_->unscheduleAll();
    events_->removeAllListeners();
    // Objects let go above may still be held by the pool, so it is drained last. The tick count
    // and the tick-end hooks survive a reset.
    AutoreleasePool::drain();
    scheduler_->setTimeScale(1);
    ending_ = false;
    animating_ = true;
}

} // namespace eng
