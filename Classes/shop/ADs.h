#pragma once
// The game's front to the host's ads: rewarded videos, interstitials (after a level, on opening, on leaving and on
// return from the background), the bottom banner, and the display flag that a remove-ads purchase switches off for
// good. Interstitials are rationed: never within kMinGap seconds of the last ad, video, purchase or login, and only
// as often as the remote rules and the day's counters allow.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <string>

class ADs : public zq::SingletonT<ADs> {
    friend class zq::SingletonT<ADs>;

public:
    enum class FullType : int { PassLevel = 0, Open = 1, Exit = 2, HomeCustom = 3 };

    static constexpr double kMinGap = 10;
    static constexpr double kDefaultMinBackground = 40;
    // Leaving within this many seconds of an ad or a purchase means that it opened over the game.
    static constexpr double kLeftForAd = 1.5;
    static constexpr const char* kPassLevel = "passlevel";
    static constexpr const char* kTimerKey = "showAds";

    // Installs the display flag into player data's slots and the handlers of the ad slots.
    void init();
    void registerAdOperateCallback();

    void showAds(const std::string& name, float delay, FullType kind);
    void showADsForPass(bool win, bool flag);
    void showOpenInter();
    void showExitInter();
    void showRewardAD(const std::string& name, int id);
    void showRewardADNoLoading(const std::string& name, int id);
    // Pops the loading form and, on the next tick, shows the video when one is ready, else "tips_2".
    void showRewardADWithLoading(const std::string& name, int id);
    void showRewardADWithFullAd(const std::string& name, int id, bool countPassLevel);
    void showNativeBannerAD(const std::string& tag, int x, int y, int width, int height, const std::string& config);
    void closeNativeBanner(const std::string& tag);
    bool isRewardVideoPending() const { return videoPending_; }
    void showBanner(int position);
    void setAdsDisplay(bool on);
    bool isAdsDisplay() const { return display_; }
    // The first-install skip of level interstitials, as stored; the level catalogue's new day clears it.
    static constexpr const char* kFirstShowFullKey = "firstShowFullAd";
    void setIsFirstShowFull(bool on);
    static bool checkIsPassLevelAds(const std::string& name) { return name == kPassLevel; }
    static double getCurrentTime();

    void PlayerPay(int payId);
    void PlayerLogin();
    void PlayerLoginOut();
    void PlayerRate();
    void enterBackground();
    void enterForeground();
    void onAdShown(int code);
    void onAdClosed(int code);

    // Memory only, for tests.
    void reset();

private:
    ADs() = default;
    void showNow(const std::string& name, FullType kind);

    double lastAdTime_ = 0;
    double minBackground_ = kDefaultMinBackground;
    bool skipNextReturn_ = false;
    bool wentToBackground_ = false;
    bool display_ = false;
    bool nativeBanner_ = false;
    bool videoPending_ = false;
    bool firstShowFull_ = false;
    FullType lastKind_ = FullType::PassLevel;
};

// Whether the free-video button may show (GameData's getFreeAdDisplayEnable).
bool getFreeAdDisplayEnable(bool needVideo);
