#pragma once
// "event", the tower's scene: fifteen stages up a cliff path, the explorer standing on the last stage won, the
// stage number and the play button. After a win (or a skip) the explorer walks up one stage and the reward chain
// runs: the stage's reward once, the dice points, the first-victory track, the finished-tower tip, and then the next
// stage's pre-level dialog. When the run died (no energy left after a loss) the explorer falls at its old stage and
// starts again at the foot. Once a week, with exactly one energy left, a video skips a stage.
//
// The state is the tower service's; the form reads it and moves it on only for the skip.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <functional>
#include <string>

namespace zq {
class Spine;
}

namespace zorm {

class UIFormEvent : public zq::CreateSimpleT<UIFormEvent, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    using Next = std::function<void()>;

    static constexpr const char* kForm = "event";
    static constexpr const char* kBackButton = "bt1";
    static constexpr const char* kPlayButton = "bt2";
    static constexpr const char* kStageLabel = "tb2";
    static constexpr const char* kStartPoint = "tb3";
    static constexpr const char* kStartArea = "bt7";
    static constexpr const char* kTitleHolder = "or27";
    static constexpr const char* kTip = "or28";
    static constexpr const char* kSkipOffer = "or20";
    static constexpr const char* kSkipButton = "bt4";
    static constexpr const char* kHelpForm = "event_help";
    static constexpr const char* kDoneTipForm = "event_tips";
    static constexpr const char* kIconFlyForm = "icon_fly";
    static constexpr const char* kSkipRefresh = "RewardAD_EventJumpLevel";
    static constexpr int kSkipAdId = 30;
    static constexpr const char* kSkeleton = "event_explorer";
    // The explorer's animations, in the order of its skeleton.
    static constexpr std::array<const char*, 13> kSpineNames = {
        "die",          "die2",        "left_move", "reach_goal", "right_move", "stand",     "stand2",
        "stand2_click", "stand_click", "start",     "start2",     "turn_left",  "turn_right"};
    // Every place the explorer takes is this much above its element.
    static constexpr float kLift = 45.0f;
    // The stages of the cliff's middle stretch, where the explorer faces the other way.
    static constexpr int kMiddleFirst = 7, kMiddleLast = 11;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The element the explorer stands on for a stage to play next: "tb" + (stage + 2); "tb3" is the start.
    static std::string standElement(int stage);
    // The walk animation towards a stage to play next, and whether it is a turn.
    static const char* getSpineName(int unlockStage);
    // The world position of the skip offer, where the icon-fly pop-up lands.
    eng::Vec2 getAdPosition();

    void lvButtonClick(int stage);
    void clickSpine();
    void registerShopAdTip();
    bool died() const { return died_; }
    bool busy() const { return busy_; }
    zq::Spine* explorer() const { return explorer_; }
    // The reward chain's steps, each going on at once when it has nothing to show.
    void popEventGift(Next next);
    void popTips(Next next);

private:
    void initUI();
    void initListview();
    void playMusic();
    void showGift(Next next);
    void afterEntry();
    void addIcon();
    eng::Vec2 placeOf(const std::string& element);
    void playerIconMoving();
    void rewardChain();
    void playerIconDie();
    void flyStars();
    void onSkipReward();
    void openStandby();
    void playThen(const std::string& animation, Next next);
    void playLooped(const std::string& animation);

    zq::Spine* explorer_ = nullptr;
    eng::Vec2 walkTarget_;
    bool died_ = false;
    bool busy_ = true;
};

} // namespace zorm
