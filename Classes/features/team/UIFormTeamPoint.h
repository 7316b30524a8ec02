#pragma once
// The team home "teamhome": the team's total on its bar towards the three stages, the five members with their points,
// and the time the season has left. It is also where the stage rewards are handed out: each opening grants every
// stage that the total passed since the form last showed it, then animates the bar and the rows, and shows the
// granted list when the animation ends.
//
// The grant stores every member's points as shown in the same tick, so closing the form or ending the game during
// the animation can never grant a stage again. The animation itself works from the points as they were shown before
// the grant, copied when the form opens.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

struct TeamMember;

#include <map>
#include <string>
#include <vector>

namespace zorm {

class UIFormTeamPoint : public zq::CreateSimpleT<UIFormTeamPoint, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "teamhome";
    static constexpr const char* kHelpForm = "team_help";
    static constexpr const char* kTotal = "tb3";
    static constexpr const char* kNextStage = "tb5";
    static constexpr const char* kBar = "or4";
    static constexpr const char* kMembers = "tb6";
    static constexpr const char* kTimeLeft = "tb9";
    static constexpr const char* kRowTemplate = "or12";
    static constexpr const char* kRowPortrait = "or14";
    static constexpr const char* kRowFirst = "or25";
    static constexpr const char* kRowName = "tb8";
    static constexpr const char* kRowPoints = "tb7";
    static constexpr const char* kRowGain = "tb10";
    static constexpr const char* kGrowParticle = "team_5_grow";
    static constexpr const char* kProgressTimer = "updateProgress";
    static constexpr const char* kEvent = "fivesome_team";
    // The first stage's reached mark and celebration target; the other two follow.
    static constexpr int kFirstMark = 21;
    static constexpr int kFirstTarget = 27;
    static constexpr int kCelebrationAction = 822;
    static constexpr float kHelpDelay = 0.45f;
    static constexpr float kAnimationDelay = 1.2f;
    static constexpr float kProgressTick = 0.016f;
    static constexpr float kProgressSteps = 120.0f;
    static constexpr float kRowSpacing = 0.5f;
    static constexpr float kCountDelay = 0.25f;
    static constexpr float kGrowDelay = 0.65f;
    static constexpr float kTouchDelay = 0.5f;
    static constexpr int kRollFrames = 30;
    // The portraits are drawn for the avatar picker; a row shows them smaller.
    static constexpr float kPortraitScale = 0.55f;

    bool init() override;

    const std::vector<RewardInfo>& granted() const { return granted_; }
    bool isAnimating() const { return animating_; }

private:
    void initProgress();
    void initMembers();
    void initTimeLeft();
    void runAnimation();
    void updateProgress();
    void endAnimation();
    void fillRow(zq::UIBase* row, const TeamMember& member, int position);

    int shownStages_ = 0;
    int animatedRows_ = 0;
    float shown_ = 0, final_ = 0, next_ = 0, total_ = 0, value_ = 0;
    bool animating_ = false;
    std::vector<RewardInfo> granted_;
    // Each member's points as last shown, taken before the grant stores the new ones.
    std::map<std::string, int> shownPoints_;
};

} // namespace zorm
