#pragma once
// The desktop's stand-in for the phone's host app. It sends nothing anywhere: a purchase, a video or a login is
// answered by its settings (`answer`), with a window by a sheet that asks, and the prices, remote configuration and
// accounts come from its settings file over the packaged defaults. Every call is recorded for the console's `calls`.
//
// Results go to the game through the same natives as on the phone, at most one per tick (ResultOutbox). Purchases
// wait until the game asks for them (`queryPurchases`), because the game's payment handler is installed late in its
// start-up. The device id, the login and the confirmed purchases not yet granted live in the key-value store.

#include "Classes/bridge/HostBridge.h"
#include "platform/desktop/host/CallLog.h"
#include "platform/desktop/host/ConfirmSheet.h"
#include "platform/desktop/host/HostSettings.h"
#include "platform/desktop/host/ResultOutbox.h"

#include "engine/core/Ref.h"

#include <deque>
#include <memory>
#include <set>
#include <string>

namespace desktop::host {

class SandboxHost : public bridge::HostBridge {
public:
    // Statuses of `pr`: 0 is a purchase; the game ignores the others.
    static constexpr int kPaySucceeded = 0;
    static constexpr int kPayFailed = 1;
    static constexpr int kPayCancelled = 2;
    // The login kind of `sns`, and the code of `aws`/`awd` that means an interstitial.
    static constexpr int kLoginKind = 1;
    static constexpr int kInterstitialCode = 1;
    static constexpr const char* kGameVersion = "2.0.0";
    static constexpr const char* kAppId = "1001";

    static constexpr const char* kLoginKey = "sandboxHost.login";
    static constexpr const char* kDeviceIdKey = "sandboxHost.deviceId";

    struct Options {
        HostSettings settings;
        std::string apiBaseUrl; // the local server's address: key 2 of getConfig
        bool headless = false;
        bool offline = false;
    };

    explicit SandboxHost(Options options);
    ~SandboxHost() override;

    AnswerMode answerMode() const { return answer_; }
    CallLog& calls() { return calls_; }
    ResultOutbox& outbox() { return outbox_; }
    // The sheet on screen, or null.
    ConfirmSheet* sheet() const { return sheet_.get(); }

    // --- bridge::HostBridge
    void pay(int payId) override;
    std::string getPaymentData(int payId) override;
    std::string getPaymentDatas() override;
    void queryPurchases() override;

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
    std::string secretWord(bridge::SecretWord which) override;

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

private:
    enum class AskKind { Purchase, Video, Login };
    struct Ask {
        AskKind kind;
        int id;
        std::string placement;
    };
    // Purchases held back until the game asks for them.
    struct HeldPurchase {
        int payId;
        int status;
        int number; // the ledger's number of a confirmed one, else 0
    };

    void ask(Ask a);
    void showNextSheet();
    void settle(const Ask& a, bool confirmed);
    void settlePurchase(int payId, bool confirmed, bool cancelled);
    void sendPurchase(const HeldPurchase& p);
    std::string deviceId();
    std::string price(int payId) const;

    HostSettings settings_;
    std::string apiBaseUrl_;
    bool headless_, offline_;
    AnswerMode answer_;
    CallLog calls_;
    ResultOutbox outbox_;

    bool queried_ = false;
    std::vector<HeldPurchase> held_;
    // Ledger numbers already on their way this run; shared with the closures that deliver them, which may run after
    // this host is gone.
    std::shared_ptr<std::set<int>> sent_ = std::make_shared<std::set<int>>();

    std::deque<Ask> asks_;
    eng::Weak<ConfirmSheet> sheet_;
};

} // namespace desktop::host
