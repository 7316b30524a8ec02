// Item grants and amounts: every reward, purchase and debug grant ends in `setHaving`.

#include "Classes/data/GameData.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace {

// The unit for both minute-based grants, free energy time and the timed unlimited items, which are
// counted in seconds from here on.
constexpr int kSecondsPerMinute = 60;
// Items 8 and 9 unlock avatar frames 2 and 3.
constexpr int kFrameOfItem8 = 2;
constexpr int kFrameOfItem9 = 3;
// A one-hour copy has run out once this many seconds have passed since its start.
constexpr int kCopyLastSecond = 3599;
// Each copy is an element of its kind's list and of the stored text, so a rubbish count (a reward of two billion)
// would exhaust the memory; no player can use more copies than this within their hour.
constexpr int kMaxCopiesPerKind = 9999;

// Prop4 is not in the list, so a bundle of 2 gives 2 of each of these five boosters and none of
// Prop4.
constexpr ItemType kBundleProps[] = {ItemType_Prop1, ItemType_Prop2, ItemType_Prop3, ItemType_Prop5, ItemType_Prop6};
constexpr ItemType kBundlePreProps[] = {ItemType_PreProp1, ItemType_PreProp2, ItemType_PreProp3};
constexpr ItemType kUnlimitedItems[] = {ItemType_NoLimit1, ItemType_NoLimit2, ItemType_NoLimit3};

// Compares enum numbers, so NoLimit1 to NoLimit3 must stay consecutive.
bool isUnlimitedKind(int item) {
    return item >= ItemType_NoLimit1 && item <= ItemType_NoLimit3;
}

// Guards the indexing of `boosters_`; `kBoosterKinds` itself is already out of range.
bool isBoosterKind(int kind) {
    return kind >= 0 && kind < kBoosterKinds;
}

void track(const char* event, const std::string& name, int64_t value) {
    if (auto& fn = seam::dcUtil().aiTrackEvent)
        fn(event, {name}, {std::to_string(value)});
}

// Clamped so that a huge grant cannot wrap a count round to a negative one.
int addClamped(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// The product of two ints fits in 64 bits, so the clamp sees its true value: 40,000,000 minutes
// times 60 is 2,400,000,000 and comes back as 2,147,483,647.
int timesClamped(int count, int unit) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{count} * unit, INT32_MIN, INT32_MAX));
}

int64_t nowSeconds() {
    return eng::clock::nowSeconds();
}

} // namespace

// Items that map to a booster are finished in the first branch, as a plain count or as one-hour
// copies. Everything else goes to the switch, which does not look at `oneHour`; bundles call back
// into this method once for each item they hold.
void GameData::setHaving(ItemType item, int count, bool oneHour) {
    GamePropsType prop = propTypeOfItem(item);
    if (prop != GamePropsType_None) {
        if (oneHour) {
            // Expired copies are dropped first so that they take no room under the cap. New starts
            // then go to the back, which keeps the list oldest first.
            refreshTimeLimitProp();
            auto& starts = timeLimitProps_[prop];
            int start = static_cast<int>(nowSeconds());
            // The cap is on the list, not on the grant: with 9990 copies held, a grant of 20 adds
            // 9 and the rest are dropped. A count of 0 or less adds none.
            for (int i = 0; i < count && starts.size() < kMaxCopiesPerKind; ++i)
                starts.push_back(start);
            saveTimeLimitProp();
        } else {
            setProp(prop, addClamped(getProp(prop), count));
        }
        return;
    }
    switch (item) {
    case ItemType_Gold: setGold(addClamped(gold_, count), true, false); break;
    case ItemType_HeadFrame2:
    case ItemType_HeadFrame3:
        if (seam::dataServerManager().setHeadIconFramesUnlock)
            seam::dataServerManager().setHeadIconFramesUnlock(item == ItemType_HeadFrame2 ? kFrameOfItem8
                                                                                          : kFrameOfItem9);
        seam::ui::refresh("HeadIconFrameCallback");
        break;
    case ItemType_FreePowerMinutes: openFreePower(timesClamped(count, kSecondsPerMinute)); break;
    case ItemType_SecondaryGold: setNewSaveData(GameNewSaveData_SecondaryGold, count); break;
    case ItemType_Power:
        setTowerPower(addClamped(towerPower_, count));
        // Stored at once: a grant of energy must survive the process ending before the periodic save.
        save(GameDataSaveType::Energy);
        break;
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: addNoLimitExItemTime(item, count); break;
    case ItemType_EventPower:
        // The setter is given the new total, not the increase. Without a getter the current energy
        // counts as 0, so the total is just the grant.
        if (seam::eventManager().setEventEnergy)
            seam::eventManager().setEventEnergy(
                addClamped(seam::eventManager().getEventEnergy ? seam::eventManager().getEventEnergy() : 0, count));
        if (seam::eventManager().save)
            seam::eventManager().save();
        seam::ui::refresh("UpdateEnergyUI");
        break;
    case ItemType_DicePack:
    // Packs are turned into points before they are added, so both items feed the same target.
    case ItemType_DicePoint:
        if (seam::activity2Manager().addActivityTarget)
            seam::activity2Manager().addActivityTarget(
                0, item == ItemType_DicePack ? timesClamped(count, kDicePointsPerPack) : count);
        seam::ui::refresh("refershpropcount");
        break;
    case ItemType_BundleProps:
    case ItemType_BundleTimeProps:
        for (ItemType each : kBundleProps)
            setHaving(each, count, item == ItemType_BundleTimeProps);
        break;
    case ItemType_BundlePreProps:
        for (ItemType each : kBundlePreProps)
            setHaving(each, count, false);
        break;
    default:
        // The frame number is the item number less a fixed offset, so these items must stay
        // consecutive and in frame order.
        if (item >= ItemType_HeadFrame4 && item <= ItemType_HeadFrame15) {
            if (seam::dataServerManager().setHeadIconFramesUnlock)
                seam::dataServerManager().setHeadIconFramesUnlock(item - kHeadFrameItemOffset);
            seam::ui::refresh("HeadIconFrameCallback");
        }
        // Kinds 41-45 reach the boosters only through a reward record; by number they grant nothing.
        break;
    }
}

// A record grants one-hour copies if it says so itself or if the remap changed its item, even when
// `limited` is false. The remapped item is the one granted.
void GameData::setHaving(const RewardInfo& reward) {
    ItemType item = oneHourRemap(reward.item);
    setHaving(item, reward.num, reward.limited || item != reward.item);
}

void GameData::setHaving(const std::vector<RewardInfo>& rewards) {
    for (const auto& reward : rewards)
        setHaving(reward);
}

// One-hour copies are never part of the plain count; ask for each separately. Items without a
// branch here, such as event energy, dice and the unlimited items, read as 0 even when the player
// has some.
int GameData::getHaving(ItemType item, bool oneHour) {
    GamePropsType prop = propTypeOfItem(item);
    if (prop != GamePropsType_None) {
        if (!oneHour)
            return getProp(prop);
        refreshTimeLimitProp();
        return static_cast<int>(getTimeLimitPropByType(prop).size());
    }
    switch (item) {
    case ItemType_Gold: return gold_;
    case ItemType_HeadFrame2:
    case ItemType_HeadFrame3:
        return seam::dataServerManager().isHeadIconFramesUnlock &&
                       seam::dataServerManager().isHeadIconFramesUnlock(item == ItemType_HeadFrame2 ? kFrameOfItem8
                                                                                                    : kFrameOfItem9)
                   ? 1
                   : 0;
    case ItemType_FreePowerMinutes: return freePowerAllTime_;
    case ItemType_SecondaryGold: return getNewSaveData(GameNewSaveData_SecondaryGold);
    case ItemType_Power: return towerPower_;
    default:
        if (item >= ItemType_Chip1 && item <= ItemType_Chip5)
            return seam::challengeEventManager().getChipNum ? seam::challengeEventManager().getChipNum(item) : 0;
        return 0;
    }
}

// Replaces the amount where `setHaving` adds to it. Items numbered above SecondaryGold are
// ignored, as are lower ones that are neither a booster nor gold.
void GameData::setHavingForCloud(ItemType item, int value) {
    if (item > ItemType_SecondaryGold)
        return;
    GamePropsType prop = propTypeOfItem(item);
    if (prop != GamePropsType_None) {
        setProp(prop, value);
    } else if (item == ItemType_Gold) {
        setGold(value, false, false);
    } else if (item == ItemType_SecondaryGold) {
        counters_[GameNewSaveData_SecondaryGold] = value;
        seam::ui::refresh("UpdateSecondaryGoldUI");
        writeKey(GameDataKeyId::SecondaryGold);
        track("ml_player_silvercoin_change", "silvercoin", value);
    }
}

int GameData::getProp(GamePropsType kind) const {
    return isBoosterKind(kind) ? boosters_[kind] : 0;
}

bool GameData::hasProp(const std::vector<GamePropsType>& kinds) const {
    return std::any_of(kinds.begin(), kinds.end(), [this](GamePropsType kind) { return getProp(kind) > 0; });
}

// Stores the new total and reports it. Any fall counts as a use, so 5 to 4 sends both a change and
// a use event, and so does a lower value set by `setHavingForCloud`.
void GameData::setProp(GamePropsType kind, int value) {
    if (!isBoosterKind(kind))
        return;
    int old = boosters_[kind];
    // Relies on the Pre kinds being numbered after the other boosters; Pre1 reports as prop_1.
    if (kind >= GamePropsType_Pre1) {
        std::string name = "prop_" + std::to_string(kind - GamePropsType_Pre1 + 1);
        track("ml_player_prop_change", name, value);
        if (value < old)
            track("ml_player_propuse_time", name, nowSeconds());
    } else {
        // The user property is always the kind plus one, unlike the event name below: kind 4 sets
        // item5 but reports as item_4.
        seam::setUserProperty("item" + std::to_string(kind + 1), value);
        // Boosters 3 and 4 both report as item_4: the four hammers and refresh were numbered 1-5 before kind 3 came.
        int reported = kind <= GamePropsType_Unused3 ? kind + 1 : kind;
        std::string name = "item_" + std::to_string(reported);
        track("ml_player_item_change", name, value);
        if (value < old)
            track("ml_player_itemuse_time", name, nowSeconds());
    }
    boosters_[kind] = value;
    seam::ui::refresh("updatePropsUI");
    save(GameDataSaveType::Boosters);
}

// The price is for the whole purchase, not for each piece: 100 gold, a price of 90 and `n` of 3
// leave 10 gold and 3 more boosters. Kind and gold are checked first, so a refusal changes
// nothing.
bool GameData::buyProp(GamePropsType kind, int price, int n) {
    if (kind > GamePropsType_Pre3 || kind < 0 || gold_ < price)
        return false;
    setGold(gold_ - price, true, false);
    setProp(kind, addClamped(getProp(kind), n));
    return true;
}

// Coins are added, not spent. A booster with an add of 0 still passes through `setProp`, which
// reports and saves it unchanged.
void GameData::buyGift(int coins, int b0, int b1, int b2, int b4, int b5) {
    setGold(addClamped(coins, gold_), true, false);
    const std::pair<GamePropsType, int> adds[] = {{GamePropsType_Hammer, b0},
                                                  {GamePropsType_CrossHammer, b1},
                                                  {GamePropsType_ColorHammer, b2},
                                                  {GamePropsType_Refresh, b4},
                                                  {GamePropsType_Exchange, b5}};
    for (auto [kind, add] : adds)
        setProp(kind, addClamped(getProp(kind), add));
}

// ---- one-hour copies

void GameData::setTimeLimitPropByType(GamePropsType kind, int start) {
    if (!isBoosterKind(kind))
        return;
    timeLimitProps_[kind].push_back(start);
    seam::ui::refresh("updatePropsUI");
}

bool GameData::useTimeLimitPropByType(GamePropsType kind) {
    auto it = timeLimitProps_.find(kind);
    if (it == timeLimitProps_.end() || it->second.empty())
        return false;
    // Grants append, so the front is the oldest copy, the one that would run out first.
    it->second.erase(it->second.begin());
    seam::ui::refresh("updatePropsUI");
    saveTimeLimitProp();
    return true;
}

// Returns the live list, so changes by the caller change the player's copies. Asking for a booster
// kind without a list creates an empty one.
std::vector<int>& GameData::getTimeLimitPropByType(GamePropsType kind) {
    // Kinds that are not boosters get a scratch list, so they never reach the stored text.
    static std::vector<int> none;
    if (!isBoosterKind(kind)) {
        none.clear();
        return none;
    }
    return timeLimitProps_[kind];
}

// Works on a snapshot because the live lists shrink during the walk. Each expired start removes
// one element from the front, which is right only while lists are oldest first. With starts 1000
// and 2000 at time 4600, the ages are 3600 and 2600, so only the first goes. Nothing is written
// here.
void GameData::refreshTimeLimitProp() {
    const int64_t now = nowSeconds();
    const auto snapshot = timeLimitProps_;
    for (const auto& [kind, starts] : snapshot) {
        for (int start : starts) {
            if (now - start <= kCopyLastSecond)
                continue;
            auto& live = timeLimitProps_[kind];
            if (!live.empty())
                live.erase(live.begin());
            seam::ui::refresh("updatePropsUI", false);
        }
    }
}

void GameData::loadTimeLimitProp() {
    readKey(GameDataKeyId::TimeLimitBooster);
    refreshTimeLimitProp();
}

void GameData::saveTimeLimitProp() {
    writeKey(GameDataKeyId::TimeLimitBooster);
}

// ---- timed unlimited items

void GameData::addNoLimitExItemTime(ItemType item, int minutes) {
    // Each kind goes through `setHaving` and comes back here as a single item, so the recursion is
    // one level deep.
    if (item == ItemType_BundleNoLimit) {
        for (ItemType each : kUnlimitedItems)
            setHaving(each, minutes, true);
        return;
    }
    if (!isUnlimitedKind(item))
        return;
    auto& record = unlimitedItems_[item];
    const int64_t now = nowSeconds();
    const int seconds = timesClamped(minutes, kSecondsPerMinute);
    // A running item keeps its start and grows: start 1000, length 600, and 10 more minutes at
    // 1500 give length 1200, ending at 2200. At 1600 it has just ended, so the same grant starts
    // afresh from 1600.
    if (now - record.start < record.length) {
        record.length = addClamped(record.length, seconds);
    } else {
        record.start = static_cast<int>(now);
        record.length = seconds;
    }
    saveNoLimitExItem();
}

// Returns a copy and looks up with `find`, so asking about a kind never creates a record.
storedform::UnlimitedItem GameData::getNoLimitExItem(ItemType item) const {
    auto it = unlimitedItems_.find(item);
    return it == unlimitedItems_.end() || !isUnlimitedKind(item) ? storedform::UnlimitedItem{} : it->second;
}

void GameData::setUseNoLimitExItem(ItemType item, bool inUse) {
    if (isUnlimitedKind(item))
        unlimitedItems_[item].inUse = inUse;
}

bool GameData::isUseNoLimitExItem(ItemType item) const {
    return isUnlimitedKind(item) && getNoLimitExItem(item).inUse;
}

void GameData::loadNoLimitExItem() {
    readKey(GameDataKeyId::NoLimitExItem);
    const int64_t now = nowSeconds();
    bool expired = false;
    for (ItemType each : kUnlimitedItems) {
        auto& record = unlimitedItems_[each];
        if (now - record.start < record.length)
            continue;
        // An empty record also fails the running test above. Only one that held a start or length
        // counts as expired, so a load with nothing to clear writes nothing.
        expired = expired || record.start != 0 || record.length != 0;
        record = {};
    }
    if (expired)
        saveNoLimitExItem();
}

void GameData::saveNoLimitExItem() {
    writeKey(GameDataKeyId::NoLimitExItem);
}
