#pragma once
// "episode" shows a race under way: one pair of bars per member (in the team's order, the player first), each bar
// carrying a head with the member's portrait and place, the coins of every place, the four milestone levels, and a
// play button into the newest level. The first opening in a race gives the rivals their small start. After the
// finishing win it hands over to the result form by itself, once the last bar has filled.

#include "Classes/events/race/ChapterTeamMember.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zq {
class UIProgressBar;
}

namespace zorm {

class UIFormEpiSode : public zq::CreateSimpleT<UIFormEpiSode, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "episode";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kPlayButton = "bt2";
    static constexpr const char* kStageLabel = "tb11";
    static constexpr const char* kHead = "or11";
    static constexpr const char* kHeadAvatar = "or12";
    static constexpr const char* kHeadRing = "or13";
    static constexpr const char* kHeadPlace = "tb22";
    static constexpr const char* kBarHead = "barhead";
    static constexpr const char* kMoveBar = "movebar";
    // Bars, prize labels and prize pictures of member i are numbered from these.
    static constexpr int kFirstBarA = 12, kFirstBarB = 23, kFirstPrize = 17, kFirstCoins = 5;
    static constexpr float kBarDelay = 0.5f, kBarFill = 0.8f, kHandOverDelay = 0.5f;
    // A bar is drawn for this many points at most.
    static constexpr int kDrawnPoints = 25;

    bool init() override;
    void initUI();
    zq::UIBase* createItem(const std::vector<ChapterTeamMember>& members, int i);
    // Rides the head on the bar; see the rule in the source.
    static void registerBarHead(zq::UIProgressBar* bar, zq::UIBase* head, float percent);

private:
    void fillBar(zq::UIProgressBar* bar, int percent, bool last);
    void endStep();
};

} // namespace zorm
