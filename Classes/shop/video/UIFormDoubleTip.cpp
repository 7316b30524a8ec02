/*
 * Offers a reward list again for a video and makes sure the caller's close hook has one owner at a
 * time. initWithReward stores the hooks, shows the list and sets up the video button; the result
 * broadcast then leads to onVideoWatched, which claims the list and closes. The open_ flag records
 * whether this form still owes the close hook: declining, leaving or handing it to the reward
 * pop-up each clears it. The asked_ flag ties a video result to a press made here.
 */
#include "Classes/shop/video/UIFormDoubleTip.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/signin/SignInManager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "engine/core/MainQueue.h"

#include <fmt/format.h>

namespace zorm {

bool UIFormDoubleTip::init() {
    if (!UICustomBase::init())
        return false;
    UserBehaviorAnalyze::getInstance().recordADShowBehavior();
    return true;
}

void UIFormDoubleTip::onExit() {
    // Closed without a doubled reward (declined, the close button, the back key): the caller's flow goes on.
    if (open_ && onClose_) {
        // Cleared first so that a repeated exit cannot queue the hook twice. The queued task holds
        // its own copy of the hook, as the form may be gone when it runs.
        open_ = false;
        eng::mainQueue::post([fn = onClose_] { fn(); });
    }
    UICustomBase::onExit();
}

void UIFormDoubleTip::initWithReward(const std::vector<RewardInfo>& rewards, Fn onShow, Fn onClick, Fn onSuccess,
                                     int from, Fn onClose) {
    rewards_ = rewards;
    onSuccess_ = std::move(onSuccess);
    onClose_ = std::move(onClose);
    from_ = from;
    if (onShow)
        onShow();
    GameInfoStats::getInstance().statsShowEvent(GameInfoStats::EventShowStatsType::DoubleAD);
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoResult, this, [this] { onVideoWatched(); });
    showRewards();
    // Created without set-up, because the click callback has to be registered and the node
    // attached before initState applies the first state.
    node_ = CheckNetADNode::create(this, kAdId, {kReady, kWatchButton, kUnavailable, kOffline, kLoading}, false);
    if (node_) {
        node_->registerADBtClickCallback(
            [this, click = std::move(onClick)] {
                // Set before the video is requested, so that even a result arriving at once is
                // recognised as this form's own.
                asked_ = true;
                if (click)
                    click();
                ADs::getInstance().showRewardADNoLoading(CheckNetADNode::kPlacement, kAdId);
            },
            {});
        if (zq::UIBase* holder = element(kVideoHolder))
            holder->addChild(node_);
        else
            addChild(node_);
        node_->initState();
    }
    onTap(kDeclineButton, [this] {
        if (!open_)
            return;
        // Cleared before the hook and close(), so onExit does not run the hook a second time and
        // another press does nothing.
        open_ = false;
        setTouchEnable(false);
        if (onClose_)
            onClose_();
        close();
    });
}

void UIFormDoubleTip::showRewards() {
    zq::UIBase* row = element(kRewardRow);
    if (!row)
        return;
    // Centres the row of cells: with a width of 600 and three rewards, first is 300 - 150 * 2 / 2
    // = 150, and the cells stand at 150, 300 and 450.
    const float first = row->getContentSize().width / 2 - kCellStep * float(rewards_.size() - 1) / 2;
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        zq::UIBase* cell = RewardCell::create(kCellLayout, kCellTemplate, rewards_[i]);
        if (!cell)
            return;
        cell->setVisible(true);
        cell->setPosition({first + kCellStep * float(i), row->getContentSize().height / 2});
        row->addChild(cell);
    }
}

void UIFormDoubleTip::onVideoWatched() {
    // Only the video this form asked for, once, and never after the form was left.
    if (!asked_ || !open_ || isClosing())
        return;
    // One press pays once; a repeated broadcast stops at the check above.
    asked_ = false;
    if (from_ == kFromSignIn)
        bridge::host().trackEvent("daily_sign",
                                  fmt::format("action,double_sign_{}", SignInManager::getInstance().progress()));
    seam::ui::refresh("WatchADInWin", false);
    if (onSuccess_)
        onSuccess_();
    // Keeps the decline button from being pressed while the reward is claimed and the form closes.
    setTouchEnable(false);
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::DoubleAD, 0);
    auto& data = GameData::getInstance();
    data.addDoubleCount();
    data.save(GameDataSaveType::DoubleReward);
    RewardClaim claim;
    claim.rewards = rewards_;
    // Holds its own copy of the list, so the analytics do not depend on the form's members.
    claim.track = [rewards = rewards_] {
        for (const RewardInfo& r : rewards)
            if (r.item == ItemType_Gold && r.num > 0)
                bridge::host().trackEvent("coins_get", fmt::format("action,video_{}", r.num));
    };
    Fn onClose = onClose_;
    claim.present = [this, onClose]() -> zq::UIBase* {
        zq::UIBase* popup =
            CommonTools::getInstance().showAward(rewards_, false, false, false, FromUIName_None, {}, false, false);
        if (popup) {
            // The pop-up now ends the caller's flow.
            open_ = false;
            if (auto* mail = dynamic_cast<UIFormMailTip*>(popup))
                mail->registerStatsCallback({}, {}, {}, onClose);
        }
        // When no pop-up came up, open_ is still true, so onExit runs the close hook and the
        // caller's flow goes on.
        return popup;
    };
    claimReward(std::move(claim));
    TitleNode::setAllMoneyNodeRefresh(true);
    close();
}

// Gives the pop-up a function that passes its hooks on in order: shown, pressed, rewarded,
// finished. A form of another type is left alone and none of the hooks is run.
void UIFormDoubleTip::installDoubleOffer() {
    UIFormMailTip::doubleFormInit() = [](zq::UIBase* form, const std::vector<RewardInfo>& rewards, Fn shown, Fn pressed,
                                         Fn rewarded, FromUIName from, Fn finished) {
        if (auto* tip = dynamic_cast<UIFormDoubleTip*>(form))
            tip->initWithReward(rewards, std::move(shown), std::move(pressed), std::move(rewarded), from,
                                std::move(finished));
    };
}

} // namespace zorm
