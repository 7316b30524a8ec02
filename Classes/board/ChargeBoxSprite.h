#pragma once
// A charger (cover 430) over a piece: the piece under it never goes, and each hit on its cell (a match next to it,
// a blast, a hit on the piece it holds) gives it one unit of energy, up to three. Once full, on its turn after a
// move, it sprays as many plain candies of other kinds as its release count and turns each into a copy of the
// piece it holds (its model kind). With too few such candies on the board it waits one unit short of full.
//
// Its look is an animation player: action 0 empty, 1 and 2 resting with one or two units, 3, 4 and 5 charging to
// one, two and three units, 6 the release. The bubbles of its charge are particles on top of it.

#include "Classes/board/BoxSprite.h"

#include <array>
#include <functional>
#include <vector>

namespace eng {
class Label;
}

class ChargeBoxSprite : public BoxSprite {
public:
    static constexpr int kFull = 3;
    static constexpr int kDefaultReleaseCount = 3;
    static constexpr const char* kChargeSound = "sounds/battle_charge_grow.mp3";
    static constexpr const char* kSquirtSound = "sounds/battle_charge_squirt.mp3";
    static constexpr const char* kSmallBubbles = "chongneng_xiaoqipao";
    static constexpr const char* kSmallBubblesName = "xiaoPaoPao";
    static constexpr const char* kLargeBubbles = "chongneng_qipao";
    static constexpr const char* kLargeBubblesName = "daPaoPao";
    static constexpr const char* kReleaseGlow = "chongneng_waiguang";
    static constexpr const char* kSpray = "yeti_jianshe";
    static constexpr const char* kTurn = "chongneng_bianhuan";

    static ChargeBoxSprite* create() { return eng::createAutoreleased<ChargeBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    bool isMovable() const override { return false; }
    // One unit of energy, unless the level is over or the cell is a face-down flip floor.
    void destroy() override;
    // Takes the kind of the piece under it as its model kind, and the level's release count.
    virtual void initWithCopyType(CandyAndTargetID kind);
    // Full: it has charge to release.
    virtual bool hasEnergesis() const { return energy_ >= kFull; }
    // Releases its charge when full and there are enough candies to turn; true when it did.
    virtual bool energesis();

    void addEnergy();
    void changeStatus();
    void destoryParticalPaoPao(bool large);
    // One spray drop from the charger to the first idle candidate; done runs once its turn effect ends.
    void fly(eng::Node* drop, std::function<void()> done);

    int getEnergy() const { return energy_; }
    CandyAndTargetID getModelKind() const { return model_; }
    int getReleaseCount() const { return releaseCount_; }

private:
    // Plays an action of the look once, then rests on another (or none: stays on its last frame).
    void playAction(int action, int restOn);
    void showLabel();
    // The cells of the candies a release may turn, in the level generator's shuffled order.
    std::vector<std::array<int, 2>> gatherCandidates() const;
    void arrive(eng::Node* drop, int row, int column, std::function<void()> done);

    int releaseCount_ = kDefaultReleaseCount;
    int energy_ = 0;
    CandyAndTargetID model_ = 0;
    std::vector<std::array<int, 2>> candidates_;
    eng::Label* label_ = nullptr;
};
