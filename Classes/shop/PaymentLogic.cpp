/*
 * Turns purchase results, campaign offers and watched videos into rewards in player data, and
 * keeps which packs are still for sale. pay stores an open purchase and then asks the host; the
 * answer comes to onPurchaseResult, which grants nothing without such a record and otherwise picks
 * the grant by pay id, ending in afterPurchase. Both steps share openPurchases_, which is kept in
 * storage so that an answer may come after a restart. init loads the tables and records before it
 * installs the video callback; registerPaymentEvent stands apart and needs that loaded state,
 * because it asks the host for purchases at once.
 */
#include "Classes/shop/PaymentLogic.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/ZormSDK.h"
#include "Classes/data/GameData.h"
#include "Classes/data/JsonUtils.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/Store.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Product table columns.
enum Column : int {
    kColPrice = 0,
    kColRemoveAds = 1,
    kColValue2 = 2,
    kColPayId = 3,
    kColName = 4,
    kColOriginalPrice = 5,
    kColWindow0 = 6,
    kColFlag9 = 9,
    kColDisplayName = 10,
};
// Rows before this one carry no display name.
constexpr int kFirstNamedRow = 8;
constexpr int kWindowCount = 3;

constexpr auto kEnableKey = "PayIDEnable_{}";
constexpr auto kRefreshDaysKey = "PayIDEnableRefreshDays";
constexpr auto kRefreshWeekDaysKey = "PayIDEnableRefreshWeekDays";
constexpr auto kTotalPayKey = "TotalPayCount";
constexpr auto kDiscountStartKey = "DiscountCoinStartTimestamp";
constexpr auto kDiscountDaysKey = "DiscountCoinPopedDays";
constexpr auto kPropshopClosesKey = "PropshopCloseTimes";
constexpr auto kGiftCanShowKey = "IsFirstGiftCanShowFlag_{}";
constexpr auto kGiftShownKey = "FirstPopFirstGiftTimestamp_{}";
// Purchases started and not yet answered ("payId_count,"), and campaign results waiting for their offer ("id,").
constexpr auto kOpenPurchasesKey = "PayOpenPurchases";
constexpr auto kPendingCampaignsKey = "PayPendingCampaigns";

constexpr PAY_ID kDailyGroup[] = {102, 103, 200, 201, 9};
constexpr PAY_ID kNeverResetGroup[] = {104, 105, 7, 529, 530, 531};
constexpr int kWeekDays = 7;
constexpr int kGiftOneDay = 104, kGiftThreeDays = 105;

// The pack that the "compare" form sells in the middle: it grants its bundles expanded and marks the offer bought.
constexpr std::size_t kCompareMiddleTier = 1;
constexpr float kCampaignPayerAmount = 9.99f, kCampaignNewPayerAmount = 1.99f;
constexpr int kFormDiscountBought = 16;
constexpr PAY_ID kReelPacks[] = {529, 530, 531};

// Video ids that count as an ad watched for the map's sale products.
constexpr int kLastVideoId = 30;

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int today() {
    return TimeSystem::getInstance()->getDays();
}
std::string keyFor(const char* pattern, int id) {
    return fmt::format(fmt::runtime(pattern), id);
}
int unlockLevel() {
    auto& fn = seam::levelManager().getUnlockLevelId;
    return fn ? fn() : 1;
}
void track(const std::string& event, const std::string& params) {
    bridge::host().trackEvent(event, params);
}
void coinAnalytics(const std::vector<RewardInfo>& rewards) {
    for (const auto& r : rewards)
        if (r.item == ItemType_Gold && r.num > 0)
            track("coins_get", fmt::format("action,purchase_{}", r.num));
}
void addAllPayment(float price, PAY_ID payId) {
    if (auto& fn = seam::userProperties().addAllPayment)
        fn(price, payId);
}
template <class T>
T record(const std::function<T()>& fn) {
    return fn ? fn() : T{};
}

// Kinds 46-49 of a product link stand for several kinds at once.
void appendLinkReward(ItemType item, int count, std::vector<RewardInfo>& out) {
    static const ItemType props[] = {ItemType_Prop1, ItemType_Prop2, ItemType_Prop3, ItemType_Prop5, ItemType_Prop6};
    static const ItemType preProps[] = {ItemType_PreProp1, ItemType_PreProp2, ItemType_PreProp3};
    static const ItemType noLimits[] = {ItemType_NoLimit1, ItemType_NoLimit2, ItemType_NoLimit3};
    // A bundle gives the full count of every kind in its list, not a share of it:
    // ItemType_BundleProps with 2 becomes five rewards of 2 each. A plain kind goes through as one
    // reward.
    switch (item) {
    case ItemType_BundleProps:
    case ItemType_BundleTimeProps:
        for (ItemType each : props)
            out.emplace_back(each, count, item == ItemType_BundleTimeProps);
        break;
    case ItemType_BundlePreProps:
        for (ItemType each : preProps)
            out.emplace_back(each, count, false);
        break;
    case ItemType_BundleNoLimit:
        for (ItemType each : noLimits)
            out.emplace_back(each, count, true);
        break;
    default: out.emplace_back(item, count, RewardInfo::isOneHourKind(item)); break;
    }
}

} // namespace

// A gift not shown yet has firstShown 0 and its time is not running, so the answer is false. A
// gift already shown is open for less than window seconds from then, and shutting its pay id ends
// it early.
bool PaymentLogic::FirstGiftInfo::isFirstGiftInCuttime() const {
    if (!canShow || firstShown == 0 || !PaymentLogic::getInstance().isPayIDEnable(payId))
        return false;
    return eng::clock::nowSeconds() - firstShown < window;
}

void PaymentLogic::init() {
    load();
    registerRewardADEvent();
    loadPaymentData();
    loadNotificationData();
}

void PaymentLogic::loadNotificationData() {
    ZormSDK::receiveNotificationDataCallback_ = [this](const char* data) {
        praseNotificationDataInfo(data ? data : "");
    };
}

// Expects a JSON object whose customkey is a text of kind_count entries parted by commas. From
// "3_10,60_5,7" comes one reward, 10 of kind 3: 60 is above the last kind, 52, and 7 has no count.
// Data of another shape leaves the state as it was. Rewards are added to those already waiting.
void PaymentLogic::praseNotificationDataInfo(const std::string& data) {
    constexpr int kLastNotificationKind = 52;
    rapidjson::Document doc;
    doc.Parse(data.c_str(), data.size());
    if (!doc.IsObject() || !doc.HasMember("customkey") || !doc["customkey"].IsString())
        return;
    std::string text = doc["customkey"].GetString();
    if (text.empty())
        return;
    notificationPending_ = true;
    for (const auto& entry : ::Tools::split(text, ",")) {
        auto parts = ::Tools::split(entry, "_");
        if (parts.size() < 2)
            continue;
        int kind = zq::Tools::toInt(parts[0]);
        if (kind <= kLastNotificationKind)
            notificationRewards_.emplace_back(static_cast<ItemType>(kind), zq::Tools::toInt(parts[1]), false);
    }
}

// Empties the memory and leaves the stored keys alone, so a later load reads them again.
void PaymentLogic::reset() {
    products_.clear();
    localPrices_.clear();
    enabled_.clear();
    firstGifts_.clear();
    offers_.clear();
    bought_.clear();
    openPurchases_.clear();
    pendingCampaigns_.clear();
    notificationPending_ = false;
    notificationRewards_.clear();
    totalPay_ = 0;
    discountCoinStart_ = discountCoinPopedDays_ = propshopCloseTimes_ = 0;
}

void PaymentLogic::load() {
    readPayConfig();
    // Has to come before the first gifts below, since isFirstGiftInCuttime asks whether their pay
    // ids are still enabled.
    refreshPayIDEnable();
    totalPay_ = kv().getFloatForKey(kTotalPayKey, 0);
    loadBoughtOffers();
    discountCoinStart_ = kv().getIntegerForKey(kDiscountStartKey, 0);
    discountCoinPopedDays_ = kv().getIntegerForKey(kDiscountDaysKey, 0);
    propshopCloseTimes_ = kv().getIntegerForKey(kPropshopClosesKey, 0);
    for (auto [payId, window] : {std::pair{kGiftOneDay, TimeSystem::kSecondsPerDay},
                                 std::pair{kGiftThreeDays, 3 * TimeSystem::kSecondsPerDay}}) {
        FirstGiftInfo gift{payId, kv().getBoolForKey(keyFor(kGiftCanShowKey, payId), true),
                           kv().getIntegerForKey(keyFor(kGiftShownKey, payId), 0), window};
        firstGifts_[payId] = gift;
        // A gift whose time ran out, or whose pay id was shut, is closed here. The change is in
        // memory until save writes it.
        if (gift.firstShown != 0 && gift.canShow && !gift.isFirstGiftInCuttime())
            firstGifts_[payId].canShow = false;
    }
    openPurchases_ = storedform::IntMapCodec::decode(kv().getStringForKey(kOpenPurchasesKey));
    pendingCampaigns_.clear();
    ::Tools::praseString(kv().getStringForKey(kPendingCampaignsKey), pendingCampaigns_);
}

// Fills products_ from the table. Price text that is no number gives 0, as strtod does. The
// rewards come from the row's links, with the link's index as the item kind and its first value as
// the count, and bundles are taken apart on the way.
void PaymentLogic::readPayConfig() {
    const auto& table = zq::EditorDataManager::getInstance();
    products_.clear();
    for (int row = 0, rows = table.getDataCountByType(kProductTable); row < rows; ++row) {
        PayConfig product;
        product.price =
            static_cast<float>(std::strtod(table.getString(kProductTable, row, kColPrice).c_str(), nullptr));
        product.removeAds = table.getValue<int>(kProductTable, row, kColRemoveAds) != 0;
        product.column2 = table.getValue<int>(kProductTable, row, kColValue2);
        product.payId = table.getValue<int>(kProductTable, row, kColPayId);
        product.name = table.getString(kProductTable, row, kColName);
        product.originalPrice =
            static_cast<float>(std::strtod(table.getString(kProductTable, row, kColOriginalPrice).c_str(), nullptr));
        for (int w = 0; w < kWindowCount; ++w) {
            const auto& cell = table.getVector<int>(kProductTable, row, kColWindow0 + w);
            if (cell.size() == 2) {
                product.windows[w].first = cell[0];
                product.windows[w].second = cell[1];
            }
        }
        product.column9 = table.getValue<int>(kProductTable, row, kColFlag9) != 0;
        if (row >= kFirstNamedRow)
            product.displayName = table.getString(kProductTable, row, kColDisplayName);
        for (int i = 0, n = table.getLinkDataCount(kProductTable, row); i < n; ++i)
            appendLinkReward(static_cast<ItemType>(table.getLinkDataIndex(kProductTable, row, i)),
                             table.getLinkDataValue1(kProductTable, row, i), product.rewards);
        products_.emplace(product.payId, std::move(product));
    }
}

// Reopens the daily ids on a new day and the weekly id once seven days have passed. With the week
// stored as day 100, day 106 gives 6 and changes nothing, while day 107 gives 7 and starts a new
// week. An id with no stored flag counts as enabled.
void PaymentLogic::refreshPayIDEnable() {
    const int day = today();
    const bool newDay = kv().getIntegerForKey(kRefreshDaysKey, 0) != day;
    const bool newWeek = day - kv().getIntegerForKey(kRefreshWeekDaysKey, 0) > kWeekDays - 1;
    auto read = [](PAY_ID id) { return kv().getBoolForKey(keyFor(kEnableKey, id), true); };
    for (PAY_ID id : kDailyGroup) {
        enabled_[id] = newDay || read(id);
        kv().setBoolForKey(keyFor(kEnableKey, id), enabled_[id]);
    }
    enabled_[kPayWeekly] = newWeek || read(kPayWeekly);
    kv().setBoolForKey(keyFor(kEnableKey, kPayWeekly), enabled_[kPayWeekly]);
    for (PAY_ID id : kNeverResetGroup)
        enabled_[id] = read(id);
    if (newDay)
        kv().setIntegerForKey(kRefreshDaysKey, day);
    if (newWeek)
        kv().setIntegerForKey(kRefreshWeekDaysKey, day);
}

// The callback is set before the query, so that answers to it find their handler. Each answer
// still has to match an open purchase.
void PaymentLogic::registerPaymentEvent() {
    ZormSDK::paymentCallback_ = [this](int status, int payId) { onPurchaseResult(status, payId); };
    bridge::host().queryPurchases();
}

void PaymentLogic::registerRewardADEvent() {
    ZormSDK::rewardAdCallback_ = [this](bool success, int adId) { onRewardResult(success, adId); };
}

int PaymentLogic::pay(PAY_ID payId) {
    // Recorded now, so that a result after a restart still finds its purchase.
    ++openPurchases_[payId];
    saveOpenPurchases();
    // Asked for after the record is stored, so even a quick answer finds its purchase open. Two
    // calls for one id raise the count to 2 and let two results through.
    eng::mainQueue::post([payId] { bridge::host().pay(payId); });
    return 0;
}

// Uses up one open purchase of the id and says whether there was one. With a count of 2, two
// results are accepted, the second removes the entry and a third is refused. The new count is
// stored before the caller grants, so a repeated result finds nothing to take.
bool PaymentLogic::takeOpenPurchase(PAY_ID payId) {
    auto it = openPurchases_.find(payId);
    if (it == openPurchases_.end() || it->second <= 0)
        return false;
    if (--it->second == 0)
        openPurchases_.erase(it);
    saveOpenPurchases();
    return true;
}

void PaymentLogic::saveOpenPurchases() {
    kv().setStringForKey(kOpenPurchasesKey, storedform::IntMapCodec::encode(openPurchases_));
}

void PaymentLogic::onPurchaseResult(int status, PAY_ID payId) {
    // Taken before the status is looked at: a failed purchase closes its record too, and leaves
    // nothing open for a later result.
    if (!takeOpenPurchase(payId)) {
        eng::log::warn("payment: result {} for pay id {} that no purchase waits for; nothing granted", status, payId);
        return;
    }
    if (status != 0)
        return;

    auto& data = GameData::getInstance();
    // Has to run before setPay(true) below, which ends the state that marks a first purchase.
    if (data.isNewVerPlayer() && !data.isPay()) {
        track("firstpurchase_passlevels", fmt::format("level,level_{}", unlockLevel()));
        track("firstpurchase_days", fmt::format("day,day_{}", today() - data.getFirstEnterGameDay()));
    }
    track("iap_level_times", fmt::format("action,level_{}", unlockLevel()));
    data.setPay(true);
    seam::ui::refresh(fmt::format("testShop_{}", payId));

    // The grants from here on do not all exclude each other: a beginner pack with a table row gets
    // that row's rewards and its own pack, and a reel pack is shut whether or not it has a row.
    auto product = products_.find(payId);
    if (product != products_.end()) {
        grantProduct(product->second);
        // A pack sold once a day or a week is shut here, with its grant, and not by the form that sold it, which
        // may have closed before the result came.
        setPayIDEnable(payId, false);
    }
    // The packs whose own forms used to grant them, so that a result after the form closed was paid for and lost.
    if (payId == kPayBeginnerPack)
        grantBeginnerPack();
    if (payId == kPayPass)
        if (auto& fn = seam::newBattlePassManager().setPaidAndSave)
            fn();
    // The discount offer is looked at when the value offers did not take the id, so one result
    // does not pay out both.
    const bool soldAsOffer = grantValueOffer(payId) || grantDiscountOffer(payId);
    // The reel pack sells once; its form may be gone by the time the result comes.
    if (std::find(std::begin(kReelPacks), std::end(kReelPacks), payId) != std::end(kReelPacks))
        setPayIDEnable(payId, false);
    // The test shop comes after these, for an id that neither the table nor an offer knows. The
    // two campaign ids are kept out, since their goods come from the offer list, perhaps later.
    if (product == products_.end() && !soldAsOffer && payId != kCampaignNewPayer && payId != kCampaignPayer)
        grantTestShopRow(payId);

    auto offer = offers_.find(payId);
    if (offer != offers_.end()) {
        grantCampaign(offer->second);
    } else if (payId == kCampaignNewPayer || payId == kCampaignPayer) {
        // The offer list has not come yet: grant when it holds this offer.
        pendingCampaigns_.push_back(payId);
        kv().setStringForKey(kPendingCampaignsKey, ::Tools::toString(pendingCampaigns_));
    } else {
        seam::ui::refresh(getPayConfig(payId).name);
    }
    afterPurchase();
}

void PaymentLogic::grant(const std::vector<RewardInfo>& rewards) {
    auto& data = GameData::getInstance();
    for (const auto& r : rewards)
        data.setHaving(r);
    coinAnalytics(rewards);
}

void PaymentLogic::grantProduct(const PayConfig& product) {
    addTotalPayCount(product.price);
    grant(product.rewards);
    addAllPayment(product.price, product.payId);
    // setAdsDisplay changes the flag in memory and the save then stores it, so the order matters.
    // A product that does not remove ads leaves the flag alone, and so takes back no earlier
    // purchase.
    if (product.removeAds) {
        ADs::getInstance().setAdsDisplay(false);
        GameData::getInstance().save(GameDataSaveType::AdDisplay);
    }
}

// The amounts come from the user properties and not from the product table, whose row has its own
// grant in grantProduct. The rewards go to setHaving directly, so this gold is not reported as a
// coins_get event.
void PaymentLogic::grantBeginnerPack() {
    setPayIDEnable(kPayBeginnerPack, false);
    auto pack = record(seam::userProperties().beginnerPack);
    std::vector<RewardInfo> rewards{{ItemType_Gold, pack.gold},
                                    {ItemType_BundleProps, pack.item},
                                    {ItemType_BundleNoLimit, pack.booster},
                                    {ItemType_FreePowerMinutes, pack.unlimitedLife}};
    // Removing the ads, when the pack does, is the product's own grant.
    auto& data = GameData::getInstance();
    for (const auto& r : rewards)
        data.setHaving(r);
    seam::ui::refresh("updateCoinUI", false);
    seam::ui::refresh("UpdateMapSaleProducts", false);
}

// The record says which form sells a tier: with "compare_gift" the three packs side by side, else the special offer
// (tier 0). Each grants as its form did.
bool PaymentLogic::grantValueOffer(PAY_ID payId) {
    auto offer = record(seam::userProperties().valueOffer);
    for (std::size_t tier = 0; tier < offer.tiers.size(); ++tier) {
        const auto& gift = offer.tiers[tier];
        if (gift.payId != payId)
            continue;
        // Without the compare form just the first tier is for sale: an id found at tier 1 is
        // passed over and the search goes on.
        if (!offer.compareGift && tier != 0)
            continue;
        auto& data = GameData::getInstance();
        std::vector<RewardInfo> items;
        // With the compare form, the outer tiers shut their own id and grant their items as
        // listed. Tier 1, and the special offer, mark the offer as bought instead; of these two,
        // tier 1 has its bundles expanded first.
        if (offer.compareGift && tier != kCompareMiddleTier) {
            setPayIDEnable(payId, false);
            items = gift.items;
        } else {
            data.setBuySpecialoff(true);
            seam::ui::refresh("UpdateMapSaleProducts");
            items = offer.compareGift ? expandBundles(gift.items) : gift.items;
        }
        grant(items);
        addAllPayment(gift.price, payId);
        return true;
    }
    return false;
}

bool PaymentLogic::grantDiscountOffer(PAY_ID payId) {
    auto offer = record(seam::userProperties().discountOffer);
    if (offer.payId != payId || payId < 0)
        return false;
    GameData::getInstance().setFirstPopForm(kFormDiscountBought, true);
    grant(offer.items);
    addAllPayment(offer.price, payId);
    seam::ui::refresh("UpdateMapSaleProducts");
    return true;
}

// A row of the test shop sells its own items when its pay id is no product (a product grants its own links).
void PaymentLogic::grantTestShopRow(PAY_ID payId) {
    const auto* shop =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDTestShopData>(zorm::RunDataManager::TEST_SHOP);
    if (!shop)
        return;
    for (const auto& row : shop->rows())
        if (row.payId == payId) {
            grant(row.rewards);
            return;
        }
}

// Runs from onPurchaseResult when the offer is known, and from runPendingCampaigns when it came
// later. The amount booked is fixed by the campaign id, 9.99 or 1.99; an offer with another id
// grants its goods and books no amount.
void PaymentLogic::grantCampaign(const PayInfo& offer) {
    seam::ui::refresh("ExtraPayAbout");
    grant(offer.goods);
    buyCompleteFunc(offer.key);
    seam::ui::openPopup("tips_3");
    seam::ui::refresh("UpdateMapSaleProducts");
    if (offer.cgid == kCampaignPayer)
        addAllPayment(kCampaignPayerAmount, offer.cgid);
    else if (offer.cgid == kCampaignNewPayer)
        addAllPayment(kCampaignNewPayerAmount, offer.cgid);
}

// Grants the campaigns that were paid for before their offers were known. With ids 1 and 2 waiting
// and an offer for 2 alone, 2 is granted and removed while 1 waits on. erase returns the next
// position, so the loop steps forward by hand just when it keeps an entry.
void PaymentLogic::runPendingCampaigns() {
    bool changed = false;
    for (auto it = pendingCampaigns_.begin(); it != pendingCampaigns_.end();) {
        auto offer = offers_.find(*it);
        if (offer == offers_.end()) {
            ++it;
            continue;
        }
        grantCampaign(offer->second);
        it = pendingCampaigns_.erase(it);
        changed = true;
    }
    if (changed)
        kv().setStringForKey(kPendingCampaignsKey, ::Tools::toString(pendingCampaigns_));
}

// Comes after the grants, so that the cloud synchronization starts from the new state. The tag
// manager's save waits in the main queue and runs after its purchased call.
void PaymentLogic::afterPurchase() {
    if (auto& fn = seam::dataServerManager().synchronizeToCloud)
        fn();
    if (auto& fn = seam::userTagManager().purchased)
        fn();
    eng::mainQueue::post([] {
        if (auto& fn = seam::userTagManager().save)
            fn();
    });
}

void PaymentLogic::onRewardResult(bool success, int adId) {
    if (!success) {
        seam::ui::refresh("NetStateADCancel");
        return;
    }
    if (auto& fn = seam::userProperties().addVideoTimesOneday)
        fn(true);
    rewardADCallback(adId);
    if (auto& fn = seam::dcUtil().aiTrackEvent)
        fn("ml_ad_video_times", {"success"}, {""});
}

// Gives no reward itself: it sends the broadcast by which a form learns that the video was
// watched. Id 16, for example, refreshes RewardAD_WinCoin, and ids 1, 14 and 15 share
// RewardAD_DoubleAD.
void PaymentLogic::rewardADCallback(int adId) {
    static const std::map<int, std::vector<const char*>> broadcasts = {
        {0, {"RewardAD_ADRevival"}},
        {1, {"RewardAD_DoubleAD"}},
        {2, {"RewardAD_FreeTowerEnergy"}},
        {3, {"RewardAD_WatchAD", "UpdateMapSaleProducts"}},
        {4, {"RewardAD_WatchAD_Event", "UpdateMapSaleProducts"}},
        {5, {"RewardAD_WatchAD", "UpdateMapSaleProducts"}},
        {6, {"RewardAD_WatchAD", "UpdateMapSaleProducts"}},
        {7, {"RewardAD_WatchAD_StandBy"}},
        {8, {"RewardAD_WatchAD_VideoShop1"}},
        {9, {"RewardAD_WatchAD_VideoShop2"}},
        {10, {"RewardAD_WatchAD_VideoShop3"}},
        {11, {"RewardAD_EventADEnter"}},
        {12, {"RewardAD_WatchAD_Form", "UpdateMapSaleProducts"}},
        {13, {"RewardAD_Retry"}},
        {14, {"RewardAD_DoubleAD"}},
        {15, {"RewardAD_DoubleAD"}},
        {16, {"RewardAD_WinCoin"}},
        {17, {"RewardAD_WinCoin_Turntable"}},
        {18, {"RewardAD_WinCoin_Tips"}},
        {19, {"RewardAD_Lose_Video"}},
        {20, {"RewardAD_Mission_Video"}},
        {21, {"RewardAD_SingIn7Day_Video"}},
        {22, {"RewardAD_MailGetDouble_Video"}},
        {26, {"RewardAD_FreeItem"}},
        {27, {"RewardAD_ADRevival_Spin"}},
        {28, {"RewardAD_DailyGift"}},
        {29, {"RewardAD_Turntable"}},
        {30, {"RewardAD_EventJumpLevel"}},
    };
    // Ids 23 to 25 have no broadcast, but lie inside the range and so still count for the daily
    // task refresh and the mission. An id outside 0 to 30 does nothing.
    if (adId < 0 || adId > kLastVideoId)
        return;
    if (auto it = broadcasts.find(adId); it != broadcasts.end())
        for (const char* name : it->second)
            seam::ui::refresh(name);
    seam::ui::refresh("UpdateDailyTaskUI");
    auto& mission = seam::missionSystem().changeMissionTypeFinish;
    constexpr int kMissionVideo = 6, kMissionVideoSub = 9;
    // The mission moves by 1 for each video, and a return of 1 opens the notice. The task
    // refreshes follow this call, so that they come after the new count.
    if (mission && mission(kMissionVideo, kMissionVideoSub, 1) == 1)
        seam::ui::openPopup("up_notice");
    seam::ui::refresh("RefreshTaskUI");
    seam::ui::refresh("RefreshADTaskUI");
}

std::vector<RewardInfo> PaymentLogic::expandBundles(const std::vector<RewardInfo>& rewards) {
    std::vector<RewardInfo> out;
    for (const auto& r : rewards)
        appendLinkReward(r.item, r.num, out);
    return out;
}

// Returns a copy, so a change to it does not reach products_. An unknown id gives a product with a
// name, such as payment_77, and otherwise default values, so callers can read it without a test.
PaymentLogic::PayConfig PaymentLogic::getPayConfig(PAY_ID payId) const {
    if (auto it = products_.find(payId); it != products_.end())
        return it->second;
    PayConfig fallback;
    fallback.name = fmt::format("payment_{}", payId);
    return fallback;
}

// An id that refreshPayIDEnable does not track counts as enabled.
bool PaymentLogic::isPayIDEnable(PAY_ID payId) const {
    auto it = enabled_.find(payId);
    return it == enabled_.end() || it->second;
}

// Ignores an untracked id, which is why onPurchaseResult can call this for any product: one
// outside the daily, weekly and lasting groups stays on sale after a purchase.
void PaymentLogic::setPayIDEnable(PAY_ID payId, bool enabled) {
    auto it = enabled_.find(payId);
    if (it == enabled_.end() || it->second == enabled)
        return;
    it->second = enabled;
    kv().setBoolForKey(keyFor(kEnableKey, payId), enabled);
}

// Prefers the host's price text; until one was read, the table's number after a dollar sign is
// returned.
std::string PaymentLogic::getPayIDPrice(PAY_ID payId) const {
    auto product = getPayConfig(payId);
    return product.localPrice.empty() ? "$ " + zq::Tools::toString<float>(product.price) : product.localPrice;
}

std::string PaymentLogic::getPayIDOriginalPrice(PAY_ID payId) const {
    auto product = getPayConfig(payId);
    return product.localOriginalPrice.empty() ? "$ " + zq::Tools::toString<float>(product.originalPrice)
                                              : product.localOriginalPrice;
}

std::string PaymentLogic::getPayIDName(PAY_ID payId) const {
    return getPayConfig(payId).displayName;
}

std::string PaymentLogic::getPayPrice(PAY_ID payId) const {
    return getPayConfig(payId).localPrice;
}

// Expects an object with pay ids as names, each holding a text price. An entry of another shape is
// passed over and the rest are still read. A price for an id without a product is kept in
// localPrices_ alone, so the table has to be read first for the price to reach its product.
void PaymentLogic::readLocalPrice() {
    rapidjson::Document doc;
    doc.Parse(bridge::host().getPaymentDatas().c_str());
    if (!doc.IsObject())
        return;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        if (!it->value.IsObject() || !it->value.HasMember("price") || !it->value["price"].IsString())
            continue;
        PAY_ID payId = ::zq::Tools::toInt(it->name.GetString());
        std::string price = it->value["price"].GetString();
        localPrices_[payId] = price;
        if (auto product = products_.find(payId); product != products_.end())
            product->second.localPrice = price;
    }
}

void PaymentLogic::readEachLocalPrice() {
    for (auto& [payId, product] : products_) {
        rapidjson::Document doc;
        doc.Parse(bridge::host().getPaymentData(payId).c_str());
        if (doc.IsObject() && doc.HasMember("price") && doc["price"].IsString())
            product.localPrice = doc["price"].GetString();
    }
}

void PaymentLogic::addTotalPayCount(float price) {
    totalPay_ += price;
    kv().setFloatForKey(kTotalPayKey, totalPay_);
}

bool PaymentLogic::isDiceReward(PAY_ID payId) const {
    for (const auto& r : getPayConfig(payId).rewards)
        if (r.item == ItemType_DicePack)
            return true;
    return false;
}

PaymentLogic::FirstGiftInfo PaymentLogic::getFirstGiftInfo(PAY_ID payId) const {
    auto it = firstGifts_.find(payId);
    return it == firstGifts_.end() ? FirstGiftInfo{} : it->second;
}

void PaymentLogic::popGiftBeforeShop() {
    seam::ui::openPopup("shop");
}

// A day count of 3 needs more than three full days since the last payment. With no tag manager
// installed the last payment counts as time 0. The product is worked out in 64 bits, so a large
// number of days does not overflow.
bool PaymentLogic::ishowManyDaysNoPay(int days) const {
    auto& last = seam::userTagManager().lastPayTime;
    return eng::clock::nowSeconds() - (last ? last() : 0) > int64_t{days} * TimeSystem::kSecondsPerDay;
}

void PaymentLogic::setDiscountCoinTimestamp(int time) {
    discountCoinStart_ = time;
    kv().setIntegerForKey(kDiscountStartKey, time);
}

// Holds for the day of the pop-up alone: stored on day 100, it is false again on day 101 without a
// reset.
bool PaymentLogic::isDiscountCoinPoped() const {
    return discountCoinPopedDays_ == today();
}

void PaymentLogic::setDiscountCoinPopedDays() {
    discountCoinPopedDays_ = today();
    kv().setIntegerForKey(kDiscountDaysKey, discountCoinPopedDays_);
}

void PaymentLogic::setPropshopCloseTimes(int times) {
    propshopCloseTimes_ = times;
    kv().setIntegerForKey(kPropshopClosesKey, times);
}

// Stores what changed in memory, such as a gift that load closed. Pay id flags and open purchases
// are stored at once where they change, so they are not repeated here.
void PaymentLogic::save() {
    saveBoughtOffers();
    for (const auto& [payId, gift] : firstGifts_) {
        kv().setBoolForKey(keyFor(kGiftCanShowKey, payId), gift.canShow);
        kv().setIntegerForKey(keyFor(kGiftShownKey, payId), gift.firstShown);
    }
}
