#pragma once
// "epi_team" opens a new race: a fresh team is drawn, the four rivals' portraits are searched for a moment each,
// the first place's prize and the stage show, and the player goes on to the progress form the queue put behind it.

#include "Classes/events/race/ChapterTeamMember.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zorm {

class UIFormEpiTeam : public zq::CreateSimpleT<UIFormEpiTeam, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "epi_team";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kSparkleHolder = "or14";
    static constexpr const char* kPrizeLabel = "tb5";
    static constexpr const char* kPrizeCoins = "or9";
    static constexpr const char* kStageLabel = "tb11";
    static constexpr const char* kTeamList = "tb6";
    static constexpr const char* kRow = "or5";
    static constexpr const char* kRowAvatar = "or6";
    static constexpr const char* kRowSearching = "or10";
    static constexpr const char* kRowName = "tb4";
    static constexpr const char* kSparkle = "dabaoshi_yanhua";
    static constexpr float kSparkleDelay = 1.2f;
    // The rows, top to bottom: the player sits in the middle.
    static constexpr int kRowOrder[] = {1, 2, 0, 3, 4};

    bool init() override;
    zq::UIBase* createItem(const std::vector<ChapterTeamMember>& members, int i);
};

} // namespace zorm
