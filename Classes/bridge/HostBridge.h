#pragma once
// The game's calls to the host app, one method per static method of the host's bridge class. The game reaches the
// host only through `bridge::host()`; which implementation stands behind it (the phone's JNI one, the desktop's
// sandbox) is chosen once at start-up by `bridge::setHost`.
//
// Every call is made on the main thread. Results that the host sends back (purchases, videos, ads, login) do not come
// from these methods: they arrive later through the callback slots of `ZormSDK`.
//
// A host that cannot answer a question gives a neutral answer: false, 0, or an empty text, except the methods whose
// answer is JSON ("getConfig", "getExtraData", "me", "friends"), which give kEmptyObject.

#include <memory>
#include <string>

namespace bridge {

// The keys of `getConfig`. An empty key 2 makes the game use its built-in address.
enum class ConfigKey : int {
    AppId = 1,
    ApiBaseUrl = 2,
    ApiVersion = 3,
    Language = 6,
    Country = 7,
    VersionCode = 8,
    GameVersion = 9,
    DeviceId = 11,
};

// The fixed words mixed into the request tokens of two servers. They are settings of the host, never logged.
enum class SecretWord { ScoreToken, DataServerToken };

inline constexpr const char* kEmptyObject = "{}";

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // --- purchases: the result arrives through `pr`
    virtual void pay(int payId) = 0;
    // {"price":"text"}
    virtual std::string getPaymentData(int payId) = 0;
    // {"<payId>":{"price":"text"},...}
    virtual std::string getPaymentDatas() = 0;
    // Asks the host to send again, through `pr`, the purchases it has not yet delivered to the game. The phone's
    // store does this by itself, so over JNI it does nothing.
    virtual void queryPurchases() = 0;

    // --- ads: a video ends with `rr`, an interstitial with `aws` and `awd`
    virtual void showRewardAd(const std::string& placement, int adId) = 0;
    virtual bool hasRewardAd(const std::string& placement) = 0;
    virtual void showFullAd(const std::string& placement) = 0;
    virtual void showBanner(int position) = 0;
    virtual void closeBanner() = 0;
    virtual bool showNativeBanner(const std::string& tag, int x, int y, int width, int height,
                                  const std::string& config) = 0;
    virtual void closeNativeBanner(const std::string& tag) = 0;
    virtual bool hasTrumbelBannerAd() = 0;
    virtual void showTrumbelBannerAd(int x, int y, int width, int height, const std::string& config) = 0;
    virtual void closeTrumbelBannerAd() = 0;

    // --- analytics
    // `params` is comma-separated keys and values, "default,default" when there are none.
    virtual void trackEvent(const std::string& name, const std::string& params) = 0;
    virtual void setUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void logFinishTutorial(const std::string& tutorial) = 0;
    virtual void logFinishLevel(const std::string& level) = 0;

    // --- remote configuration and the app's own settings
    // "" for an unset key, which makes the game use its packaged default.
    virtual std::string getRemoteConfigString(const std::string& key) = 0;
    virtual bool getRemoteConfigBoolean(const std::string& key) = 0;
    virtual int getRemoteConfigInt(const std::string& key) = 0;
    virtual double getRemoteConfigDouble(const std::string& key) = 0;
    virtual std::string getConfig(int key) = 0;
    std::string getConfig(ConfigKey key) { return getConfig(static_cast<int>(key)); }
    // {"dicepack":int,"notificationsound":bool,...}
    virtual std::string getExtraData() = 0;
    virtual std::string secretWord(SecretWord which) = 0;

    // --- the social account: `login` ends with `sns`
    virtual bool isLogin() = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    // {"id":"","name":"","picture":""}
    virtual std::string me() = 0;
    // [{"id":"","name":"","picture":""},...]: friends who play too
    virtual std::string friends() = 0;
    virtual void share() = 0;

    // --- the device
    virtual bool isNetworkConnected() = 0;
    virtual bool hasNotch() = 0;
    virtual void pushLocalMessage(const std::string& key, const std::string& title, const std::string& body,
                                  int delaySeconds, int repeatSeconds, bool flag, const std::string& sound,
                                  const std::string& extra) = 0;
    virtual void cancelLocalMessage(const std::string& key) = 0;
    virtual void getApp(const std::string& target) = 0;
    virtual void rate() = 0;
};

// Installs the host for the rest of the run (null goes back to the neutral host).
void setHost(std::unique_ptr<HostBridge> host);
// Never null: before `setHost`, a host that gives every neutral answer and does nothing.
HostBridge& host();
// True once a host is installed. Without one the game has no bridge at all, which some callers treat apart from a
// host that answers neutrally (the remote settings then keep their built-in defaults, not the packaged ones).
bool hasHost();

} // namespace bridge
