#pragma once
// "task_op": the daily missions' introduction, shown once after level 20 is reached. Either button sends its panel
// down to the missions' notice at the bottom of the map; the buttons' click action closes the form.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormTaskOp : public zq::CreateSimpleT<UIFormTaskOp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "task_op";
    static constexpr const char* kPanel = "or2";
    static constexpr float kFlight = 0.3f;

    bool init() override;
    void initUI();
};

} // namespace zorm
