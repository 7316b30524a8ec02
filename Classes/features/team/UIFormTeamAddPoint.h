#pragma once
// "team_point": the points that tasks just earned, one task every 1.5 s (its text, its icon, "+N") with the running
// total counting up, after which the form closes itself. It only shows: the points were added before it opened.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zorm {

class UIFormTeamAddPoint : public zq::CreateSimpleT<UIFormTeamAddPoint, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "team_point";
    static constexpr const char* kText = "tb2";
    static constexpr const char* kFirstIcon = "or5";
    static constexpr const char* kNextIcon = "or4";
    static constexpr const char* kGain = "tb4";
    static constexpr const char* kTotal = "tb3";
    static constexpr const char* kGrowParticle = "team_5_grow";
    static constexpr float kTaskSpacing = 1.5f;
    static constexpr float kFade = 0.3f;
    static constexpr float kGrowDelay = 0.65f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr int kRollFrames = 30;

    bool init() override;
    void initUI(const std::vector<int>& tasks);
    void initUI(int task) { initUI(std::vector<int>{task}); }
    int total() const { return total_; }

private:
    void playTask(int task, int index);

    int total_ = 0;
    bool started_ = false;
};

} // namespace zorm
