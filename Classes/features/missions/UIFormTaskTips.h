#pragma once
// "task_tips": how far a level moved one daily mission: its icon, text and reward, the bar and "N/M" counting up
// from the progress before the level, and the finished mark when it is done; a moment later it closes itself.

#include "Classes/features/missions/MissionSystem.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zorm {

class UIFormTaskTips : public zq::CreateSimpleT<UIFormTaskTips, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "task_tips";
    static constexpr const char* kTimer = "updateTaskProgress";
    static constexpr float kDelay = 1.2f;
    static constexpr float kTick = 0.016f;
    static constexpr float kSteps = 30.0f;
    // How long the full bar stays before the pop-up goes.
    static constexpr float kLinger = 1.0f;

    bool init() override;
    void initUI(const std::vector<MissionSystem::UserTodayOneMission>& before,
                const MissionSystem::UserTodayOneMission& mission, int amount);
    // The amount a popup shows: what the level moved the mission by, unless the caller's count already agrees or the
    // mission collects pieces.
    static int shownAmount(const std::vector<MissionSystem::UserTodayOneMission>& before,
                           const MissionSystem::UserTodayOneMission& mission, int amount);
    // Opens the popup for the mission of that type, from today's missions as they stand.
    static zq::UIBase* openFor(int type, int amount);

private:
    void step();

    float value_ = 0;
    int progress_ = 0;
    int target_ = 1;
};

} // namespace zorm
