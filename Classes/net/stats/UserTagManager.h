#pragma once
// The player's user tag for offers and analytics: 3 payer of more than 5, 2 payer of more than 0, 1 non-payer who
// clicks video offers (at least 0.4 of those shown), 0 other non-payer. Its four stored values live in row 0 of the
// behaviour storage's "UserTag" table, which the behaviour record loads and saves. The control table from
// "userctrl.json" holds one row per control, one entry per tag.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <vector>

class UserTagManager : public zq::SingletonT<UserTagManager> {
    friend class zq::SingletonT<UserTagManager>;

public:
    enum class CtrlType : int { Row0 = 0, Row1, Row2, Row3, Row4, Row5 };
    static constexpr const char* kCtrlFile = "userctrl.json";
    static constexpr int kCtrlRows = 6;

    enum Tag : int32_t { NonPayer = 0, VideoClicker = 1, Payer = 2, BigPayer = 3 };

    void load();
    void save();
    void checkUserTag();
    bool isPayUser() const { return tag == Payer || tag == BigPayer; }
    bool isT2() const { return false; }
    bool isMeetCondition(CtrlType row, int value) const;
    void readCtrlConfig();
    // Everything back to the state before the first start (tests).
    void reset();

    // Stored in "UserTag" row 0, keys 0 to 3; the record reads and writes them.
    int32_t firstSeenTime = 0;
    int32_t paidBoosterUses = 0;
    int32_t newestLevelFails = 0;
    int32_t newestLevelWins = 0;

    int32_t tag = NonPayer;
    std::vector<std::vector<int32_t>> ctrlTable;

private:
    UserTagManager() = default;
};
