#pragma once
// "team_show": the five members of a newly formed team. The player shows at once; each computer player's portrait
// is uncovered in turn, 0.3 s apart, in list order.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormTeamShow : public zq::CreateSimpleT<UIFormTeamShow, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "team_show";
    static constexpr const char* kList = "tb2";
    static constexpr const char* kRowTemplate = "or7";
    static constexpr const char* kRowPortrait = "or6";
    static constexpr const char* kRowCover = "or8";
    static constexpr const char* kRowName = "tb3";
    static constexpr float kRevealSpacing = 0.3f;
    static constexpr float kPortraitScale = 0.55f;

    bool init() override;
    void initUI();
};

} // namespace zorm
