#pragma once
// "dice_col" shows the dice points a won level has just banked: the points fly into the dice counter, the bar fills
// towards the next die, and a die completed on the way is celebrated with "+1" before the bar starts again from 0.
// The caller has added the points to the total already (see DiceCol.h); the form reads the level's points once,
// when it is built, and clears them, so it animates from the total before the level to the total after it.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormDiceCol : public zq::CreateSimpleT<UIFormDiceCol, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "dice_col";
    static constexpr const char* kPanel = "or2";
    static constexpr const char* kPointsLabel = "tb9";
    static constexpr const char* kBar = "tb8";
    static constexpr const char* kFlightStart = "or46";
    static constexpr const char* kFlightEnd = "or43";
    static constexpr const char* kFadedDuringFlight = "or45";
    static constexpr const char* kCollectedLabel = "tb12";
    static constexpr const char* kDieParticleHolder = "or44";
    static constexpr const char* kNewDieLabel = "tb13";
    static constexpr const char* kProgressTimer = "updateTaskProgress";
    static constexpr int kPointsPerDie = 50;
    static constexpr float kTick = 0.025f;
    static constexpr float kStep = 0.5f;
    static constexpr int kMostExtraIcons = 5;

    bool init() override;

    float shownValue() const { return shown_; }
    int targetValue() const { return target_; }
    bool dieShown() const { return dieShown_; }

private:
    void flyIcons();
    void flyIcon(int index, bool first);
    void startProgress();
    void progressTick();
    void finish();

    int total_ = 0;
    int collected_ = 0;
    int extraIcons_ = 0;
    float shown_ = 0;
    int target_ = 0;
    int final_ = 0;
    bool newDie_ = false;
    bool dieShown_ = false;
    bool finished_ = false;
};

} // namespace zorm
