/*
 * Trades coins or a watched video for energy and runs the login and share button. Both grants
 * first change and save GameData, then send a heart through flyEnergy to afterFlight, which
 * redraws the energy and closes the form at the cap. The rest is driven by named refresh groups
 * registered in init and refreshAccount. Touch and the shared busy state go off for a flight or a
 * login and must be given back at its end.
 */
#include "Classes/shop/energy/UIFormEnergyShop_B.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr auto kTitleHolder = "or35", kEnergy = "tb4", kCap = "tb5", kTimeText = "tb6", kFull = "tb8";
constexpr auto kBuyButton = "bt4", kBuyFrom = "or17", kVideoFrom = "or21", kFlyTo = "or15";
constexpr auto kAccountButton = "bt2", kShareWaiting = "bt6", kLoggedOut = "tb11", kLoggedIn = "tb22",
               kShareTime = "tb21";
constexpr auto kEnergyGroup = "UpdateEnergyUI", kEnergyTimerGroup = "RefreshEnergyTTF",
               kAccountGroup = "RefreshEnergyShopUI", kShareGroup = "shareTimer";
constexpr auto kLoginBefore = "LoginBeforeCallback", kLoginFail = "LoginFailCallback",
               kLoginSuccess = "LoginSuccessSpecialCallback", kLoginEvent = "LoginCustomEvent";
constexpr auto kShareTimerKey = "invatebttimer", kTouchKey = "delay";
constexpr auto kVideosLeftPrefix = "Left today: ";
constexpr int kStatVideoShown = 36, kStatVideoClicked = 37, kStatVideoWatched = 38;
constexpr int kSecondsPerMinute = 60;

void track(const char* event, const std::string& action) {
    bridge::host().trackEvent(event, action);
}

int64_t now() {
    return eng::clock::nowSeconds();
}

// The host's login; the account service's own logged-in account joins this test when it keeps one.
bool loggedIn() {
    return bridge::host().isLogin();
}

} // namespace

bool UIFormEnergyShop_B::init() {
    if (!UICustomBase::init())
        return false;
    setTouchEnable(false);
    scheduleOnce([this](float) { setTouchEnable(true); }, kTouchDelay, kTouchKey);
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kVideoResult, this, [this] { onVideoWatched(); });
    if (zq::UIBase* holder = element(kTitleHolder)) {
        TitleNode::TitleSetting setting;
        if (TitleNode* bar = TitleNode::create(setting))
            holder->addChild(bar);
    }
    setText(kCap, GameData::getInstance().getMaxPower());
    ui.registerUIRefreshFunctionWithName(kEnergyGroup, this, [this] { setEnergy(); });
    setEnergy();
    refreshAccount();
    onTap(kBuyButton, [this] { buyWithCoins(); });

    // The limits are read before the node gets its conditions, because videosLeft and cooldownLeft
    // count from these two fields. The wait comes in minutes and is kept in seconds: 10 becomes
    // 600.
    const auto limits = UserProperties::getInstance().getTimesCD(UserProperties::TimesCDType::TowerVideo);
    videosPerDay_ = limits.times;
    cooldown_ = limits.cd * kSecondsPerMinute;
    node_ =
        CheckNetADNode::create(this, kVideoAdId, {"or31", "bt3", "bt5", "tb25", "or33", "tb24", "tb14", "tb23"}, false);
    if (node_) {
        node_->registerADBtClickCallback(
            [this] {
                // Marked before the video is asked for, because onVideoWatched ignores a result
                // that finds the flag down.
                videoAsked_ = true;
                track("video", "action,life_click");
                UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoClicked);
                ADs::getInstance().showRewardADNoLoading(CheckNetADNode::kPlacement, kVideoAdId);
            },
            [] {
                track("video", "action,life_show");
                UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoShown);
            });
        addChild(node_);
        node_->registerExtraCondition([this] { return videosLeft(); }, [this] { return cooldownLeft(); },
                                      [] {
                                          GameData::getInstance().setADEnergyTime(0);
                                          GameData::getInstance().save(GameDataSaveType::Energy);
                                      },
                                      kVideosLeftPrefix);
    }
    ui.registerUIRefreshFunctionWithName(
        kEnergyTimerGroup, this, [this] { setText(kTimeText, EnergyTimerManager::getInstance().getTimeString()); });
    return true;
}

// The login listener sits in the dispatcher and is not tied to the form, so a form that goes
// during a login takes it down here.
UIFormEnergyShop_B::~UIFormEnergyShop_B() {
    stopLoginWait();
}

int UIFormEnergyShop_B::videosLeft() const {
    return videosPerDay_ - GameData::getInstance().getTimes(kVideoCounter);
}

// Seconds left of the wait between two videos; zero or less means none. With a 600 s wait, a video
// at 1000 leaves 1000 + 600 - 1200 = 400 at 1200.
int UIFormEnergyShop_B::cooldownLeft() const {
    return int(int64_t(GameData::getInstance().getADEnergyTime()) + cooldown_ - now());
}

// At the cap the full mark replaces the countdown: 3 of 5 shows the number and the time, 5 of 5
// the number and the mark. Unlimited energy hides number and mark and leaves the time text,
// whatever the stored energy is.
void UIFormEnergyShop_B::setEnergy() {
    auto& data = GameData::getInstance();
    const bool unlimited = data.isBoundlessPower();
    const int energy = data.getTowerPower();
    show(kEnergy, !unlimited);
    setText(kEnergy, energy);
    show(kFull, !unlimited && energy >= data.getMaxPower());
    show(kTimeText, unlimited || energy < data.getMaxPower());
    setText(kTimeText, EnergyTimerManager::getInstance().getTimeString());
}

void UIFormEnergyShop_B::buyWithCoins() {
    auto& data = GameData::getInstance();
    if (data.getHaving(ItemType_Gold) < kPrice) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return;
    }
    // setHaving takes a change and not a total here, hence the minus sign. Exactly 100 coins are
    // enough, as only a smaller sum was turned away above.
    data.setHaving(ItemType_Gold, -kPrice, false);
    track("coins_use", fmt::format("action,life_{}", kPrice));
    data.setTowerPower(data.getTowerPower() + kEnergyForCoins);
    // Read back after the grant: the stored time moves to now only when the cap is reached, and a
    // grant that stays below it leaves that time as it was.
    if (data.getTowerPower() >= data.getMaxPower())
        data.setLastTowerPowerTime(now());
    data.save(GameDataSaveType::Energy);
    flyEnergy(kBuyFrom);
}

void UIFormEnergyShop_B::onVideoWatched() {
    // Only the video this form asked for; the form's handler goes when it closes.
    if (!videoAsked_)
        return;
    // Lowered before anything is granted, so one request pays once even if the result is announced
    // again.
    videoAsked_ = false;
    track("video", "action,life_success");
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoWatched);
    auto& data = GameData::getInstance();
    // The next wait is measured from here. This and the counter below are set before kRewardGiven
    // is announced, so a handler that asks videosLeft or cooldownLeft gets the new values.
    data.setADEnergyTime(static_cast<unsigned>(now()));
    data.setTowerPower(data.getTowerPower() + kEnergyForVideo);
    if (data.getTowerPower() >= data.getMaxPower())
        data.setLastTowerPowerTime(now());
    data.setTimes(kVideoCounter, data.getTimes(kVideoCounter) + 1);
    data.save(GameDataSaveType::Energy);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(CheckNetADNode::kRewardGiven, false);
    flyEnergy(kVideoFrom);
}

// Only the show: the energy is already saved when this starts. Both ways out lead to afterFlight,
// at once when the heart's picture cannot be made, since that is where touch and the busy state
// come back.
void UIFormEnergyShop_B::flyEnergy(const char* from) {
    CommonTools::getInstance().setBusy(true);
    setTouchEnable(false);
    eng::Sprite* heart = eng::Sprite::create(kFlyIcon);
    if (!heart) {
        afterFlight();
        return;
    }
    auto watch = this->watch();
    CommonTools::getInstance().flyAni(heart, this, from, kFlyTo, "", [this, watch] {
        if (watch.alive())
            afterFlight();
    });
}

void UIFormEnergyShop_B::afterFlight() {
    setTouchEnable(true);
    CommonTools::getInstance().setBusy(false);
    zq::SoundManager::getInstance().playSound(kLifeSound, false, 1.0f, nullptr);
    // The shown number changes only now, as the heart lands, though the data changed before the
    // flight; the group runs this form's setEnergy.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kEnergyGroup, false);
    auto& data = GameData::getInstance();
    if (data.getTowerPower() >= data.getMaxPower()) {
        setTouchEnable(false);
        close();
    }
}

// Runs from init and again through kAccountGroup after a login. Logged out, the button logs in;
// logged in, it shares when sharing is allowed and otherwise gives way to the waiting mark.
void UIFormEnergyShop_B::refreshAccount() {
    auto& ui = zq::UIManager::getInstance();
    const bool in = loggedIn();
    const bool canShare = DataServerManager::getInstance().isCanShare();
    show(kLoggedOut, !in);
    show(kLoggedIn, in);
    show(kShareWaiting, in && !canShare);
    if (zq::UIBase* button = element(kAccountButton)) {
        const bool on = !in || canShare;
        button->setVisible(on);
        button->setEnableUserTouch(on);
    }
    ui.registerUIRefreshFunctionWithName(kAccountGroup, this, [this] { refreshAccount(); });
    ui.registerUIRefreshFunctionWithName(kShareGroup, this, [this] { refreshShareTimer(); });
    ui.registerUIRefreshFunctionWithName(kLoginBefore, this, [this] { startLoginWait(); });
    ui.registerUIRefreshFunctionWithName(kLoginFail, this, [this] {
        setTouchEnable(true);
        CommonTools::getInstance().setBusy(false);
        stopLoginWait();
    });
    ui.registerUIRefreshFunctionWithName(kLoginSuccess, this, [this] {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kAccountGroup, false);
        setTouchEnable(true);
        CommonTools::getInstance().setBusy(false);
        stopLoginWait();
    });
    onTap(kAccountButton, [this] {
        if (loggedIn()) {
            DataServerManager::getInstance().shareCallback();
            bridge::host().share();
            setTouchEnable(true);
        } else {
            // Announced before the host is asked, so that touch is off and the login listener in
            // place by the time an answer can come.
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kLoginBefore, false);
            bridge::host().login();
        }
    });
    if (in) {
        if (zq::UIBase* label = element(kShareTime)) {
            label->unschedule(kShareTimerKey);
            label->schedule(
                [](float) { zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kShareGroup, true); }, 1.0f,
                kShareTimerKey);
        }
        // Has the last word on the button and the waiting mark, because it goes by kShownShareWait
        // and not by isCanShare. A share 1000 s ago still leaves 13400 s, so the button hides even
        // if isCanShare says yes.
        refreshShareTimer();
    }
}

void UIFormEnergyShop_B::refreshShareTimer() {
    const int64_t wait = int64_t(DataServerManager::getInstance().getLastShareTime()) + kShownShareWait - now();
    setText(kShareTime, TimeSystem::formatTime(int(std::max<int64_t>(wait, 0)), true, true, false, false, true));
    show(kShareWaiting, wait > 0);
    if (zq::UIBase* button = element(kAccountButton)) {
        button->setVisible(wait <= 0);
        button->setEnableUserTouch(wait <= 0);
    }
}

void UIFormEnergyShop_B::startLoginWait() {
    setTouchEnable(false);
    CommonTools::getInstance().setBusy(true);
    // A repeated call switches touch off again but adds no second listener, which would ask for
    // the form twice.
    if (loginWaiting_)
        return;
    loginWaiting_ = true;
    eng::Director::getInstance().getEventDispatcher().addCustomEventListener(kLoginEvent, [](eng::EventCustom*) {
        // The form may have gone by the time the login ends: reopen it, and stop listening, on the next tick.
        eng::mainQueue::post([] {
            eng::Director::getInstance().getEventDispatcher().removeCustomEventListeners(kLoginEvent);
            zq::UIManager::getInstance().popUpFormByName(kForm, false);
        });
    });
}

// Removal goes by event name, so the flag keeps a form that never began a login from removing a
// listener it did not add.
void UIFormEnergyShop_B::stopLoginWait() {
    if (!loginWaiting_)
        return;
    loginWaiting_ = false;
    eng::Director::getInstance().getEventDispatcher().removeCustomEventListeners(kLoginEvent);
}

} // namespace zorm
