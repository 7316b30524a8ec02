/*
 * Counts reels and, on the full count, opens a timed pay pack. load fills the fields and must come
 * first; setReelCount starts the clock and picks the price; getPayTime counts the time down and,
 * once it is out, turns the pack into a last chance; clear begins a new collection.
 */
#include "Classes/shop/items/ReelPackSystem.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/shop/PaymentLogic.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

namespace {

constexpr int64_t kSecondsPerHour = 3600;

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

} // namespace

void ReelPackSystem::load() {
    reelCount_ = kv().getIntegerForKey(kCountKey, 0);
    lastReelCount_ = kv().getIntegerForKey(kLastCountKey, 0);
    pack_ = {};
    pack_.from(kv().getStringForKey(kPackKey));
    startTime_ = kv().getIntegerForKey(kStartKey, 0);
    ended_ = kv().getBoolForKey(kEndedKey, false);
    lastChance_ = kv().getBoolForKey(kLastChanceKey, false);
    payEnabled_ = PaymentLogic::getInstance().isPayIDEnable(pack_.payIdAndroid);
}

// Below eight only the count is stored and reported. From eight on, each call starts the window
// from now and picks the pay id again.
void ReelPackSystem::setReelCount(int count) {
    reelCount_ = count;
    bridge::host().trackEvent("reel_pack", fmt::format("action,reel_collect_{}", count));
    kv().setIntegerForKey(kCountKey, reelCount_);
    if (reelCount_ < kFullCollection)
        return;
    startTime_ = eng::clock::nowSeconds();
    kv().setIntegerForKey(kStartKey, static_cast<int>(startTime_));
    // The remote pay id is not used: the price follows what the player has paid so far.
    const float paid = UserProperties::getInstance().allPayment;
    user_properties::ReelPack pack;
    pack.time = UserProperties::getInstance().reelPack.time;
    // Up to and including 0.99 gives 529, 5.00 gives 530, and 9.99 already gives 531.
    pack.payIdAndroid = paid <= kNewPayerUpTo     ? kPayIdNewPayer
                        : paid < kSmallPayerBelow ? kPayIdSmallPayer
                                                  : kPayIdPayer;
    kv().setStringForKey(kPackKey, pack.to_string());
    pack_ = {};
    // Read back from the stored text, so the pack in memory matches what load would build after a
    // restart.
    pack_.from(kv().getStringForKey(kPackKey));
    payEnabled_ = true;
    PaymentLogic::getInstance().setPayIDEnable(pack_.payIdAndroid, true);
}

void ReelPackSystem::setLassReelCount(int count) {
    lastReelCount_ = count;
    kv().setIntegerForKey(kLastCountKey, count);
}

int ReelPackSystem::getPayTime() {
    // A pack of 2 hours has a window of 7200 s: started at 1000, it has 5200 s left at 3000.
    const int64_t window = int64_t{pack_.time} * kSecondsPerHour;
    const int64_t elapsed = eng::clock::nowSeconds() - startTime_;
    const int64_t left = elapsed < window ? window - elapsed : 0;
    // A start of zero means no pack is running, so it cannot set off the last chance.
    if (startTime_ != 0 && elapsed >= window && !lastChance_) {
        setLastChance(true);
        startTime_ = 0;
        kv().setIntegerForKey(kStartKey, 0);
    }
    return static_cast<int>(left);
}

void ReelPackSystem::setLastChance(bool flag) {
    lastChance_ = flag;
    kv().setBoolForKey(kLastChanceKey, flag);
}

// The pack and its enabled state stay as they are; the collect form's flag is lowered, so it
// counts as not yet shown.
void ReelPackSystem::clear() {
    reelCount_ = lastReelCount_ = 0;
    startTime_ = 0;
    ended_ = false;
    kv().setIntegerForKey(kCountKey, 0);
    kv().setIntegerForKey(kLastCountKey, 0);
    kv().setIntegerForKey(kStartKey, 0);
    kv().setBoolForKey(kEndedKey, false);
    setLastChance(false);
    GameData::getInstance().setFirstPopForm(kCollectShownFlag, false);
}

void ReelPackSystem::packBought() {
    payEnabled_ = false;
    PaymentLogic::getInstance().setPayIDEnable(pack_.payIdAndroid, false);
}
