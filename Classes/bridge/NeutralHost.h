/*
 * Answers every call of HostBridge at once, with no state and no side effect. Action methods
 * return without posting a result, so a caller waiting on a ZormSDK slot after pay, showRewardAd
 * or login hears nothing. Questions get fixed values: false, 0, an empty text or kEmptyObject. A
 * derived host overrides what it can answer and inherits the rest.
 */
#pragma once
// A host that does nothing and gives every neutral answer: the host before start-up installs one, and a base for
// hosts that answer only a few questions.

#include "Classes/bridge/HostBridge.h"

namespace bridge {

// Covers every pure virtual of HostBridge; one added there needs a body here too, or host() can no
// longer create its fallback object.
class NeutralHost : public HostBridge {
public:
    void pay(int) override {}
    std::string getPaymentData(int) override { return {}; }
    std::string getPaymentDatas() override { return {}; }
    void queryPurchases() override {}

    void showRewardAd(const std::string&, int) override {}
    bool hasRewardAd(const std::string&) override { return false; }
    void showFullAd(const std::string&) override {}
    void showBanner(int) override {}
    void closeBanner() override {}
    bool showNativeBanner(const std::string&, int, int, int, int, const std::string&) override { return false; }
    void closeNativeBanner(const std::string&) override {}
    bool hasTrumbelBannerAd() override { return false; }
    void showTrumbelBannerAd(int, int, int, int, const std::string&) override {}
    void closeTrumbelBannerAd() override {}

    void trackEvent(const std::string&, const std::string&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    void logFinishTutorial(const std::string&) override {}
    void logFinishLevel(const std::string&) override {}

    std::string getRemoteConfigString(const std::string&) override { return {}; }
    bool getRemoteConfigBoolean(const std::string&) override { return false; }
    int getRemoteConfigInt(const std::string&) override { return 0; }
    double getRemoteConfigDouble(const std::string&) override { return 0; }
    // Declaring this overload hides the base's ConfigKey one, and the using line below brings it
    // back: getConfig(ConfigKey::Language) on a NeutralHost arrives here as 6. A derived class
    // that overrides getConfig(int) hides it again and needs its own using.
    std::string getConfig(int) override { return kEmptyObject; }
    using HostBridge::getConfig;
    std::string getExtraData() override { return kEmptyObject; }
    std::string secretWord(SecretWord) override { return {}; }

    bool isLogin() override { return false; }
    void login() override {}
    void logout() override {}
    std::string me() override { return kEmptyObject; }
    std::string friends() override { return kEmptyObject; }
    void share() override {}

    bool isNetworkConnected() override { return false; }
    bool hasNotch() override { return false; }
    void pushLocalMessage(const std::string&, const std::string&, const std::string&, int, int, bool,
                          const std::string&, const std::string&) override {}
    void cancelLocalMessage(const std::string&) override {}
    void getApp(const std::string&) override {}
    void rate() override {}
};

} // namespace bridge
