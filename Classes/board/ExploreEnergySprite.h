#pragma once
// An explore energy piece (450-455): a colour piece that, when removed on a board with the explore character, flies
// to her and gives her one step. A copy makes the flight on the board's top layer while the piece itself waits,
// hidden, on its cell; the board stays busy until the copy arrives, counts the energy and the piece is removed
// like any colour piece. Once she has reached the gift, energy is worth nothing and the piece goes at once.

#include "Classes/board/ColorBoxSprite.h"

class ExploreEnergySprite : public ColorBoxSprite {
public:
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kSwellTime = 0.1f;
    static constexpr float kSwellScale = 1.3f;
    static constexpr float kSettleScale = 1.1f;
    static constexpr float kArrivalScale = 0.7f;
    static constexpr float kEaseRate = 0.5f;
    static constexpr const char* kTrail = "songshu_tltw";
    static constexpr const char* kArrival = "songshu_tlpz";
    static constexpr int kArrivalZ = 10;

    static ExploreEnergySprite* create() { return eng::createAutoreleased<ExploreEnergySprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;

    // The copy is on its way to her.
    bool isFlying() const { return flying_; }

private:
    void arrive(eng::Node* copy);

    bool flying_ = false;
};
