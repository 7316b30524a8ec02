/*
 * Sells tower energy for coins or for a watched video and keeps the form's labels in step with the
 * tower's state. Both ways raise eventEnergy on the shared EventManager, save it and call the
 * kEnergyRefresh group, which leads back to setEnergyEvent here. The coin way runs straight from
 * the tap to close. The video way is split: the button only asks for the ad, and the reward comes
 * later through the kVideoRefresh callback that init registers. A one-second timer runs
 * refreshVideo, which swaps button and waiting plate and clears a cooldown that has run out.
 */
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
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {

constexpr auto kTouchTimer = "delay";
constexpr float kTouchDelay = 0.5f;
constexpr auto kVideoTimer = "videoWait";
constexpr auto kVideoPlacement = "freevideo";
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
    // Both limits must be filled before the first videosLeft or cooldownLeft call below; left at
    // 0, videoTimes_ would read as no videos today. The cooldown comes in minutes, so a cd of 30
    // is kept as 1800 seconds.
    const auto limit = UserProperties::getInstance().getTimesCD(UserProperties::TimesCDType::ActivityVideo);
    videoTimes_ = limit.times;
    cooldownSeconds_ = limit.cd * kSecondsPerMinute;
    onTap(kVideoButton, [] {
        UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatPressed);
        track("action,eventlife_click");
        ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kVideoAdId);
    });
    // Counted once per opening, and only if a video can be watched at that moment; a cooldown that
    // ends while the form is open adds no further "shown".
    if (videosLeft() > 0 && cooldownLeft() <= 0) {
        UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatShown);
        track("action,eventlife_show");
    }
    refreshVideo();
    schedule([this](float) { refreshVideo(); }, 1.0f, kVideoTimer);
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

// Too little gold returns before anything has changed; at a price of 100, exactly 100 coins are
// enough.
void UIFormEventEnergyShop::buyWithCoins(int price) {
    auto& data = GameData::getInstance();
    if (data.getHaving(ItemType_Gold) < price) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return;
    }
    // Touches go off before the coins are taken, so a second tap cannot buy again while the form
    // closes.
    setTouchEnable(false);
    data.setHaving(ItemType_Gold, -price);
    towerState().eventEnergy += kBought;
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kEnergyRefresh, true);
    towerState().save();
    close();
}

// May fall below zero: 3 allowed and 4 counted gives -1. Callers therefore test for more than 0,
// and the label clamps at 0.
int UIFormEventEnergyShop::videosLeft() const {
    return videoTimes_ - GameData::getInstance().getTimes(kDailyCounter);
}

// A timestamp of 0 means that no cooldown runs. Otherwise a stamp of 1000 with a cooldown of 1800
// leaves 1200 seconds at time 1600, and zero or less once it is over.
int64_t UIFormEventEnergyShop::cooldownLeft() const {
    if (towerState().adEnergyTimestamp == 0)
        return 0;
    return towerState().adEnergyTimestamp + cooldownSeconds_ - eng::clock::nowSeconds();
}

// The video button while a video may be watched; otherwise the waiting plate with the time until the next.
void UIFormEventEnergyShop::refreshVideo() {
    // Resetting the stamp to 0 makes this branch run once per cooldown, so the state is not saved
    // again on every tick.
    if (towerState().adEnergyTimestamp != 0 && cooldownLeft() <= 0) {
        towerState().adEnergyTimestamp = 0;
        towerState().save();
    }
    const bool ready = videosLeft() > 0 && cooldownLeft() <= 0;
    show(kVideoButton, ready);
    show(kVideoWaiting, !ready);
    setText(kVideoLeftLabel, fmt::format("{} left today", std::max(0, videosLeft())));
    if (!ready)
        setText(kVideoWaitLabel, videosLeft() > 0 ? zq::formatCountdown(cooldownLeft()) : std::string("Tomorrow"));
}

void UIFormEventEnergyShop::onVideoReward() {
    auto& t = towerState();
    // The stamp starts the cooldown and the daily counter uses up one video; both must be set
    // before refreshVideo below, or the button would stay up.
    t.adEnergyTimestamp = static_cast<int>(eng::clock::nowSeconds());
    t.eventEnergy += 1;
    t.save();
    auto& data = GameData::getInstance();
    data.setTimes(kDailyCounter, data.getTimes(kDailyCounter) + 1);
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatWatched);
    track("action,eventlife_success");
    auto& ui = zq::UIManager::getInstance();
    ui.callUIRefreshFunctionsWithName(kEnergyRefresh, true);
    ui.callUIRefreshFunctionsWithName("ExtraADSuccessRefreshCallback", true);
    refreshVideo();
    // Going from 2 energy to 3 closes the form; going from 0 to 1 keeps it open, now with the
    // waiting plate.
    if (t.eventEnergy > kEnough) {
        setTouchEnable(false);
        close();
    }
}

} // namespace zorm
