#pragma once
// "daily_task": the daily task page as a pop-up, in its element "or20". It closes by its layout, and by the page
// once the final chest is taken.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

class DailyTaskNode;

namespace zorm {

class UIFormDailyTask : public zq::CreateSimpleT<UIFormDailyTask, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "daily_task";
    static constexpr const char* kHolder = "or20";

    bool init() override;
    DailyTaskNode* page() const { return page_; }

private:
    DailyTaskNode* page_ = nullptr;
};

} // namespace zorm
