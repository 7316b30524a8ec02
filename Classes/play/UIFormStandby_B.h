#pragma once
// The pre-level dialog: opened by the map's level buttons, the map's pop-up queue and the features, which set the
// battle type and then call `initWithLevelId`. The form carries the title bar and the streak widget; its body
// (StandbyMainUINode) shows the level and starts it. Closing (its button or the back key) clears the pre-level
// second-currency tally and, when a level's HUD is still cached behind it, goes back to the map.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

class StandbyMainUINode;

namespace zorm {

class UIFormStandby_B : public zq::CreateSimpleT<UIFormStandby_B, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "standby_b";
    static constexpr const char* kBackRefresh = "UpdateFuncForBackstandby_b";
    static constexpr const char* kBodyHolder = "or5";
    static constexpr const char* kTitleBarHolder = "or69";
    static constexpr const char* kStreakFrame = "or77";
    static constexpr const char* kStreakHolder = "or47";
    static constexpr const char* kTaskMark = "or58";
    static constexpr const char* kTaskButton = "bt6";

    bool init() override;
    void initWithLevelId(int level, int mode);
    void refreshTaskBtnGroup();

    StandbyMainUINode* body() const { return body_; }

private:
    void onBack();
    void initStreak(bool mainLevel);

    StandbyMainUINode* body_ = nullptr; // a child of the body holder
    bool outActionSeen_ = false;
    bool filled_ = false;
};

} // namespace zorm
