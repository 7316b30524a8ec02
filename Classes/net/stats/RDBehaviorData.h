#pragma once
// The behaviour record: lifetime counters, today's values and per-level loss counts, kept in the two-key tables of
// the game's database, plus the mail list and the user tag that share its storage.
//
// Today's values live under a day index counted from the first start. The record remembers the calendar day on which
// it was loaded and keeps writing under that day for the rest of the run, so a run that crosses midnight never copies
// yesterday's values (and its sign-in marks) into the new day; the new day starts fresh at the next start.

#include "Classes/net/stats/RDGameTrait.h"
#include "Classes/zormCore/component/storage/KVStorage2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zorm {

class RDBehaviorData {
public:
    static constexpr uint32_t kLifetimeRow = 0;
    static constexpr uint32_t kUserTagRow = 0;
    static constexpr uint32_t kDateKey = 0;

    void init();
    void initStorage();
    void load();
    void countEnterDays();
    void checkUserType();
    void recordPayBehavior(float amount);
    void recordADShowBehavior();
    void recordVideoCompleteBehavior();
    void save(SaveType type);
    void saveBehavior();
    void saveEveryDay();
    void saveMailBox();
    void loadMailBox();
    void saveUserTag();
    void loadUserTag();
    void loadEveryLevel(RDGameTrait::Index index, int level, EveryLevelInfo key);
    void saveEveryLevel(RDGameTrait::Index index, int level, EveryLevelInfo key);

    int32_t get(RDGameTrait::Index index) const { return values_[index]; }
    // Other services change their counters here and then call `save`.
    int32_t& at(RDGameTrait::Index index) { return values_[index]; }
    bool flag(RDGameTrait::Index index) const { return values_[index] != 0; }
    const std::string& getPlayerName() const { return playerName_; }
    void setPlayerName(const std::string& name) { playerName_ = name; }

    // Distinct days that have a row in "EveryDayBehavior".
    int recordedDays() const;
    // The day index today's values are written under; negative when the clock is before the first start.
    int dayIndex() const { return loadedDay_ - values_[RDGameTrait::firstDay]; }
    zq::KVStorage2D& table(StorageType type) { return *tables_[static_cast<int>(type)]; }

private:
    std::array<int32_t, RDGameTrait::Count> values_{};
    std::string playerName_;
    std::array<std::shared_ptr<zq::KVStorage2D>, static_cast<int>(StorageType::Count)> tables_;
    int loadedDay_ = 0;
    std::string loadedDate_;
};

} // namespace zorm
