#pragma once
// The reel pack: winning levels collects up to eight reels, and the eighth opens a pay pack for a few hours, its
// price chosen by how much the player has paid so far. The feature is present but switched off: both of its open
// checks answer false, so no caller reaches the collect form or the pack. What it keeps is stored at once.

#include "Classes/data/UserPropertiesRecords.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>

class ReelPackSystem : public zq::SingletonT<ReelPackSystem> {
    friend class zq::SingletonT<ReelPackSystem>;

public:
    static constexpr int kFullCollection = 8;
    // The pack's pay id by the player's total payment.
    static constexpr int kPayIdNewPayer = 529, kPayIdSmallPayer = 530, kPayIdPayer = 531;
    static constexpr float kNewPayerUpTo = 0.99f, kSmallPayerBelow = 9.99f;

    static constexpr const char* kCountKey = "UserDefault_ReelCount";
    static constexpr const char* kLastCountKey = "UserDefault_LastReelCount";
    static constexpr const char* kPackKey = "UserDefault_ReelPackData";
    static constexpr const char* kStartKey = "UserDefault_ReelPackStartTime";
    static constexpr const char* kEndedKey = "UserDefault_ReelPackEndTime";
    static constexpr const char* kLastChanceKey = "UserDefault_ReelPackLastChance";
    // The once-only pop-up flag of the collect form.
    static constexpr int kCollectShownFlag = 14;

    bool isOpenCollect() const { return false; }
    bool isOpenPay() const { return false; }

    void load();
    void setReelCount(int count);
    void setLassReelCount(int count);
    // Seconds left of the open pack; the first call after its time ran out marks the last chance and closes it.
    int getPayTime();
    int getTime() { return getPayTime(); }
    void setLastChance(bool flag);
    void clear();
    void runTimeCutdown() {}

    int reelCount() const { return reelCount_; }
    int lastReelCount() const { return lastReelCount_; }
    const user_properties::ReelPack& pack() const { return pack_; }
    int64_t startTime() const { return startTime_; }
    bool isLastChance() const { return lastChance_; }
    bool isPayEnabled() const { return payEnabled_; }
    // The pack was bought: it is no longer offered.
    void packBought();

private:
    ReelPackSystem() = default;

    int reelCount_ = 0;
    int lastReelCount_ = 0;
    user_properties::ReelPack pack_;
    int64_t startTime_ = 0;
    bool ended_ = false;
    bool payEnabled_ = false;
    bool lastChance_ = false;
};
