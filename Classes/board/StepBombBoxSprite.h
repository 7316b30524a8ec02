#pragma once
// A step bomb (220-225): it counts down once a move and loses the level when it reaches 0. Removed before that
// (it is movable and breakable like a candy, but matches nothing of its own), it plays "dead" and goes. Its last
// two moves it flashes; at 0 a copy of it plays "boom" over the board and the bomb stays, showing 0, until the
// level is lost or a revive resets it.

#include "Classes/board/BoxSprite.h"
#include "Classes/board/StepCounter.h"

namespace eng {
class Label;
}

class StepBombBoxSprite : public BoxSprite, public StepCounter {
public:
    static constexpr int kDefaultSteps = 3;
    static constexpr const char* kFlashClip = "flash";
    static constexpr const char* kBoomClip = "boom";
    static constexpr const char* kDeadClip = "dead";
    static constexpr const char* kFont = "fonts/counting_bomb.fnt";

    static StepBombBoxSprite* create() { return eng::createAutoreleased<StepBombBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // "dead", then the standard removal.
    void destroy() override;
    // One move's count.
    virtual void step();
    // Countdown back to n (3 when n < 1).
    void recover(int n) override;
    int stepsLeft() const override { return countdown_; }

private:
    void showCountdown();
    void playBoom();

    int countdown_ = 0;
    eng::Label* label_ = nullptr;
};
