#pragma once
// "spin", the revival wheel: one of the offers of a level whose moves ran out. Eight sectors of 45 degrees, sector i
// showing row i of the wheel's table; the player spins once, for free every 48 hours or after a rewarded video. A
// revive prize (extra moves) continues the level at once; any other prize is granted, shown in the reward pop-up,
// and then the revive offer "more_5_b" comes back. Declining goes straight back to that offer.
//
// The first three revival spins of a player land on one of the two revive sectors; later spins draw by the table's
// weights. The prize is granted only when the wheel has stopped, so leaving the game during the spin wins nothing
// (a free spin is spent when it starts). Once the wheel turns, the decline button is off: closing then would lose
// the prize of a spin already paid for.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zorm {

class UIFormTurntable : public zq::CreateSimpleT<UIFormTurntable, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "spin";
    static constexpr const char* kWheel = "or3";
    static constexpr int kFirstSectorHolder = 4; // "or4" .. "or11"
    static constexpr const char* kSectorControl = "or13";
    static constexpr const char* kSectorCount = "tb2";
    static constexpr const char* kFreeButton = "bt1";
    static constexpr const char* kDeclineButton = "bt2";
    static constexpr const char* kVideoButton = "bt3";
    static constexpr const char* kIdleButton = "bt4";
    static constexpr const char* kFreeTime = "tb7";
    static constexpr const char* kFreeCaption = "tb6";
    static constexpr const char* kReviveOffer = "more_5_b";
    static constexpr const char* kVideoResult = "RewardAD_ADRevival_Spin";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoId = 27;

    static constexpr int kSectors = 8;
    static constexpr float kSectorDegrees = 45.0f;
    static constexpr int kFullTurnsDegrees = 2160;
    static constexpr float kSpinSeconds = 7.0f;
    static constexpr float kEndDelay = 1.0f;
    static constexpr int kFreeEverySeconds = 172800;
    // The first spins of a player land on a revive sector.
    static constexpr int kGuidedSpins = 3;
    static constexpr int kGuidedSectorOdd = 6, kGuidedSectorEven = 2;
    // Prize kinds that continue the level, and the move bonus each gives.
    static constexpr int kReviveFive = 4, kReviveThree = 38;
    static constexpr int kMovesOfFive = 314, kMovesOfThree = 312;

    ~UIFormTurntable() override;
    bool init() override;

    // The draw: a sector from the spin count and the table's weights (lrand48).
    static int drawSector(int spinCount, const std::vector<int>& weights);
    // The rotation that brings sector k under the pointer after six full turns.
    static float angleFor(int sector);

    void initRandomGiftWithPercent();
    void spin();
    // The spin's end, a second after the wheel stopped.
    void customUpdate();

    bool isSpun() const { return spun_; }
    bool isSpinning() const { return spinning_; }
    int chosenSector() const { return sector_; }
    const std::vector<RewardInfo>& prizes() const { return prizes_; }

private:
    void buildSectors();
    void bindButtons();
    void startSpin(bool free);
    void continueLevel(int kind);
    void grantAndShow();

    eng::Node* wheel_ = nullptr;
    int sector_ = 0;
    float angle_ = 0.0f;
    std::vector<RewardInfo> prizes_;
    bool spun_ = false;
    bool spinning_ = false;
    bool free_ = false;
    bool freeSpin_ = false;
    int now_ = 0;
    int freeTime_ = 0;
};

} // namespace zorm
