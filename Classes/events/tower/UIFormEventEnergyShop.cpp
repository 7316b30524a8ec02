#include "Classes/events/tower/UIFormEventEnergyShop.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {

constexpr auto kTouchTimer = "delay";
constexpr float kTouchDelay = 0.5f;
constexpr int kSecondsPerMinute = 60;
// Behaviour statistics of the energy video: shown, pressed, watched.
constexpr int kStatShown = 46, kStatPressed = 47, kStatWatched = 48;

EventManager& towerState() {
    return EventManager::getInstance();
}

void track(const char* params) {
    bridge::host().trackEvent("video", params);
}

} // namespace

bool UIFormEventEnergyShop::init() {
    if (!UICustomBase::init())
        return false;
    setTouchEnable(false);
    scheduleOnce([this](float) { setTouchEnable(true); }, kTouchDelay, kTouchTimer);
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kVideoRefresh, this, [this] { onVideoReward(); });
    nextTick(this, [this] {
        zq::UIBase* holder = element(kTitleHolder);
        TitleNode::TitleSetting setting;
        setting.showEnergy = false;
        setting.showEnergyBuy = false;
        if (TitleNode* bar = holder ? TitleNode::create(setting) : nullptr) {
            bar->setPosition({0, 0});
            holder->addChild(bar);
        }
    });
    ui.registerUIRefreshFunctionWithName(kEnergyRefresh, this, [this] { setEnergyEvent(); });
    setEnergyEvent();
    registerCoinBuyEnergy(kCoinButton, kPrice);
    const auto limit = UserProperties::getInstance().getTimesCD(UserProperties::TimesCDType::ActivityVideo);
    videoTimes_ = limit.times;
    cooldownSeconds_ = limit.cd * kSecondsPerMinute;
    setUpVideoButton();
    return true;
}

void UIFormEventEnergyShop::onExit() {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(TitleNode::kCoinGroup, true);
    UICustomBase::onExit();
}

void UIFormEventEnergyShop::setEnergyEvent() {
    setText(kEnergyLabel, towerState().eventEnergy);
    show(kFullMark, towerState().eventEnergy > kEnough);
}

void UIFormEventEnergyShop::registerCoinBuyEnergy(const std::string& button, int price) {
    onTap(button, [this, price] { buyWithCoins(price); });
}

void UIFormEventEnergyShop::buyWithCoins(int price) {
    auto& data = GameData::getInstance();
    if (data.getHaving(ItemType_Gold) < price) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return;
    }
    setTouchEnable(false);
    data.setHaving(ItemType_Gold, -price);
    towerState().eventEnergy += kBought;
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kEnergyRefresh, true);
    towerState().save();
    close();
}

int UIFormEventEnergyShop::videosLeft() const {
    return videoTimes_ - GameData::getInstance().getTimes(kDailyCounter);
}

int64_t UIFormEventEnergyShop::cooldownLeft() const {
    return towerState().adEnergyTimestamp + cooldownSeconds_ - eng::clock::nowSeconds();
}

// The shared video button shows the ready, offline, loading, none-left and cooling looks; at the end of a cool-down
// the timestamp is cleared so that the next opening starts ready.
void UIFormEventEnergyShop::setUpVideoButton() {
    videoButton_ = CheckNetADNode::create(this, kVideoAdId,
                                          {kVideoReady, kVideoButton, kVideoWaiting, kVideoOffline, kVideoLoading,
                                           kVideoNoMore, kVideoWaitLabel, kVideoLeftLabel},
                                          false);
    if (!videoButton_)
        return;
    videoButton_->registerADBtClickCallback(
        [this] {
            videoAsked_ = true;
            UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatPressed);
            track("action,eventlife_click");
            ADs::getInstance().showRewardADNoLoading(CheckNetADNode::kPlacement, kVideoAdId);
        },
        [] {
            UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatShown);
            track("action,eventlife_show");
        });
    addChild(videoButton_);
    auto* left = dynamic_cast<zq::UILabelBase*>(element(kVideoLeftLabel));
    const std::string prefix = left ? left->getString() : std::string();
    videoButton_->registerExtraCondition([this] { return videosLeft(); },
                                         [this] { return static_cast<int>(cooldownLeft()); },
                                         [] {
                                             towerState().adEnergyTimestamp = 0;
                                             towerState().save();
                                         },
                                         prefix);
}

void UIFormEventEnergyShop::onVideoReward() {
    // Only the video this form's button asked for pays, and only once per press.
    if (!videoAsked_ || isClosing())
        return;
    videoAsked_ = false;
    auto& t = towerState();
    t.adEnergyTimestamp = static_cast<int>(eng::clock::nowSeconds());
    t.eventEnergy += 1;
    t.save();
    auto& data = GameData::getInstance();
    data.setTimes(kDailyCounter, data.getTimes(kDailyCounter) + 1);
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatWatched);
    track("action,eventlife_success");
    auto& ui = zq::UIManager::getInstance();
    ui.callUIRefreshFunctionsWithName(kEnergyRefresh, true);
    ui.callUIRefreshFunctionsWithName(CheckNetADNode::kRewardGiven, true);
    if (t.eventEnergy > kEnough) {
        setTouchEnable(false);
        close();
    }
}

} // namespace zorm
