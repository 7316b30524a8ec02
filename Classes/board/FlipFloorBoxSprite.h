#pragma once
// A flip floor (490 face down, 491 face up): a tile that turns over on every third move. Face down it hides its
// cell's piece, first cover and first floor, and the cell is out of play (no swaps, no runs, effects pass over it);
// face up the cell plays as any other. On the two moves between turns it shows its tip stages 2 and 3
// ("stand01_tip0N" face down, "stand02_tip0N" face up); on the third it turns: face down it plays "show01" and turns
// up when that ends, face up it turns down at once and plays "show02" on a fresh skeleton. The cell's second floor
// word follows the kind, which is what the other rules test. Nothing breaks it.

#include "Classes/board/BoxSprite.h"

class FlipFloorBoxSprite : public BoxSprite {
public:
    // The stages of the flip cycle; the floor turns at its run in the last one.
    static constexpr int kFirstTip = 1;
    static constexpr int kLastTip = 3;
    static constexpr const char* kStandDown = "stand01_tip0{}";
    static constexpr const char* kStandUp = "stand02_tip0{}";
    static constexpr const char* kTurnUp = "show01";
    static constexpr const char* kTurnDown = "show02";
    static constexpr const char* kShine = "move";

    static FlipFloorBoxSprite* create() { return eng::createAutoreleased<FlipFloorBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override {}
    // A face-down floor hides its cell when the board is built.
    void doInitCheck() override;
    // One move's count; true when the floor turned.
    virtual bool run();
    // The floor must turn at its next run.
    virtual bool isNeedFlip() const { return tip_ == kLastTip; }
    // Shows or hides the cell's piece, first cover and first floor, and takes the kind of that face.
    void doFlip(bool faceUp);
    bool isFaceUp() const { return getType() == kind::FlipFloorUp; }
    int getTip() const { return tip_; }

private:
    void turnUp();
    void turnDown();

    int32_t tip_ = kFirstTip;
};
