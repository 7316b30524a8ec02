/*
 * Decides whether an ad may run now, asks the host for it, and books what the host reports back.
 * An interstitial goes from a trigger, such as a passed level, through showAds, which sets a
 * timer, to showNow, which checks the gap since the last ad. The host answers through the
 * callbacks that init installs, so init has to run before the first request. lastKind_ carries the
 * kind of the request to onAdShown, and lastAdTime_ is moved by videos, purchases and logins too,
 * so they hold back the next interstitial as an ad does.
 */
#include "Classes/shop/ADs.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/ZormSDK.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/shop/PaymentLogic.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

namespace {

constexpr auto kFirstDayShowFullKey = "firstDayShowFull";
constexpr auto kOpenCounter = "showOpenInter";
constexpr auto kExitCounter = "showExitInter";
// With the first-install skip, this many due interstitials are dropped before one shows.
constexpr int kSkippedFirstInterstitials = 2;
constexpr int kInterstitialCode = 1;
constexpr int kDailyChallenge = 2;
constexpr int kFreeVideoFromLevel = 6;
constexpr int kSecondsPerMinute = 60;

seam::InterRule rule(seam::InterKind kind) {
    auto& fn = seam::userProperties().interRule;
    return fn ? fn(kind) : seam::InterRule{};
}
int unlockLevel() {
    auto& fn = seam::levelManager().getUnlockLevelId;
    return fn ? fn() : 1;
}
void aiTrack(const std::string& event, const std::string& key) {
    if (auto& fn = seam::dcUtil().aiTrackEvent)
        fn(event, {key}, {""});
}

} // namespace

double ADs::getCurrentTime() {
    return eng::clock::now();
}

void ADs::reset() {
    lastAdTime_ = 0;
    minBackground_ = kDefaultMinBackground;
    skipNextReturn_ = wentToBackground_ = display_ = nativeBanner_ = videoPending_ = firstShowFull_ = false;
    lastKind_ = FullType::PassLevel;
    eng::Director::getInstance().getScheduler().unschedule(kTimerKey, this);
    // The flag goes back to player data's keeping until `init` installs it again.
    seam::ads() = {};
}

void ADs::init() {
    firstShowFull_ = eng::KeyValueStore::getInstance().getBoolForKey(kFirstShowFullKey, false);
    display_ = seam::adDisplayOn();
    seam::ads().isDisplayOn = [this] { return display_; };
    seam::ads().setDisplayOn = [this](bool on) { display_ = on; };
    registerAdOperateCallback();
}

void ADs::registerAdOperateCallback() {
    ZormSDK::adshowdCallback_ = [this](int code, const char*) { onAdShown(code); };
    ZormSDK::adclosedCallback_ = [this](int code, const char*) { onAdClosed(code); };
    ZormSDK::adclickedCallback_ = [](int, const char*) {};
}

// Tests the display flag now and leaves the time gap to showNow, after the delay. A video or
// purchase started during the wait can therefore still stop the interstitial.
void ADs::showAds(const std::string& name, float delay, FullType kind) {
    if (!display_)
        return;
    auto& scheduler = eng::Director::getInstance().getScheduler();
    scheduler.scheduleOnce([this, name, kind](float) { showNow(name, kind); }, this, delay, false, kTimerKey);
}

// A request inside the gap is dropped, not postponed. With the last ad at second 100, a request at
// 109 is lost and one at 110 goes through. lastKind_ is set before the host is called, because
// onAdShown reads it.
void ADs::showNow(const std::string& name, FullType kind) {
    const double now = getCurrentTime();
    if (now - lastAdTime_ < kMinGap)
        return;
    lastAdTime_ = now;
    lastKind_ = kind;
    bridge::host().showFullAd(name);
    aiTrack("ml_ad_inter_times", "show");
}

void ADs::showADsForPass(bool win, bool flag) {
    auto& battle = seam::levelManager().getNowBattleType;
    if (!display_ || (battle && battle() == kDailyChallenge))
        return;
    auto r = rule(win ? seam::InterKind::Victory : seam::InterKind::Fail);
    // A win without the flag needs one level more than the rule says: with a rule level of 10,
    // such a win needs unlock level 11, while a loss or a flagged win needs 10.
    const int needLevel = r.level + (win && !flag ? 1 : 0);
    if (!r.show || unlockLevel() < needLevel)
        return;
    // The count is kept in storage, so the skip goes on over restarts: two requests that passed
    // the rules raise it to 2, and the third goes through and sets it back to 0.
    if (firstShowFull_) {
        auto& kv = eng::KeyValueStore::getInstance();
        int skipped = kv.getIntegerForKey(kFirstDayShowFullKey, 0);
        if (skipped < kSkippedFirstInterstitials) {
            kv.setIntegerForKey(kFirstDayShowFullKey, skipped + 1);
            return;
        }
        kv.setIntegerForKey(kFirstDayShowFullKey, 0);
    }
    auto& data = GameData::getInstance();
    data.setPassLevelVideoTimes(data.getPassLevelVideoTimes() + 1);
    showAds(kPassLevel, 0, FullType::PassLevel);
}

// The counter is read here but raised in onAdShown, so a request that the gap drops uses up none
// of the day's share. r.times is the cap and r.time the delay.
void ADs::showOpenInter() {
    auto r = rule(seam::InterKind::Open);
    if (r.show && GameData::getInstance().getTimes(kOpenCounter) < r.times)
        showAds(kPassLevel, static_cast<float>(r.time), FullType::Open);
}

void ADs::showExitInter() {
    auto r = rule(seam::InterKind::Exit);
    int used = GameData::getInstance().getTimes(kExitCounter);
    eng::log::info("========AD_FULL =time : {}=userTime : {}==", r.times, used);
    if (r.show && used < r.times)
        showAds(kPassLevel, 0, FullType::Exit);
}

// The display flag is not tested here, so a player without ads can still watch a video for its
// reward.
void ADs::showRewardAD(const std::string& name, int id) {
    lastAdTime_ = getCurrentTime();
    bridge::host().showRewardAd(name, id);
    aiTrack("ml_ad_video_times", "show");
}

void ADs::showRewardADNoLoading(const std::string& name, int id) {
    eng::mainQueue::post([this, name, id] { showRewardAD(name, id); });
}

void ADs::showRewardADWithLoading(const std::string& name, int id) {
    videoPending_ = true;
    seam::ui::openPopup("loading");
    // The loading form's own wait is not built yet: its end is the next tick.
    eng::mainQueue::post([this, name, id] {
        videoPending_ = false;
        if (bridge::host().hasRewardAd(name))
            showRewardAD(name, id);
        else
            seam::ui::openPopup("tips_2");
    });
}

void ADs::showRewardADWithFullAd(const std::string& name, int id, bool countPassLevel) {
    if (!display_)
        return;
    eng::mainQueue::post([this, name, id, countPassLevel] {
        if (!bridge::host().hasRewardAd(name))
            return;
        if (countPassLevel) {
            auto& data = GameData::getInstance();
            data.setPassLevelVideoTimes(data.getPassLevelVideoTimes() + 1);
        }
        showRewardAD(name, id);
    });
}

void ADs::showNativeBannerAD(const std::string& tag, int x, int y, int width, int height, const std::string& config) {
    nativeBanner_ = true;
    lastAdTime_ = getCurrentTime();
    bridge::host().showNativeBanner(tag, x, y, width, height, config);
}

void ADs::closeNativeBanner(const std::string& tag) {
    bridge::host().closeNativeBanner(tag);
}

void ADs::showBanner(int position) {
    if (display_)
        bridge::host().showBanner(position);
}

// Changes the flag in memory; storing it is left to the caller, as PaymentLogic::grantProduct does
// with its save.
void ADs::setAdsDisplay(bool on) {
    display_ = on;
    if (!on)
        eng::mainQueue::post([] { bridge::host().closeBanner(); });
}

void ADs::setIsFirstShowFull(bool on) {
    firstShowFull_ = on;
    eng::KeyValueStore::getInstance().setBoolForKey(kFirstShowFullKey, on);
}

void ADs::PlayerPay(int payId) {
    // The time is set before the host opens its own screen, so that enterBackground sees a recent
    // event and does not take the switch for the player leaving.
    lastAdTime_ = getCurrentTime();
    PaymentLogic::getInstance().pay(payId);
}
void ADs::PlayerLogin() {
    lastAdTime_ = getCurrentTime();
    bridge::host().login();
}
void ADs::PlayerLoginOut() {
    lastAdTime_ = getCurrentTime();
    bridge::host().logout();
}
void ADs::PlayerRate() {
    lastAdTime_ = getCurrentTime();
    bridge::host().rate();
}

// Sorts out why the game lost the screen. One second after a purchase (under kLeftForAd, 1.5) the
// next return is marked to be skipped; otherwise lastAdTime_ takes the moment of leaving, and
// enterForeground measures the absence from it.
void ADs::enterBackground() {
    const double now = getCurrentTime();
    if (now - lastAdTime_ < kLeftForAd)
        skipNextReturn_ = true;
    else
        lastAdTime_ = now;
    wentToBackground_ = true;
}

void ADs::enterForeground() {
    if (display_) {
        auto r = rule(seam::InterKind::HomeCustom);
        // In this rule times is a number of seconds, not a daily cap. With 40, leaving at second
        // 105 and returning at 150 gives 45, enough for an interstitial.
        minBackground_ = r.times;
        if (r.show && getCurrentTime() - lastAdTime_ > minBackground_ && !skipNextReturn_ && wentToBackground_ &&
            !nativeBanner_ && !videoPending_) {
            // The loading form's wait is not here yet: the return interstitial is asked for at once.
            showAds(kPassLevel, 0, FullType::HomeCustom);
        } else {
            skipNextReturn_ = false;
        }
    }
    wentToBackground_ = false;
}

// Sets the skip while the ad covers the game; onAdClosed lifts it. The day's counters rise here
// and not at the request, so they count ads reported as shown.
void ADs::onAdShown(int code) {
    skipNextReturn_ = true;
    if (code == kInterstitialCode) {
        if (auto& fn = seam::userProperties().addInterTimesOneday)
            fn(true);
        auto& data = GameData::getInstance();
        switch (lastKind_) {
        case FullType::HomeCustom: bridge::host().trackEvent("homecustom", "default,default"); break;
        case FullType::Exit:
            bridge::host().trackEvent("exit_inter", "default,default");
            data.setTimes(kExitCounter, data.getTimes(kExitCounter) + 1);
            break;
        case FullType::Open:
            bridge::host().trackEvent("open_inter", "default,default");
            data.setTimes(kOpenCounter, data.getTimes(kOpenCounter) + 1);
            break;
        case FullType::PassLevel: break;
        }
    }
    lastKind_ = FullType::PassLevel;
}

void ADs::onAdClosed(int) {
    skipNextReturn_ = false;
}

// With no limits installed the daily cap is 0 and the button stays hidden. With 5 a day and 30
// minutes, a player with 4 views may watch again 1800 seconds after the last click. The host is
// asked last, once the other tests have passed.
bool getFreeAdDisplayEnable(bool needVideo) {
    if (unlockLevel() < kFreeVideoFromLevel)
        return false;
    auto& limitsFn = seam::userProperties().freeVideoLimits;
    auto [perDay, cdMinutes] = limitsFn ? limitsFn() : std::pair<int, int>{0, 0};
    auto& data = GameData::getInstance();
    bool ok = data.getFreeAdWatchTimes() < perDay &&
              eng::clock::nowSeconds() - data.getLastClickFreeBtnTime() >= int64_t{cdMinutes} * kSecondsPerMinute;
    if (ok && needVideo)
        ok = bridge::host().hasRewardAd("freevideo");
    return ok;
}
