#pragma once
// Road gifts: three chests on the level map a few levels ahead of the player, one cycle at a time, at most one cycle
// a day. A chest waits on its level and is won by reaching that level within its window (1, 4 and 8 hours for the
// three chests), counted from the moment the player first sees the cycle's road gift form; that form moves the cycle
// timestamp to then.
//
// A chest is gone once reached, once its window passes, or at the next start once its level is reached. Reaching it
// clears its stored flag before its claim form opens (`takeReachedGift`); the form then claims it (`claimGift`) in
// the same run. A game closed in between loses the chest, on purpose: it can never be claimed twice.
//
// The service keeps the chests in four keys and plays the chest presentation on the map. The map's pop-up queue
// asks it for a new cycle and, on each map entry, for the chest the player has reached.

#include "Classes/common/RewardClaim.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zorm {
class ScrollMap;
}

class RoadGiftManager : public zq::SingletonT<RoadGiftManager> {
    friend class zq::SingletonT<RoadGiftManager>;

public:
    enum RoadLevelGiftType : int { First = 0, Second = 1, Third = 2, Longest = 3 };
    static constexpr int kGifts = 3;
    struct RoadLevelGiftInfo {
        int level = 0;
        bool flag = false;
    };
    using Callback = std::function<void()>;

    static constexpr const char* kStartLevelKey = "StartLevel_Today";
    static constexpr const char* kLevelsKey = "RoadLevelGiftLevelNumber";
    static constexpr const char* kFlagsKey = "RoadLevelGiftGetFlag";
    static constexpr const char* kTimestampKey = "RoadLevelGiftTimestamp";
    // Seconds after which the map stops showing the chests, and after which a new cycle may start.
    static constexpr int64_t kShowSeconds = 172800;
    static constexpr int64_t kCycleSeconds = 86401;
    static constexpr int kFirstLevel = 11;
    static constexpr int kEndMargin = 12;

    void load();
    void save();

    static bool isRoadGiftOpen();
    // Builds a cycle when one is due (more than a day since the last, level room on the map); true when it did.
    bool refreshEveryCycle();
    void buildTodayRoadLevelGiftStartLevel();
    void buildTodayRoadLevelGiftInfo();
    static int getLevelGiftContinueTime(int kind);
    bool checkIsTimeOver(int kind) const;
    void makeTodayRoadLevelGiftTimeOver(int kind);

    // The road gift form of the first chest starts the windows when it is first shown.
    void setTimestamp(int64_t seconds);
    int64_t timestamp() const { return timestamp_; }
    int startLevel() const { return startLevel_; }
    const std::array<RoadLevelGiftInfo, kGifts>& gifts() const { return gifts_; }
    // True while the map shows the chests: open, and less than 48 hours since the timestamp.
    bool isShowing() const;

    // The chest whose level the player stands on now, still open and in its window; -1 when none.
    int reachedGift() const;
    // The pop-up queue's step on reaching a chest: its flag is cleared and saved, the statistics told, and the chest
    // waits for its claim form in this run. Returns the chest, -1 when none is reached.
    int takeReachedGift();
    // The claim form's grant of a reached chest's rewards, once; doubled after the video. The caller presents the
    // pop-up itself when it hands `present`.
    zorm::ClaimResult claimGift(int kind, std::function<void()> onClose = {}, bool doubled = false,
                                std::function<zq::UIBase*()> present = {});
    // The rewards of a chest ("gift_items1" to "gift_items3").
    static std::vector<RewardInfo> rewardsOf(int kind);

    // The chest presentation on the map: each chest drops onto its level in turn, then the map scrolls back.
    void showRoadGift(zorm::ScrollMap* map, Callback shown, Callback got, Callback ended);

private:
    RoadGiftManager() = default;
    void showChest(zorm::ScrollMap* map, int kind, Callback got, Callback ended);

    int startLevel_ = -1;
    int64_t timestamp_ = 0;
    std::array<RoadLevelGiftInfo, kGifts> gifts_{};
    // Chests reached in this run whose claim form has not granted them yet; not stored.
    std::array<bool, kGifts> waiting_{};
};
