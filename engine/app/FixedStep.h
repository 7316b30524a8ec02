#pragma once
// Turns the time between frames into whole ticks of a fixed length. After a stall (a slow frame, a debugger, a
// dragged window) only a few ticks catch up and the rest is dropped, so the game slows down rather than racing.

#include <algorithm>

namespace eng {

class FixedStep {
public:
    static constexpr int kMaxCatchUp = 4;

    explicit FixedStep(double tickSeconds) : tick_(tickSeconds) {}

    // Adds the time that passed and returns how many ticks are due now.
    int advance(double seconds) {
        pending_ += std::max(0.0, seconds);
        int due = static_cast<int>(pending_ / tick_);
        if (due > kMaxCatchUp) {
            due = kMaxCatchUp;
            pending_ = 0;
        } else {
            pending_ -= due * tick_;
        }
        return due;
    }
    // Seconds until the next tick is due.
    double untilNext() const { return std::max(0.0, tick_ - pending_); }
    void reset() { pending_ = 0; }

private:
    double tick_;
    double pending_ = 0;
};

} // namespace eng
