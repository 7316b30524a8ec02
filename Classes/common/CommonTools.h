#pragma once
// The game's shared UI helpers, one singleton.
//
// Reward flights carry item icons from one element of a form to another along an arc, with a sparkle trail and a
// landing sound; reward lists are merged, granted and shown in the shared reward pop-up. Animation helpers reach
// the player inside an element; pop-up fades hide chosen elements of main forms while a pop-up is open; digit
// clocks, ring layouts, star intros, progress-bar heads, the avatar node, the screen-touch sparkle and a shake fill
// out the rest. The back key is handled by the owned PopFormBackKeyManager; its back-disabled flag is also the
// shared busy flag that forms raise around work that must not be interrupted.
//
// Missing icons, particles and elements are skipped. A flight whose icon cannot be made still flies an invisible
// stand-in, so the callbacks that unlock a form always run, and in their usual order.

#include "Classes/common/PopFormBackKeyManager.h"
#include "Classes/common/RewardPopup.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class EventDispatcher;
class Node;
} // namespace eng

namespace zorm {

class CommonTools : public zq::SingletonT<CommonTools> {
    friend class zq::SingletonT<CommonTools>;

public:
    using Fn = std::function<void()>;

    static constexpr const char* kFadeInGroup = "UIFadeInForPopForm";
    static constexpr const char* kFadeOutGroup = "UIFadeOutForPopForm";
    static constexpr const char* kIconParticle = "item_effect";
    static constexpr const char* kCoinIconFile = "jinbi_xuanzhuan";
    static constexpr const char* kLandingSound = "sounds/ui_mark_fly.mp3";
    static constexpr const char* kBuyCoinSound = "sounds/ui_shop_buycoin.mp3";
    static constexpr const char* kDiamondParticle = "diamond_01";
    static constexpr const char* kCoinParticle = "dice_01";
    static constexpr const char* kTouchParticle = "xbs_dianji";
    static constexpr const char* kGetParticle = "get_key";
    static constexpr int kGetAction = 242;
    static constexpr int kFlightZ = 1000;
    static constexpr int kMaxFlyingIcons = 10;
    static constexpr float kIconFlight = 0.85f;
    static constexpr float kNodeFlight = 1.0f;
    static constexpr float kIconStagger = 0.1f;
    static constexpr float kArcBend = 100.0f;
    static constexpr int kTouchLayerZ = 5000000;

    // --- back key (see PopFormBackKeyManager)
    void initPopFormName() { backKey_->initPopFormName(); }
    bool funcForBack() { return backKey_->funcForBack(); }
    PopFormBackKeyManager& backKeyManager() { return *backKey_; }
    // The shared busy flag: while set the back key does nothing, and pause buttons stay shut.
    void setBusy(bool busy) { backKey_->setBackDisabled(busy); }
    bool isBusy() const { return backKey_->isBackDisabled(); }

    // --- reward flights
    void flyItem(ItemType item, int count, zq::UIBase* form, const std::string& from, const std::string& to, Fn done,
                 bool limited = false, eng::Vec2 offset = {});
    // A stream of up to ten icons (one when single). first runs when icon 0 leaves, last after the last icon's each,
    // firstArrived once, when icon 0 lands; each for every icon.
    void flyItem(const RewardInfo& reward, zq::UIBase* form, const std::string& from, const std::string& to, Fn first,
                 Fn last, Fn firstArrived, eng::Vec2 offset = {}, bool single = false, Fn each = {});
    void flyItem(const RewardInfo& reward, zq::UIBase* form, zq::UIBase* from, zq::UIBase* to, Fn first, Fn last,
                 Fn firstArrived, eng::Vec2 offset = {}, bool single = false, Fn each = {});
    void flyAni(eng::Node* carrier, zq::UIBase* form, const std::string& from, const std::string& to,
                const std::string& particle, Fn done);
    void getCoinEffect(bool diamond);
    // Sums entries of one kind and limited flag, keeping first appearances in order; with grant, gives them.
    std::vector<RewardInfo> saveReward(const std::vector<RewardInfo>& rewards, bool grant);
    zq::UIBase* showAward(const std::vector<RewardInfo>& rewards, bool twice, bool offerDouble, bool third,
                          FromUIName from, Fn onClose, bool playAnimation, bool grant);
    zq::UIBase* showAward(const RewardInfo& reward, bool twice, bool offerDouble, bool third, FromUIName from,
                          Fn onClose, bool playAnimation, bool grant) {
        return showAward(std::vector<RewardInfo>{reward}, twice, offerDouble, third, from, std::move(onClose),
                         playAnimation, grant);
    }
    // Where a flight starts and ends in the carrier's space, and the arc between (exposed for the tests).
    static eng::Vec2 positionIn(eng::Node* carrier, zq::UIBase* element);
    static eng::Vec2 arcControl(eng::Vec2 start, eng::Vec2 target);

    // --- animation helpers
    static zq::AniPlayer* getAnimation(zq::UIBase* element);
    zq::AniPlayer* changeAnimation(zq::UIBase* element, const zq::AnimationID& key);
    zq::AniPlayer* changeAniAction(zq::UIBase* element, int action, bool relative);
    void resetAniAction(zq::UIBase* element);
    zq::AniPlayer* resetAnimation(zq::UIBase* element, int animation, bool relative);

    // --- pop-up fades
    void registerUIFadeFunc(zq::UIBase* form, const std::vector<std::string>& names);
    void runUIFunction(bool fadeIn);
    void changeUIFadeState();
    void setFadeCondition(std::function<bool()> condition) { fadeCondition_ = std::move(condition); }
    bool isFadedOut() const { return fadedOut_; }

    // --- other helpers
    std::string clockTime(const std::vector<zq::UIBase*>& digits, const std::string& previous, int seconds,
                          bool withHours);
    void runCheckNetSchedule(eng::Node* node, std::function<bool()> check, float interval, unsigned char repeat);
    void showLoadingTips(zq::UIBase* form, const std::string& button, const std::string& tip, bool show);
    static std::vector<eng::Vec2> getPosWithCount(int count);
    static std::vector<eng::Vec2> getPosWithCount(int top, int bottom);
    void showStarsSubgruop(zq::UIBase* form, const std::string& child, const std::string& file, int stars);
    void addScreenTouchParticle(eng::Node* scene, eng::EventDispatcher& dispatcher);
    static float angleFromPoint(const eng::Vec2& from, const eng::Vec2& to);
    // The head that rides a progress bar's end (zq::UIProgressBar, or any node with getPercent and
    // setPercent(percent, immediate)); the bar's own advance is the caller's.
    template <class Bar>
    void registerBarHead(Bar* bar, const std::string& image, float percent);
    void delayTimeDo(eng::Node* node, float delay, Fn fn);
    eng::Node* getIcon(float scale);
    void playGetPar(zq::UIBase* element);
    void playGetPar(zq::UIBase* form, const std::string& child);
    void playGetAction(zq::UIBase* form, const std::string& child);

    // What the avatar node shows, from the account service above this folder. Empty: portrait 0, frame 0, no
    // social picture.
    struct Avatar {
        int icon = 0;
        int frame = 0;
        std::string picturePath; // the social picture when logged in, else empty
    };
    void setAvatarSource(std::function<Avatar()> source) { avatarSource_ = std::move(source); }
    Avatar avatar() const { return avatarSource_ ? avatarSource_() : Avatar{}; }

private:
    CommonTools();
    ~CommonTools();

    // The head sprite of a bar and its x for a percent, shared by every bar type.
    static eng::Node* barHead(eng::Node* bar, const std::string& image, float currentPercent);
    static float barHeadX(eng::Node* bar, eng::Node* head, float percent);

    bool fadedOut_ = false;
    std::function<bool()> fadeCondition_;
    std::unique_ptr<PopFormBackKeyManager> backKey_;
    std::function<Avatar()> avatarSource_;
};

// Shakes the node by a few pixels about the origin for `duration` seconds, every interval (0: every tick), then
// puts back its position and scale.
void shakeNode(eng::Node* node, float duration, float interval);

} // namespace zorm

#include "Classes/common/CommonToolsBarHead.inl"
