#pragma once
// Energy refill and the unlimited-energy countdown, on the one-second timer "CheckEnergyTimer". The timer is also
// the heartbeat that ticks other features' countdowns. The tick adds at most one point; time spent in the background
// or closed is made up by the two catch-ups, which the app runs at start-up and on return to the foreground.
//
// A clock set back adds nothing and takes nothing: the elapsed time is negative, so no point is due, and unlimited
// energy is not counted down until the clock passes its stamp again.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <string>

class EnergyTimerManager : public zq::SingletonT<EnergyTimerManager> {
    friend class zq::SingletonT<EnergyTimerManager>;

public:
    static constexpr int kRecoverSeconds = 1800;
    static constexpr float kSaveEverySeconds = 60.f;
    static constexpr const char* kTimerKey = "CheckEnergyTimer";
    static constexpr const char* kBlindBoxTag = "blind_box";

    // Both catch-ups, then the timer.
    void init();
    void runCheckEnergyBoundlessReduce();
    void runCheckEnergyRecover();
    // One second of energy logic.
    void cutdownTimer();
    // The timer's callback: counts the second and posts the tick to the main-thread queue.
    void onTimer(float elapsed);
    const std::string& getTimeString(bool = false) const { return timeText_; }

    // Tests: stops the timer and clears the text and the accumulator.
    void reset();

private:
    EnergyTimerManager() = default;
    void tick(float elapsed);

    std::string timeText_;
    float saveAccumulator_ = 0;
};
