#pragma once
// "gift_3": the returning player's gift. Its button sends the return gift's mail to the mailbox and says so in
// "tips_9"; the mail carries the goods, so the form grants nothing itself.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormReturnGift : public zq::CreateSimpleT<UIFormReturnGift, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "gift_3";
    static constexpr const char* kTipForm = "tips_9";
    static constexpr const char* kButton = "bt2";

    bool init() override;
    void initUI();
};

} // namespace zorm
