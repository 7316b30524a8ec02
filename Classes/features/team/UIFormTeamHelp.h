#pragma once
// "team_help": how team points are earned, one row per team task (its icon and its text) in the slots "or3",
// "or4", ... of the form, in task order. It closes by its layout.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormTeamHelp : public zq::CreateSimpleT<UIFormTeamHelp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "team_help";
    static constexpr const char* kRowTemplate = "or13";
    static constexpr const char* kRowIcon = "or14";
    static constexpr const char* kRowText = "tb2";
    static constexpr int kFirstSlot = 3;

    bool init() override;
};

} // namespace zorm
