#pragma once
// "event_ret", the tower's own loss form, which the board opens when a failing elf box ends a tower stage: it books
// the loss as the level-failed form does, shows the missions' progress, and carries the tower's retry panel.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <utility>
#include <vector>

namespace zorm {

class EventLoseMainUINode;

class UIFormEventLose : public zq::CreateSimpleT<UIFormEventLose, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "event_ret";
    static constexpr const char* kBodyHolder = "or5";
    static constexpr const char* kTitleHolder = "or49";
    static constexpr const char* kTaskTipsForm = "task_tips";
    static constexpr const char* kLoseTimesKey = "GameLoseTimes";
    static constexpr int kLoseMission = 4, kLoseMissionTarget = 10;

    bool init() override;
    EventLoseMainUINode* body() const { return body_; }

private:
    void initUI();
    void taskCollect();

    EventLoseMainUINode* body_ = nullptr;
    std::vector<std::pair<int, int>> taskTips_;
};

} // namespace zorm
