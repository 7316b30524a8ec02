/*
 * Claims one reached chest: the form opens the chest animation with the rewards hanging in its
 * slots, then offers a plain claim or, when a video is available, a doubled one beside it.
 * initUI() sets everything up once per form, and each claim path ends in receiveReward2(), which
 * grants at most once. The manager does the granting, the reward pop-up shows the result, and this
 * form closes. The next chest's presentation is chained to whichever form closes last, with the
 * map's pop-up queue held meanwhile.
 */
#include "Classes/features/roadgift/UIFormDailyGift.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/roadgift/RoadGiftManager.h"
#include "Classes/features/roadgift/RoadGiftPopups.h"
#include "Classes/features/roadgift/UIFormRoadGift.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <array>

namespace zorm {

namespace {
// Reward i goes into slot i of both lists. The chest shows only the first two rewards; further
// ones are still granted by the claim.
constexpr std::array<const char*, 2> kIconSlots = {"item1", "item2"};
constexpr std::array<const char*, 2> kCountSlots = {"item1_number", "item2_number"};
// Behaviour statistics of the reward pop-up's video offer: shown, pressed, granted.
constexpr int kOfferShown = 33, kOfferPressed = 34, kOfferGranted = 35;

void track(const char* event, const char* params) {
    bridge::host().trackEvent(event, params);
}

// Holds the map's pop-up queue and presents the next chest once `closing` has closed, unless the scene is going;
// the queue goes on when that form closes in turn.
void chainNext(zq::UIBase* closing, int next) {
    auto* menu = zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
    if (!menu || next >= RoadGiftManager::kGifts)
        return;
    // Set right away, not when `closing` closes, so the queue is already held in the time between
    // the two forms.
    menu->waitingForm = true;
    eng::Weak<UIFormMainMenu_B> weak(menu);
    whenClosed(closing, [weak, next] {
        UIFormMainMenu_B* map = weak.get();
        if (!map || !isMapShown())
            return;
        road_gift_popup::openPresent(next);
        // The form has just been opened by name, so it can be looked up here to release the queue
        // when it closes.
        whenClosed(zq::UIManager::getInstance().getPopUpForm(road_gift_popup::kPresentForm), [weak] {
            if (UIFormMainMenu_B* m = weak.get())
                m->waitingForm = false;
        });
    });
}
} // namespace

bool UIFormDailyGift::init() {
    return UICustomBase::init();
}

// Runs once: an unknown kind, or a second call after a chest has been set, is ignored. The rewards
// are stored before the chest opens because attachRewards() reads them.
void UIFormDailyGift::initUI(int kind) {
    if (kind < 0 || kind >= RoadGiftManager::kGifts || kind_ >= 0)
        return;
    kind_ = kind;
    rewards_ = RoadGiftManager::rewardsOf(kind);
    track("chasing_gift", kind == 0 ? "action,gift_1" : kind == 1 ? "action,gift_2" : "action,gift_3");
    receiveReward(kind);
    // The doubled claim lives in this callback, registered under the video's refresh name; tapping
    // the video button only starts the video.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoRefresh, this, [this] {
        track("chasing_video", "action,success");
        track("video", "action,chasing_success");
        receiveReward2(kind_, rewards_, true);
    });
    // The video needs both the gift setting and an ad ready at this moment. The plain claim has
    // two buttons, one for standing alone and one for standing beside the video, and exactly one
    // of them is shown.
    const bool video = UserProperties::getInstance().giftChasing.show && bridge::host().hasRewardAd(kVideoPlacement);
    show(kPlain, !video);
    show(kPlainBesideVideo, video);
    show(kVideo, video);
    hide(kVideoWait);
    if (video) {
        track("chasing_video", "action,show");
        track("video", "action,chasing_show");
    }
    onTap(kPlain, [this] {
        if (zq::UIBase* button = element(kPlain)) {
            button->setVisible(false);
            button->setEnableUserTouch(false);
        }
        receiveReward2(kind_, rewards_, false);
    });
    onTap(kPlainBesideVideo, [this] {
        if (zq::UIBase* button = element(kPlainBesideVideo))
            button->setEnableUserTouch(false);
        receiveReward2(kind_, rewards_, false);
    });
    onTap(kVideo, [this] {
        track("chasing_video", "action,click");
        track("video", "action,chasing_click");
        // The button gives way to the waiting mark, so the video cannot be requested twice from
        // here.
        if (zq::UIBase* button = element(kVideo)) {
            button->setEnableUserTouch(false);
            button->setVisible(false);
        }
        show(kVideoWait);
        ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kVideoSource);
    });
    // Closing without a claim still presents the next chest.
    if (kind < RoadGiftManager::Third)
        onTap(kClose, [this] { chainNext(this, kind_ + 1); });
}

// Only plays the opening and grants nothing. If the holder or the skeleton is missing it returns
// early, and initUI() still sets up the buttons, so the chest can be claimed without its
// animation.
void UIFormDailyGift::receiveReward(int kind) {
    if (received_)
        return;
    received_ = true;
    zq::UIBase* holder = element(kChestHolder);
    chest_ = zq::Spine::create(kSkeleton, "");
    if (!holder || !chest_)
        return;
    // Hides what the layout put in the holder. This comes before the light and the chest are
    // added, or they would be hidden as well.
    for (eng::Node* child : holder->getChildren())
        child->setVisible(false);
    if (auto* light = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kLight))
        holder->addChild(light);
    holder->addChild(chest_);
    // Kinds count from 0 and animation names from 1: kind 0 plays chest1_open once, and
    // standOpen() then loops chest1_stand2.
    chest_->setAnimation(0, fmt::format("chest{}_open", kind + 1), false);
    attachRewards(kind);
    // The listener must not replace itself while it runs: the open stand follows on the next tick.
    eng::Weak<UIFormDailyGift> self(this);
    chest_->setCompleteListener([self, kind](const auto&) {
        zq::Tools::pushFunctionToPlimoThread([self, kind] {
            if (UIFormDailyGift* form = self.get())
                form->standOpen(kind);
        });
    });
}

// Runs once, after the opening. The listener is dropped first because a looping animation reports
// completion on every round.
void UIFormDailyGift::standOpen(int kind) {
    if (!chest_ || standing_)
        return;
    standing_ = true;
    chest_->setCompleteListener(nullptr);
    chest_->clearTrack(0);
    chest_->setAnimation(0, fmt::format("chest{}_stand2", kind + 1), true);
    attachRewards(kind);
}

// Called for the opening and again for the open stand. Clearing the slots first keeps the second
// call from stacking a second set of icons and counts.
void UIFormDailyGift::attachRewards(int kind) {
    if (!chest_)
        return;
    for (std::size_t i = 0; i < kIconSlots.size(); ++i) {
        chest_->removeSlotAllChildren(kIconSlots[i]);
        chest_->removeSlotAllChildren(kCountSlots[i]);
        if (eng::Node* icon = getRewardItem(kind, static_cast<int>(i), rewards_, false))
            chest_->addSlotChild(kIconSlots[i], icon);
        if (eng::Node* count = getRewardItem(kind, static_cast<int>(i), rewards_, true))
            chest_->addSlotChild(kCountSlots[i], count);
    }
}

// Each reward takes two nodes from the same template, since icon and count hang in separate slots:
// one node shows only the icon, the other only the count. An index past the list gives null, which
// leaves the slot empty.
eng::Node* UIFormDailyGift::getRewardItem(int, int index, const std::vector<RewardInfo>& rewards, bool countOnly) {
    if (index < 0 || index >= static_cast<int>(rewards.size()))
        return nullptr;
    zq::UIBase* node = zq::UIManager::getInstance().createUIControlByName(kForm, kRewardTemplate);
    if (!node)
        return nullptr;
    node->setVisible(true);
    node->setPosition(eng::Vec2(0, 0));
    const RewardInfo& reward = rewards[static_cast<std::size_t>(index)];
    zq::UIBase* icon = node->findChildByName(kForm, kRewardIcon);
    zq::UIBase* count = node->findChildByName(kForm, kRewardCount);
    if (icon)
        icon->setVisible(!countOnly);
    if (count)
        count->setVisible(countOnly);
    if (!countOnly && icon) {
        if (auto* player = zq::AniPlayer::create(RewardCell::iconOf(reward))) {
            player->setScale(kIconScale);
            player->setName("itemAni");
            icon->addChild(player);
        }
    } else if (auto* label = dynamic_cast<zq::UILabelBase*>(count)) {
        label->setString(RewardCell::amountText(reward));
    }
    return node;
}

// The actual claim, shared by the plain buttons and the video result. The reward list passed in is
// not used: the manager reads the chest's rewards itself from `kind`.
void UIFormDailyGift::receiveReward2(int kind, const std::vector<RewardInfo>&, bool doubled) {
    // Once per form: a video result that arrives after a plain claim grants nothing more.
    if (granted_ || kind < 0)
        return;
    granted_ = true;
    setTouchEnable(false);
    TitleNode::setAllMoneyNodeRefresh(false);
    // Handed to the claim, which opens the pop-up through it. It only opens the form and installs
    // the statistics hooks; the rewards are filled in further down, once the claim has returned.
    auto present = [] {
        auto* popup = zq::UIManager::getInstance().popUpFormByNameTo<UIFormMailTip>(UIFormMailTip::kForm, false);
        if (popup) {
            auto stats = [](int n) { return [n] { UserBehaviorAnalyze::getInstance().userBehaviorStats(n); }; };
            popup->registerStatsCallback(stats(kOfferShown), stats(kOfferPressed), stats(kOfferGranted), {});
        }
        return static_cast<zq::UIBase*>(popup);
    };
    const auto result = RoadGiftManager::getInstance().claimGift(kind, {}, doubled, present);
    if (auto* popup = dynamic_cast<UIFormMailTip*>(result.popup)) {
        // Builds the same list the claim granted, doubled in the same way, so the pop-up shows
        // matching amounts: a reward of 3 appears as 6 after the video.
        std::vector<RewardInfo> shown = RoadGiftManager::rewardsOf(kind);
        if (doubled)
            for (auto& reward : shown)
                reward.num *= 2;
        popup->initWithRewardData(shown, false, false, false, FromUIName_None);
        // Chained to the pop-up and not to this form, which closes just below; otherwise the next
        // chest would appear over the rewards still flying.
        chainNext(popup, kind + 1);
        GameData::getInstance().setLastDoubleTime(static_cast<int>(eng::clock::nowSeconds()));
    }
    // Closes even when the claim gave no pop-up, for instance because the chest was no longer
    // waiting.
    close();
}

} // namespace zorm
