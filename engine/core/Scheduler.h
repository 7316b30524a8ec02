#pragma once
// Per-frame updates and keyed timers.
//
// A tick runs, in this fixed order: the systems registered with `addSystem` (the action manager is the first), then
// the per-frame updates by ascending priority (equal priorities in the order they were scheduled), then the keyed
// timers in the order they were first scheduled. Nothing here iterates in address or hash order.
//
// Timers are keyed per target; the target is any object's address (nodes pass themselves). Interval 0 fires every
// tick; `repeat` n fires n + 1 times; scheduling a key that is still live keeps the first callback and only changes
// its interval. A callback may unschedule itself, schedule others (they start on the next tick) or replace itself.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void scheduleOnce(Callback callback, const void* target, float delay, bool paused, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Systems run before the updates each tick, in the order added.
    void addSystem(Callback system);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Advances everything by dt (scaled by the time scale).
    void update(float dt);

    std::size_t timerCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        float delay;
        unsigned repeat;
        unsigned fired = 0;
        float elapsed = 0;
        float sinceCall = 0; // passed to the callback: the time since it last ran
        bool delayDone = false;
        bool dead = false;
        uint64_t seq = 0;
    };
    struct Update {
        const void* target;
        Callback callback;
        int priority;
        uint64_t seq;
        bool dead = false;
    };

    void runTimer(Timer& t, float dt);
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void compact();

    std::vector<Callback> systems_;
    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::vector<Update> addedUpdates_;
    std::vector<Timer> addedTimers_;
    std::vector<const void*> paused_;
    uint64_t seq_ = 0;
    float timeScale_ = 1.f;
    bool updating_ = false;
};

} // namespace eng
