#pragma once
// The time-limited challenge: timed levels in which every shell broken becomes one chip, drawn at random among five
// chip kinds (item kinds 33 to 37) by their ticket weights; ten chips of a kind exchange for that kind's reward.
// Entries are limited to three in a window of 24 hours that starts with the first of them and gives all three back
// once it has passed. The chips held answer `GameData::getHaving` for kinds 33 to 37, through the player data's
// slot.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>

class ChallengeEventManager : public zq::SingletonT<ChallengeEventManager> {
    friend class zq::SingletonT<ChallengeEventManager>;

public:
    static constexpr int kEntries = 3;
    static constexpr int kWindowSeconds = 86400;
    static constexpr int kChipsPerReward = 10;

    struct ItemClip {
        ItemType kind = ItemType_Gold;
        int weight = 0;
        // What ten chips of this kind exchange into.
        RewardInfo reward;
        int chips = 0;
    };

    void load();
    void save();
    // Reads the chip kinds of the editor table, every kind with no chips.
    void readFromEditor();
    // Spends one entry; the first of a full set starts the window.
    void expendTimes();
    // Gives all entries back once the window has passed.
    void checkReset();
    // Draws `count` chips and adds them at once; answers how many of each kind were drawn. The caller saves.
    std::map<ItemType, int> randItemChips(int count);
    int getChipNum(ItemType kind) const;
    // Ten chips of a kind for its reward, when ten are held; nothing otherwise. The caller saves.
    zorm::ClaimResult exchange(ItemType kind);

    int surplusEnterTimes() const { return entries_; }
    int enterTimestamp() const { return windowStart_; }
    const std::map<ItemType, ItemClip>& clips() const { return clips_; }

private:
    ChallengeEventManager() = default;

    std::map<ItemType, ItemClip> clips_;
    int entries_ = kEntries;
    int windowStart_ = 0;
};
