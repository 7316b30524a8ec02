#pragma once
// The battle pass's opening tip, "ps_ftips" for the older pass and "nps_ftips" for the newer: the season has begun,
// with the points of the first tier. "Later" flies the tip to the events tab; "Go" does the same and opens the
// variant's pass page.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormNPSTips : public zq::CreateSimpleT<UIFormNPSTips, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kOlderForm = "ps_ftips";
    static constexpr const char* kNewerForm = "nps_ftips";
    static constexpr const char* kFirstTier = "tb5";
    static constexpr const char* kLaterButton = "bt1";
    static constexpr const char* kGoButton = "bt2";
    static constexpr const char* kOlderPage = "battlepass";
    static constexpr const char* kNewerPage = "newpass";

    bool init() override;
};

} // namespace zorm
