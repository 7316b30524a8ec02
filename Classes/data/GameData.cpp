/*
 * Holds the player's stored state and writes it to the key-value store. One table macro,
 * `QB_GAMEDATA_KEYS`, is expanded several times to give the defaults, the reads, the writes and
 * the grouped saves, so a new row is picked up by all of them. `load` sets defaults, reads the
 * keys, hands switches to their owners and then repairs older saves and checks for a new day. Many
 * setters change a field and write its key at once, while others go through a `save` of their
 * group. Calls to other features go through function slots that may be empty.
 */
#include "Classes/data/GameData.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <type_traits>

namespace {

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

// Written for a new player; the statistics read it.
constexpr const char* kFirstPaymentFlagKey = "StatsGameFirstPaymentFlag";
// Names both the pop-up and the timer that opens it.
constexpr const char* kUpNoticeKey = "up_notice";
constexpr float kUpNoticeDelaySeconds = 2.f;
constexpr int kMissionTypeSpend = 5;
constexpr int kMissionSubGold = 8;
constexpr int kMissionJustFinished = 1;
constexpr int kSecondaryGoldShortFrom = 1000000;
constexpr int kThousand = 1000;
constexpr int kRateLevelStep = 30;
// Days since the last counted visit: 5 to 13 earn the return gift, 14 or more count as a long
// absence.
constexpr int kReturnGiftMinGap = 5;
constexpr int kReturnGiftMaxGap = 13;
constexpr int kLongAbsenceGap = 14;
constexpr int kFailTimesFromLevel = 30;
constexpr int kExItemTipSecondaryAlone = 10000;
constexpr int kExItemTipSecondaryWithOne = 5000;

void track(const char* event, const std::string& name, int64_t value) {
    if (auto& fn = seam::dcUtil().aiTrackEvent)
        fn(event, {name}, {std::to_string(value)});
}

// Calling an empty `std::function` throws, so an unset slot gives the fallback instead. The
// fallback's type is also the result type.
template <class F, class R, class... A>
R callOr(const F& fn, R fallback, A&&... args) {
    return fn ? fn(std::forward<A>(args)...) : fallback;
}

} // namespace

GameData::GameData() {
    resetToDefaults();
    // A fresh object rates full stars until the stored value is read.
    constexpr int8_t kFreshRating = 5;
    pointStarNum_ = kFreshRating;
}

int GameData::today() {
    return TimeSystem::getInstance()->getDays();
}

// The id is an index into the table, so the enum has to list its values in the order of the
// table's rows.
const char* GameData::keyName(GameDataKeyId id) {
    return keys()[static_cast<std::size_t>(id)].key;
}

const std::vector<GameDataKey>& GameData::keys() {
    static const std::vector<GameDataKey> table = {
#define QB_GAMEDATA_KEY_ROW(id, member, form, key, def, type, all)                                                     \
    {key, storedform::form::kName, #def, GameDataSaveType::type, all},
        QB_GAMEDATA_KEYS(QB_GAMEDATA_KEY_ROW)
#undef QB_GAMEDATA_KEY_ROW
    };
    return table;
}

void GameData::resetToDefaults() {
// The type check makes a row whose field and form disagree fail to compile instead of storing the
// wrong kind of value.
#define QB_GAMEDATA_RESET(id, member, form, key, def, type, all)                                                       \
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(member)>, storedform::form::Value>,                      \
                  "the field of " key " has another type than its form");                                              \
    member = storedform::form::Value(def);
    QB_GAMEDATA_KEYS(QB_GAMEDATA_RESET)
#undef QB_GAMEDATA_RESET
    counters_[GameNewSaveData_LastWinStars] = 0;
    // A negative tally means that none is running, and `getNewSaveData` then gives the stored
    // amount; 0 would show as an amount.
    counters_[GameNewSaveData_SecondaryGoldTally] = -1;
    gameVersion_ = "2.0.0";
    energySpent = false;
    returnGiftPending_ = false;
    addMovePending_ = false;
}

void GameData::readAllKeys() {
#define QB_GAMEDATA_READ(id, member, form, key, def, type, all)                                                        \
    member = storedform::form::read(store(), key, storedform::form::Value(def));
    QB_GAMEDATA_KEYS(QB_GAMEDATA_READ)
#undef QB_GAMEDATA_READ
}

// Reads a single field again, replacing what is in memory, including a change not yet written.
void GameData::readKey(GameDataKeyId id) {
    switch (id) {
#define QB_GAMEDATA_READ_ONE(id, member, form, key, def, type, all)                                                    \
    case GameDataKeyId::id: member = storedform::form::read(store(), key, storedform::form::Value(def)); break;
        QB_GAMEDATA_KEYS(QB_GAMEDATA_READ_ONE)
#undef QB_GAMEDATA_READ_ONE
    }
}

void GameData::writeKey(GameDataKeyId id) {
    switch (id) {
#define QB_GAMEDATA_WRITE(id, member, form, key, def, type, all)                                                       \
    case GameDataKeyId::id: storedform::form::write(store(), key, member); break;
        QB_GAMEDATA_KEYS(QB_GAMEDATA_WRITE)
#undef QB_GAMEDATA_WRITE
    }
}

// The order matters. Defaults come first and also clear the pending flags; the keys come before
// the version gift, the booster repair and the day check, which work on the values read; the timer
// starts last.
void GameData::load() {
    resetToDefaults();

    // The host may name another version; a host that cannot answer gives "{}", which counts as an answer too.
    std::string version = bridge::host().getConfig(bridge::ConfigKey::GameVersion);
    if (!version.empty())
        gameVersion_ = version;

    readAllKeys();
    // The sound manager and the ad service own these switches; they learn the stored ones here.
    seam::setMusicOn(musicOn_);
    seam::setSoundOn(soundOn_);
    seam::setAdDisplayOn(adDisplay_);

    refreshTimeLimitProp();
    addCurrentVersionGift();
    // The raw text is read once more because the number of pieces in it tells a save of an older
    // version, which the decoded field need not show.
    migrateBoosters(storedform::BoosterCodec::pieces(store().getStringForKey(keyName(GameDataKeyId::BoosterCount))));

    // `day_` is compared here but not moved by `applyNewDay`; `setDay` stores the new day.
    const bool newDay = day_ != std::to_string(today());
    applyNewDay(newDay);

    loadNoLimitExItem();
    if (isNewPlayer_)
        store().setBoolForKey(kFirstPaymentFlagKey, true);
    initTimer();
}

void GameData::addCurrentVersionGift() {
    // A version already known keeps its flag. In the assignment below the right side is evaluated
    // before the entry is made, so an empty map stores true, while a map that knows only "1.9.0"
    // stores false for "2.0.0".
    if (versionGifts_.count(gameVersion_))
        return;
    // An empty map is a first install: nothing is owed. Otherwise the version is new and its gift still pending.
    versionGifts_[gameVersion_] = versionGifts_.empty();
}

void GameData::migrateBoosters(std::size_t piecesRead) {
    // A new player has no older save to repair and is left out whatever the count.
    if (isNewPlayer_ || piecesRead >= static_cast<std::size_t>(kBoosterKinds))
        return;
    // Saves of older versions lack the refresh and exchange boosters; their owners get one of each, whatever the
    // shorter list held there.
    setProp(GamePropsType_Refresh, 1);
    setProp(GamePropsType_Exchange, 1);
    save(GameDataSaveType::Boosters);
}

void GameData::applyNewDay(bool newDay) {
    // The first load of a day sets the entry count to 1 and clears the day's counters; once the
    // day is stored, the next load makes it 2. Each change is written at once.
    if (newDay) {
        doubleCount_ = 0;
        writeKey(GameDataKeyId::DoubleCount);
        enterGameTimes_ = 1;
        todayFailTimes_ = 0;
        passLevelVideos_ = 0;
        writeKey(GameDataKeyId::TodayFailTimes);
        writeKey(GameDataKeyId::PasslvVideoADTimes);
        freeAdTimes_ = 0;
        writeKey(GameDataKeyId::FreeAdTimes);
    } else {
        enterGameTimes_ += 1;
    }
    writeKey(GameDataKeyId::EnterGameTimes);
}

void GameData::initTimer() {
    eng::Director::getInstance().getScheduler().schedule([this](float) { ++playSeconds_; }, this, 1.f, false,
                                                         kTimerKey);
}

void GameData::save(GameDataSaveType type) {
    // None marks the keys that only their setters write; as a save type it writes nothing, like any unknown number.
    if (type == GameDataSaveType::None)
        return;
    if (type == GameDataSaveType::All) {
        saveAll();
        return;
    }
    if (type == GameDataSaveType::RoadGift) {
        if (auto& fn = seam::roadGiftManager().save)
            fn();
        return;
    }
    // Music and sound have their own writer, since the current switches have to be fetched from
    // their owners first.
    if (type == GameDataSaveType::Music) {
        saveMusic();
        return;
    }
    // The field only mirrors the switch, so it is refreshed before the rows below write it.
    if (type == GameDataSaveType::AdDisplay)
        adDisplay_ = seam::adDisplayOn();
// Each row becomes an `if` of its own, so one type writes every row of its group, and a type no
// row has writes nothing.
#define QB_GAMEDATA_SAVE(id, member, form, key, def, group, all)                                                       \
    if (GameDataSaveType::group == type)                                                                               \
        writeKey(GameDataKeyId::id);
    QB_GAMEDATA_KEYS(QB_GAMEDATA_SAVE)
#undef QB_GAMEDATA_SAVE
}

void GameData::saveAll() {
    // Fetched before the rows are written; otherwise the values of the last load would overwrite a
    // switch changed since.
    musicOn_ = seam::musicOn();
    soundOn_ = seam::soundOn();
    adDisplay_ = seam::adDisplayOn();
// `all` is the last column of a row; rows with false there are left to their own setters and
// groups.
#define QB_GAMEDATA_SAVE_ALL(id, member, form, key, def, group, all)                                                   \
    if (all)                                                                                                           \
        writeKey(GameDataKeyId::id);
    QB_GAMEDATA_KEYS(QB_GAMEDATA_SAVE_ALL)
#undef QB_GAMEDATA_SAVE_ALL
    if (auto& fn = seam::roadGiftManager().save)
        fn();
}

void GameData::saveMusic() {
    musicOn_ = seam::musicOn();
    soundOn_ = seam::soundOn();
    writeKey(GameDataKeyId::Music);
    writeKey(GameDataKeyId::Sound);
}

// ---- coins

void GameData::setGold(int value, bool countAsSpending, bool delayedNotice) {
    // Runs before `gold_` changes, since the amount spent is the difference: going from 500 to 380
    // reports 120 to the mission.
    if (value < gold_ && countAsSpending) {
        int spent = gold_ - value;
        if (callOr(seam::missionSystem().changeMissionTypeFinish, 0, kMissionTypeSpend, kMissionSubGold, spent) ==
            kMissionJustFinished) {
            auto& scheduler = eng::Director::getInstance().getScheduler();
            scheduler.scheduleOnce(
                [this](float) {
                    seam::ui::openPopup(kUpNoticeKey);
                    eng::Director::getInstance().getScheduler().unschedule(kUpNoticeKey, this);
                },
                this, delayedNotice ? kUpNoticeDelaySeconds : 0.f, false, kUpNoticeKey);
            seam::ui::refresh("RefreshTaskUI");
        }
    }
    // The day's use counts every drop, also one the caller did not mark as spending.
    if (value < gold_) {
        dailyUseGold_ += gold_ - value;
        writeKey(GameDataKeyId::DailyUseGold);
    }
    gold_ = value;
    seam::setUserProperty("coins", gold_);
    seam::ui::refresh("updateCoinUI");
    save(GameDataSaveType::Gold);
    track("ml_player_coin_change", "gold", gold_);
}

void GameData::setDailyUseGold(int value) {
    dailyUseGold_ = value;
    writeKey(GameDataKeyId::DailyUseGold);
}

// ---- counters

int GameData::getNewSaveData(GameNewSaveData kind) const {
    if (kind < 0 || kind >= GameNewSaveData_Count)
        return 0;
    // While a tally runs it stands in for the stored amount: stored 300 with tally 250 gives 250,
    // and with tally -1 gives 300.
    if (kind == GameNewSaveData_SecondaryGold && counters_[GameNewSaveData_SecondaryGoldTally] >= 0)
        return counters_[GameNewSaveData_SecondaryGoldTally];
    return counters_[kind];
}

// `value` replaces the counter for every kind handled here but `GameNewSaveData_SecondaryGold`,
// where it is added. Pass a change there, not a total: 300 with 50 gives 350.
void GameData::setNewSaveData(GameNewSaveData kind, int value) {
    switch (kind) {
    case GameNewSaveData_SaveStarNum:
        counters_[kind] = value;
        writeKey(GameDataKeyId::NowSaveStarNum);
        break;
    case GameNewSaveData_StarBoxLimit:
        counters_[kind] = value;
        writeKey(GameDataKeyId::StarBoxLimit);
        break;
    case GameNewSaveData_WinMultNotClick:
        counters_[kind] = value;
        writeKey(GameDataKeyId::WinMultNotClickBtnTimes);
        break;
    case GameNewSaveData_EnergyRedressStart:
        counters_[kind] = value;
        writeKey(GameDataKeyId::EnergyRedressStartDays);
        break;
    case GameNewSaveData_EnergyRedressEnd:
        counters_[kind] = value;
        writeKey(GameDataKeyId::EnergyRedressEndDays);
        break;
    case GameNewSaveData_EnergyRedressRefresh:
        counters_[kind] = value;
        writeKey(GameDataKeyId::EnergyRedressRefreshDays);
        break;
    // Kept in memory only; no key is written.
    case GameNewSaveData_LastWinStars: counters_[kind] = value; break;
    // A value of 0 or more starts the tally, a negative one ends it and brings the stored amount
    // back into view.
    case GameNewSaveData_SecondaryGoldTally:
        counters_[kind] = value;
        seam::ui::refresh("UpdateSecondaryGoldUI");
        break;
    case GameNewSaveData_SecondaryGold: {
        int64_t sum = int64_t{counters_[kind]} + value;
        // The stored amount stays between 0 and the 32-bit maximum: 300 with -500 gives 0. The sum
        // is taken in 64 bits, so it cannot wrap before the clamp.
        counters_[kind] = static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
        int& tally = counters_[GameNewSaveData_SecondaryGoldTally];
        // A running tally takes the same change but may go negative, which ends it.
        if (tally >= 0)
            tally = static_cast<int>(std::clamp<int64_t>(int64_t{tally} + value, INT32_MIN, INT32_MAX));
        seam::ui::refresh("UpdateSecondaryGoldUI");
        writeKey(GameDataKeyId::SecondaryGold);
        track("ml_player_silvercoin_change", "silvercoin", counters_[kind]);
        break;
    }
    default: break;
    }
}

bool GameData::getNewSaveDataBool(GameNewSaveDataBool kind) const {
    if (kind < 0 || kind >= GameNewSaveDataBool_Count)
        return false;
    return flags_[kind];
}

void GameData::setNewSaveDataBool(GameNewSaveDataBool kind, bool flag) {
    // Two flags can be set; other kinds fall through without a change or a write.
    if (kind == GameNewSaveDataBool_UpdateCompensatDue) {
        flags_[kind] = flag;
        writeKey(GameDataKeyId::HasUpdateCompensat);
    } else if (kind == GameNewSaveDataBool_EnergyRedressDue) {
        flags_[kind] = flag;
        writeKey(GameDataKeyId::HasUpdateEnergyRedress);
    }
}

std::string GameData::getSecondaryGoldByString() const {
    int shown = getNewSaveData(GameNewSaveData_SecondaryGold);
    // The stored amount picks the form and the shown one is printed. Without a tally 999999 is
    // written in full and 1234567 as "1234K", cut, not rounded.
    if (counters_[GameNewSaveData_SecondaryGold] < kSecondaryGoldShortFrom)
        return std::to_string(shown);
    return std::to_string(shown / kThousand) + "K";
}

// ---- named counters

namespace {
int valueOr(const std::map<std::string, int>& map, const std::string& name, int fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
bool flagOf(const std::map<int, int>& map, int kind) {
    // A missing entry reads the same as one set to false.
    auto it = map.find(kind);
    return it != map.end() && it->second != 0;
}
} // namespace

int GameData::getTimes(const std::string& name) const {
    return valueOr(everyDayTimes_, name, 0);
}

void GameData::setTimes(const std::string& name, int value) {
    everyDayTimes_[name] = value;
    writeKey(GameDataKeyId::EveryDayTimes);
}

void GameData::clearTimes() {
    everyDayTimes_.clear();
    writeKey(GameDataKeyId::EveryDayTimes);
}

int GameData::getLastClickTimes(const std::string& name) const {
    return valueOr(lastClickTimes_, name, 0);
}

// Changes memory only, unlike the setters around it.
void GameData::setLastClickTimes(const std::string& name, int time) {
    lastClickTimes_[name] = time;
}

int GameData::getTeamTimes(const std::string& name) const {
    return valueOr(teamTimes_, name, 0);
}

void GameData::setTeamTimes(const std::string& name, int value) {
    teamTimes_[name] = value;
    writeKey(GameDataKeyId::FiveTeamTimes);
}

void GameData::clearTeamTimes() {
    teamTimes_.clear();
    writeKey(GameDataKeyId::FiveTeamTimes);
}

// ---- flags

bool GameData::isFirstPopForm(FormType kind) const {
    return flagOf(firstPopForms_, kind);
}

void GameData::setFirstPopForm(FormType kind, bool flag) {
    firstPopForms_[kind] = flag;
    writeKey(GameDataKeyId::FirstPopForm);
}

bool GameData::isDailyFirstReach(ReachType kind) const {
    return flagOf(dailyFirstReach_, kind);
}

void GameData::setDailyFirstReach(ReachType kind, bool flag) {
    dailyFirstReach_[kind] = flag;
    writeKey(GameDataKeyId::DailyFirstReach);
}

void GameData::clearDailyFristReach() {
    dailyFirstReach_.clear();
    writeKey(GameDataKeyId::DailyFirstReach);
}

bool GameData::isForcedRretreat(ForcedRretreatType kind) const {
    return flagOf(forcedRretreat_, kind);
}

void GameData::setForcedRretreat(ForcedRretreatType kind, bool flag) {
    forcedRretreat_[kind] = flag;
    writeKey(GameDataKeyId::ForcedRretreat);
}

void GameData::clearForcedRretreat() {
    forcedRretreat_.clear();
    writeKey(GameDataKeyId::ForcedRretreat);
}

int GameData::getLvStandbyVideoTimes(int level) const {
    auto it = lvStandbyVideos_.find(level);
    return it == lvStandbyVideos_.end() ? 0 : it->second;
}

void GameData::setLvStandbyVideoTimes(int level, int count) {
    lvStandbyVideos_[level] = count;
    writeKey(GameDataKeyId::LVStandbyVideo);
}

// ---- gold landmarks

int GameData::getUserGoldLandmark(int level) const {
    // -1 tells a level without an entry from one stored as 0.
    auto it = goldLandmarks_.find(level);
    return it == goldLandmarks_.end() ? -1 : it->second;
}

void GameData::setUserGoldLandmark(int level, int value) {
    goldLandmarks_[level] = value;
    writeKey(GameDataKeyId::GoldsLandmark);
}

// Fills in the levels already passed for a player whose map is still empty: level 5 marks 1 to 4
// with 1. Once an entry exists nothing is overwritten.
void GameData::setUserGoldLandmark(int level) {
    if (level < 2 || !goldLandmarks_.empty())
        return;
    for (int passed = 1; passed < level; ++passed)
        goldLandmarks_[passed] = 1;
    writeKey(GameDataKeyId::GoldsLandmark);
}

void GameData::setUserGoldLandmarkMap(const std::map<int, int>& map) {
    goldLandmarks_ = map;
    writeKey(GameDataKeyId::GoldsLandmark);
}

int GameData::getTotalGoldLandmarkCount() const {
    // Only entries equal to 1 count, not every level in the map.
    return static_cast<int>(std::count_if(goldLandmarks_.begin(), goldLandmarks_.end(),
                                          [](const auto& entry) { return entry.second == 1; }));
}

// ---- returning players

void GameData::checkIsReturnDays() {
    // Has to run before `checkIsAddMove`, which moves `enterGameDays_` to today and so leaves a
    // gap of 0. With a last visit on day 100, day 107 gives a gap of 7: today is stored as both
    // the return day and the last visit, and the gift is pending.
    int day = today();
    int gap = day - enterGameDays_;
    if (gap >= kReturnGiftMinGap && gap <= kReturnGiftMaxGap) {
        returnGameDays_ = day;
        returnGiftPending_ = true;
        enterGameDays_ = day;
        writeKey(GameDataKeyId::ReturnGameDays);
        writeKey(GameDataKeyId::EnterGameDays);
    } else if (gap >= kLongAbsenceGap) {
        // The days are left alone here, so that `checkIsAddMove` still sees the long gap and
        // stores the return day itself.
        returnGiftPending_ = true;
    }
}

bool GameData::isReturnDay() const {
    return returnGameDays_ != 0 && returnGameDays_ == today();
}

// The pending flag is cleared by `load`, so a return day read back from the store does not ask for
// the pop-up by itself.
bool GameData::isNeedPopReturnGift() const {
    return isReturnDay() && returnGiftPending_;
}

void GameData::checkIsAddMove() {
    int day = today();
    if (day - enterGameDays_ >= kLongAbsenceGap) {
        returnGameDays_ = day;
        addMovePending_ = true;
        setBackMoves(callOr(seam::userProperties().returnPlayerBackMoves, 0));
        writeKey(GameDataKeyId::ReturnGameDays);
    }
    // Moved on every call, whatever the gap, so a second call on the same day grants nothing more.
    enterGameDays_ = day;
    writeKey(GameDataKeyId::EnterGameDays);
}

void GameData::setBackMoves(int moves) {
    backMoves_ = moves;
    writeKey(GameDataKeyId::BackMoves);
}

// ---- simple stored setters

void GameData::setDay(const std::string& day) {
    day_ = day;
    writeKey(GameDataKeyId::Day);
}

void GameData::setRestartTime(int times) {
    // The field is unsigned, so a negative count would wrap to a huge one; callers have to pass 0
    // or more.
    restartTime_ = static_cast<uint32_t>(times);
    writeKey(GameDataKeyId::DayRestartTime);
}

void GameData::addAllEnterGameDay(int add) {
    allEnterGameDay_ += add;
    writeKey(GameDataKeyId::AllEnterGameDay);
}

void GameData::setFirstEnterGameDay(int day) {
    firstEnterGameDay_ = day;
    writeKey(GameDataKeyId::FirstEnterGameDay);
}

void GameData::setNewVerPlayer(bool flag) {
    newVerPlayer_ = flag;
    writeKey(GameDataKeyId::IsNewVerPlayer);
}

void GameData::setFirstRevive(bool flag) {
    firstRevive_ = flag;
    writeKey(GameDataKeyId::IsFirstRevive);
}

void GameData::setFreeItemSurplusTimes(int times) {
    freeItemSurplusTimes_ = times;
    writeKey(GameDataKeyId::FreeItemSurplusTimes);
}

void GameData::setEnterMainMapTimes(int times) {
    enterMainMapTimes_ = static_cast<uint32_t>(times);
    writeKey(GameDataKeyId::EnterMainMapTimes);
}

void GameData::setFreeAdWatchTimes(int times) {
    freeAdTimes_ = times;
    writeKey(GameDataKeyId::FreeAdTimes);
}

void GameData::addWinTurntableTurntableTimes() {
    ++winTurntableTurns_;
    writeKey(GameDataKeyId::WinCoinTurntableTurnOnTimes);
}

void GameData::setNextPopRateLv() {
    // Adds to the level stored before, not to the player's level: 30 becomes 60, then 90.
    nextPopRateLv_ += kRateLevelStep;
    writeKey(GameDataKeyId::NextPopRateLv);
}

void GameData::addSpinCount() {
    ++spinCount_;
    writeKey(GameDataKeyId::SpinCount);
}

void GameData::setFreeSpinTime(int time) {
    freeSpinTime_ = time;
    writeKey(GameDataKeyId::FreeSpinTime);
}

void GameData::setVideoEnterItem(int piece) {
    videoEnterItem_ = piece;
    writeKey(GameDataKeyId::VideoEnterItem);
}

void GameData::setInactiveUsersTimes(int times) {
    inactiveUsersTimes_ = times;
    writeKey(GameDataKeyId::InactiveUsersTimes);
}

void GameData::setDailyEventEnterCount(int count) {
    dailyEventEnterCount_ = count;
    writeKey(GameDataKeyId::DailyEventEnterCount);
}

void GameData::setFristToMap(bool flag) {
    fristToMap_ = flag;
    writeKey(GameDataKeyId::FristToMap);
}

void GameData::setBuySpecialoff(bool flag) {
    buySpecialoff_ = flag;
    writeKey(GameDataKeyId::IsBuySpecialoff);
}

void GameData::setFirstShowRoadGift(bool flag) {
    firstShowRoadGift_ = flag;
    writeKey(GameDataKeyId::IsFirstShowRoadGift);
}

void GameData::setIsFirstEnterMap(bool flag) {
    firstTimeEnterMap_ = flag;
    writeKey(GameDataKeyId::IsFirstTimeEnterMap);
}

void GameData::setBlindboxStartTime(int time) {
    blindboxStartTime_ = time;
    writeKey(GameDataKeyId::BlindboxStartTime);
}

int GameData::gethasCompleteTaskNum() {
    // Read from the store on each call, so a value written there by other code is seen, and the
    // field is replaced.
    readKey(GameDataKeyId::HasCompleteTaskNum);
    return completeTaskNum_;
}

void GameData::sethasCompleteTaskNum(int count) {
    completeTaskNum_ = count;
    writeKey(GameDataKeyId::HasCompleteTaskNum);
}

void GameData::setPay(bool paid) {
    // Once true the flag stays: a later false is ignored, so a paying player is not turned back by
    // this setter.
    if (isPay_)
        return;
    isPay_ = paid;
    writeKey(GameDataKeyId::IsPay);
}

// ---- conditional setters

void GameData::setTodaySecondEnterFailTimes(int count) {
    // Counts from level 31 on; at 30 or below the call does nothing. The count stays in memory, as
    // no key is written.
    if (callOr(seam::levelManager().getUnlockLevelId, 1) > kFailTimesFromLevel)
        todayFailTimes_ = count;
}

namespace {
bool playingNewestLevel() {
    // Without a level manager both sides fall back to 1, so this is true.
    return callOr(seam::levelManager().getSelectLevelId, 1) == callOr(seam::levelManager().getUnlockLevelId, 1);
}
} // namespace

unsigned GameData::getNoReviveTimes() const {
    // On a replayed level the count reads 0, while the stored one is kept for the newest level.
    return playingNewestLevel() ? noReviveTimes_ : 0;
}

void GameData::setNoReviveTimes(unsigned count) {
    if (!playingNewestLevel() || callOr(seam::levelManager().getNowBattleType, 0) != 0)
        return;
    noReviveTimes_ = count;
    writeKey(GameDataKeyId::NoReviveTimes);
}

void GameData::setTurntableTicket(int count, bool refresh) {
    turntableTicket_ = static_cast<uint32_t>(count);
    if (refresh)
        seam::ui::refresh("UpdateTurntableUI");
    save(GameDataSaveType::TurntableTicket);
}

int GameData::getDoubleCount() {
    readKey(GameDataKeyId::DoubleCount);
    return doubleCount_;
}

bool GameData::canPopExItemTip() {
    int pre1 = getHaving(ItemType_PreProp1);
    int pre2 = getHaving(ItemType_PreProp2);
    // The amount shown is used, so a running tally decides here too. With one of the two items
    // 5000 is enough, with both none is needed, and with neither it takes 10000.
    int silver = getNewSaveData(GameNewSaveData_SecondaryGold);
    return (pre1 >= 1 && pre2 >= 1) || ((pre1 >= 1 || pre2 >= 1) && silver >= kExItemTipSecondaryWithOne) ||
           silver >= kExItemTipSecondaryAlone;
}

void GameData::loadGuideType() {
    // Up to level 3 no guide; levels 4, 5 and 7 have their own; level 6 keeps the one it had; later ones the last.
    constexpr int kNoGuideUpTo = 3;
    constexpr int kKeepGuideLevel = 6;
    constexpr uint32_t kLastGuide = 10;
    constexpr int kOwnGuideLevels[] = {4, 5, 7};
    // Level 5 gives guide 5 and level 8 gives 10. Without a level manager the level is 1, which
    // means no guide.
    int level = callOr(seam::levelManager().getUnlockLevelId, 1);
    if (level <= kNoGuideUpTo)
        currentGuideType_ = 0;
    else if (std::find(std::begin(kOwnGuideLevels), std::end(kOwnGuideLevels), level) != std::end(kOwnGuideLevels))
        currentGuideType_ = static_cast<uint32_t>(level);
    else if (level != kKeepGuideLevel)
        currentGuideType_ = kLastGuide;
    save(GameDataSaveType::GuideType);
}
