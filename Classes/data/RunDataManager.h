#pragma once
// The editor tables turned into read-only records once, at start-up, and handed out by a fixed index.
//
//     auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
//
// An absent table gives a record with no rows; asking for an index that is not built, or for the wrong record class,
// answers null.

#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>
#include <memory>

namespace zorm {

class RunDataManager : public zq::SingletonT<RunDataManager> {
    friend class zq::SingletonT<RunDataManager>;

public:
    // Indexes 0, 2 and 7 are not used.
    enum Index : int32_t {
        ELEMENT = 1,
        PROP = 3,
        GENERAL = 4,
        COMBO = 5,
        EFFECT = 6,
        TEACH = 8,
        EVENT_MISSION = 9,
        EVENT_EXTRA_GIFT = 10,
        ITEM = 11,
        STAR_AWARD = 12,
        LOSE_VIDEO = 13,
        MAP_ICON_BTN = 14,
        ACH_UP_NOTICE = 15,
        TURNTABLE = 16,
        SHOW_AD_REWARD = 17,
        DAILY_EVENT_AWARD = 18,
        HALLOWEEN_ACT = 19,
        TEST_SHOP = 20,
        RANK = 21,
        FIRST_VICTORY = 22,
        TURNTABLE_DATA = 23,
        TURNTABLE_CONFIG = 24,
        BLINDBOX_JACKPOT = 25,
        BLINDBOX_CONFIG = 26,
        TEAM_AI = 27,
        TEAM_REWARD = 28,
        TEAM_TASK = 29,
        CHAPTER_AI = 30,
    };

    // Builds every record from the editor tables held now, replacing any built before.
    bool initDatas();

    template <class R>
    const R* getRunData(Index index) const {
        auto it = records_.find(index);
        return it == records_.end() ? nullptr : dynamic_cast<const R*>(it->second.get());
    }

private:
    RunDataManager() = default;
    template <class R>
    void build(Index index);

    std::map<Index, std::unique_ptr<RDDelegate>> records_;
};

} // namespace zorm
