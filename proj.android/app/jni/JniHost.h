#pragma once
// The host interface over JNI: each method calls the static Java method of the same name on the host's bridge class
// with its exact signature. A method the class lacks, a Java exception or a missing class give the neutral answer;
// a null Java string reads as empty.

#include "Classes/bridge/HostBridge.h"

#include <jni.h>

namespace jni {

inline constexpr const char* kPlimoClass = "com/android/client/Plimo";

// Looks the class up once, while the loading thread can see the app's classes (threads attached later see only
// the system's). Called from JNI_OnLoad.
void cachePlimoClass(JNIEnv* env);

class JniHost : public bridge::HostBridge {
public:
    void pay(int payId) override;
    std::string getPaymentData(int payId) override;
    std::string getPaymentDatas() override;
    // The phone's store sends undelivered purchases again by itself.
    void queryPurchases() override {}

    void showRewardAd(const std::string& placement, int adId) override;
    bool hasRewardAd(const std::string& placement) override;
    void showFullAd(const std::string& placement) override;
    void showBanner(int position) override;
    void closeBanner() override;
    bool showNativeBanner(const std::string& tag, int x, int y, int width, int height,
                          const std::string& config) override;
    void closeNativeBanner(const std::string& tag) override;
    bool hasTrumbelBannerAd() override;
    void showTrumbelBannerAd(int x, int y, int width, int height, const std::string& config) override;
    void closeTrumbelBannerAd() override;

    void trackEvent(const std::string& name, const std::string& params) override;
    void setUserProperty(const std::string& key, const std::string& value) override;
    void logFinishTutorial(const std::string& tutorial) override;
    void logFinishLevel(const std::string& level) override;

    std::string getRemoteConfigString(const std::string& key) override;
    bool getRemoteConfigBoolean(const std::string& key) override;
    int getRemoteConfigInt(const std::string& key) override;
    double getRemoteConfigDouble(const std::string& key) override;
    std::string getConfig(int key) override;
    using HostBridge::getConfig;
    std::string getExtraData() override;
    // The phone build has no source for these yet.
    std::string secretWord(bridge::SecretWord) override { return {}; }

    bool isLogin() override;
    void login() override;
    void logout() override;
    std::string me() override;
    std::string friends() override;
    void share() override;

    bool isNetworkConnected() override;
    bool hasNotch() override;
    void pushLocalMessage(const std::string& key, const std::string& title, const std::string& body, int delaySeconds,
                          int repeatSeconds, bool flag, const std::string& sound, const std::string& extra) override;
    void cancelLocalMessage(const std::string& key) override;
    void getApp(const std::string& target) override;
    void rate() override;
};

} // namespace jni
