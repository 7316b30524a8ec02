#pragma once
// The in-app products and what a purchase grants. Products come from editor table 23, one row per pay id. A purchase
// is started with `pay` and ends later, when the host's result reaches the payment slot of ZormSDK on the main
// thread; only there is anything granted, whichever forms are open or closed by then, and the selling form is told
// afterwards by a named broadcast of the product's name, so that it only shows the result.
//
// Every purchase is granted once: `pay` records an open purchase of its pay id (stored at once), and a result is
// taken only against one open purchase, which it closes in the same tick as the grant. A second result for the same
// purchase, or a result that no `pay` asked for, grants nothing.
//
// Campaign offers (PaymentLogicOffers.cpp) are published by the game API server and bought by campaign id.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using PAY_ID = int;

// Pay ids the purchase handler treats apart.
inline constexpr PAY_ID kPayBeginnerPack = 7;
inline constexpr PAY_ID kPayWeekly = 8;
inline constexpr PAY_ID kPayPass = 15;
inline constexpr PAY_ID kCampaignNewPayer = 1000;
inline constexpr PAY_ID kCampaignPayer = 1001;

class PaymentLogic : public zq::SingletonT<PaymentLogic> {
    friend class zq::SingletonT<PaymentLogic>;

public:
    static constexpr int kProductTable = 23;

    // A window cell of columns 6-8.
    struct Window {
        int first = -1, second = -1;
        int count = 0;
        bool flag = true;
        int a = 0, b = 0;
    };

    struct PayConfig {
        PAY_ID payId = -1;
        float price = 0;
        bool removeAds = false;
        std::vector<RewardInfo> rewards;
        std::string name;
        int column2 = 0;
        float originalPrice = 0;
        Window windows[3];
        std::string localPrice;
        std::string localOriginalPrice;
        bool column9 = false;
        std::string displayName;
    };

    struct FirstGiftInfo {
        PAY_ID payId = -1;
        bool canShow = true;
        int firstShown = 0;
        int window = 0;
        bool isFirstGiftInCuttime() const;
    };

    // A campaign offer.
    struct PayInfo {
        std::string key;
        int cgid = 0;
        std::string imgurl;
        std::vector<RewardInfo> goods;
        int startDay = 0, endDay = 0;
    };

    void init();
    void load();
    void readPayConfig();
    void registerPaymentEvent();
    void registerRewardADEvent();
    // The notification-data slot: rewards that a tapped notification carries.
    void loadNotificationData();
    void praseNotificationDataInfo(const std::string& data);
    bool hasNotificationReward() const { return notificationPending_; }
    // The map shows the carried rewards once.
    void clearNotificationReward() { notificationPending_ = false; }
    // The notification gift's form empties the list once its rewards are on their way.
    void clearNotificationRewards() { notificationRewards_.clear(); }
    const std::vector<RewardInfo>& getNotificationRewards() const { return notificationRewards_; }

    // Starts a purchase; the result comes through the payment slot. Answers 0.
    int pay(PAY_ID payId);
    // The handler in the payment slot (status 0 is success).
    void onPurchaseResult(int status, PAY_ID payId);
    // The handler in the rewarded-video slot, and its dispatch by video id.
    void onRewardResult(bool success, int adId);
    void rewardADCallback(int adId);

    // The list with each bundle kind (46-49) replaced by the kinds it stands for, each with the bundle's count.
    static std::vector<RewardInfo> expandBundles(const std::vector<RewardInfo>& rewards);

    PayConfig getPayConfig(PAY_ID payId) const;
    const std::map<PAY_ID, PayConfig>& getPayConfigInShop() const { return products_; }
    bool isPayIDEnable(PAY_ID payId) const;
    void setPayIDEnable(PAY_ID payId, bool enabled);
    std::string getPayIDPrice(PAY_ID payId) const;
    std::string getPayIDOriginalPrice(PAY_ID payId) const;
    std::string getPayIDName(PAY_ID payId) const;
    std::string getPayPrice(PAY_ID payId) const;
    void readLocalPrice();
    void readEachLocalPrice();
    float getTotalPayCount() const { return totalPay_; }
    void addTotalPayCount(float price);
    bool isDiceReward(PAY_ID payId) const;
    FirstGiftInfo getFirstGiftInfo(PAY_ID payId) const;
    // True when the product has a first-purchase gift record.
    bool hasFirstGiftInfo(PAY_ID payId) const { return firstGifts_.contains(payId); }
    // A cloud save brings the record's can-show flag; saved with `save`.
    void setFirstGiftCanShow(PAY_ID payId, bool canShow) {
        if (auto it = firstGifts_.find(payId); it != firstGifts_.end())
            it->second.canShow = canShow;
    }
    void popGiftBeforeShop();
    // True when more than `days` days have passed since the last purchase that the user tags keep.
    bool ishowManyDaysNoPay(int days) const;
    void setDiscountCoinTimestamp(int time);
    int getDiscountCoinTimestamp() const { return discountCoinStart_; }
    bool isDiscountCoinPoped() const;
    void setDiscountCoinPopedDays();
    void setPropshopCloseTimes(int times);
    int getPropshopCloseTimes() const { return propshopCloseTimes_; }
    void save();

    // --- campaign offers (PaymentLogicOffers.cpp)
    void loadPaymentData();
    void prasePayInfo(const std::string& body);
    const std::map<int, PayInfo>& getPayInfos() const { return offers_; }
    bool checkIsBetweenDate(const PayInfo& offer) const;
    bool checkActivityBetweenDate() const;
    bool checkIsCanBeBuy(const PayInfo& offer) const;
    bool checkHasNoBuyPay() const;
    int getTimeFrame() const;
    void buyCompleteFunc(const std::string& key);
    static int stringToDateDays(const std::string& text);
    static std::pair<int, int> praseDate(const std::string& text);
    // The offer's key: its title, with "/", "-", "," and control bytes made "_", then the campaign id.
    static std::string offerKey(const std::string& title, int cgid);
    static std::string pictureFile(const PayInfo& offer);
    // Writes a downloaded picture when the bytes decode as one; true when written.
    static bool keepPicture(const PayInfo& offer, int status, const std::string& body);

    // Memory only, for tests: back to a fresh object.
    void reset();

private:
    PaymentLogic() = default;
    void refreshPayIDEnable();
    bool takeOpenPurchase(PAY_ID payId);
    void grant(const std::vector<RewardInfo>& rewards);
    void grantProduct(const PayConfig& product);
    void grantBeginnerPack();
    bool grantValueOffer(PAY_ID payId);
    bool grantDiscountOffer(PAY_ID payId);
    void grantTestShopRow(PAY_ID payId);
    void grantCampaign(const PayInfo& offer);
    void runPendingCampaigns();
    void afterPurchase();
    void saveOpenPurchases();
    void saveBoughtOffers();
    void loadBoughtOffers();

    std::map<PAY_ID, PayConfig> products_;
    std::map<PAY_ID, std::string> localPrices_;
    std::map<PAY_ID, bool> enabled_;
    std::map<PAY_ID, FirstGiftInfo> firstGifts_;
    std::map<int, PayInfo> offers_;
    std::map<std::string, bool> bought_;
    // Purchases started and not yet answered, by pay id; and campaign results that came before their offer.
    std::map<PAY_ID, int> openPurchases_;
    std::vector<int> pendingCampaigns_;
    bool notificationPending_ = false;
    std::vector<RewardInfo> notificationRewards_;
    float totalPay_ = 0;
    int discountCoinStart_ = 0, discountCoinPopedDays_ = 0, propshopCloseTimes_ = 0;
};
