#pragma once
// The level-failed form ("retry_1"): opened over a lost level (the revive offer given up, a reshuffle failure or a
// confirmed retry). Opening it books the loss (the win streak, a mission step, the loss counters, the behaviour
// statistics, a cloud copy); its body (LoseMainUINode) offers the retry and the way back.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <utility>
#include <vector>

class LoseMainUINode;

namespace zorm {

class UIFormLose_B : public zq::CreateSimpleT<UIFormLose_B, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "retry_1";
    static constexpr const char* kBodyHolder = "or5";
    static constexpr const char* kTitleHolder = "or67";
    static constexpr const char* kEventTitleHolder = "or71";
    static constexpr const char* kStreakFrame = "or73";
    static constexpr const char* kStreakHolder = "or68";
    static constexpr const char* kLoseTimesKey = "GameLoseTimes";
    // The mission of losing a level, and the daily tips of the missions.
    static constexpr int kLoseMission = 4, kLoseMissionTarget = 10;
    static constexpr const char* kTaskTipsForm = "task_tips";

    bool init() override;
    void taskCollect();

    LoseMainUINode* body() const { return body_; }

private:
    void initUI();

    std::vector<std::pair<int, int>> taskTips_;
    LoseMainUINode* body_ = nullptr;
};

} // namespace zorm
