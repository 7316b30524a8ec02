/*
 * Sends each classification milestone to analytics and keeps operation counters, with both states
 * mirrored in the key-value store. load has to run first: it reads the milestone states, clears
 * the daily counters on a new day, counts this start and begins the online timer. Later events
 * enter through StartCheckEventByType, which refreshes the unlocked level, runs the matching check
 * and saves the counters. The milestone checks and the timer all end in setFinishedByClassifyType,
 * which sends a label and marks it reached.
 */
#include "Classes/net/stats/PlayerClassify.h"

#include "Classes/data/GameData.h"
#include "Classes/data/seam/LevelManager.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

namespace {

// Indexed by ClassifyLabelType, so the order must follow the enum; the assertion below compares
// only the counts. Each text is also a store key: correcting its spelling would make a reached
// milestone read as open and be sent again.
constexpr const char* kLabelNames[] = {
    "UseTime30min",  "UseTime60min", "CoutinueSign3days", "CoutinueSign5days", "CoutinueSign7days", "Pass16levels",
    "Pass30levels",  "Pass50levels", "Pass100levels",     "Pass200levels",     "Pass300levels",     "Pass400levels",
    "Pass500levels", "revival1",     "revival2",          "revival3",          "revival5",          "useprop1",
    "useprop2",      "useprop3",     "useprop5",
};
static_assert(std::size(kLabelNames) == static_cast<std::size_t>(ClassifyLabelType::Count));

// The daily-first flag of the player data that marks today's reset of the daily counters.
constexpr int kDailyResetFlag = 21;

constexpr float kHalfHour = 1800.f;
constexpr float kHour = 3600.f;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;

struct Threshold {
    int reached;
    ClassifyLabelType label;
};
constexpr Threshold kSignInDays[] = {
    {3, ClassifyLabelType::CoutinueSign3days},
    {5, ClassifyLabelType::CoutinueSign5days},
    {7, ClassifyLabelType::CoutinueSign7days},
};
// Must stay in ascending order, because event_passlevel stops at the first level not reached.
constexpr Threshold kPassLevels[] = {
    {16, ClassifyLabelType::Pass16levels},   {30, ClassifyLabelType::Pass30levels},
    {50, ClassifyLabelType::Pass50levels},   {100, ClassifyLabelType::Pass100levels},
    {200, ClassifyLabelType::Pass200levels}, {300, ClassifyLabelType::Pass300levels},
    {400, ClassifyLabelType::Pass400levels}, {500, ClassifyLabelType::Pass500levels},
};
constexpr Threshold kRevivals[] = {
    {1, ClassifyLabelType::revival1},
    {2, ClassifyLabelType::revival2},
    {3, ClassifyLabelType::revival3},
    {5, ClassifyLabelType::revival5},
};
constexpr Threshold kBoosters[] = {
    {1, ClassifyLabelType::useprop1},
    {2, ClassifyLabelType::useprop2},
    {3, ClassifyLabelType::useprop3},
    {5, ClassifyLabelType::useprop5},
};

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

int32_t now() {
    return static_cast<int32_t>(eng::clock::nowSeconds());
}

} // namespace

// The cast turns a negative value into a huge index, so one comparison rejects both ends.
std::string PlayerClassify::getClassifyTypeName(ClassifyLabelType label) {
    auto i = static_cast<std::size_t>(label);
    return i < std::size(kLabelNames) ? kLabelNames[i] : "";
}

// The daily reset must come before the counters are loaded, since loading adds this start to
// today's count and a later reset would wipe it from the store. Each call counts as a start.
void PlayerClassify::load() {
    initMapData();
    resetPlayerOperationData();
    loadPlayerOperationData();
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { onOnlineTime(dt); }, this, onlineInterval,
                                                         false, kOnlineTimerKey);
}

// Clears memory only; the stored values stay. Until load runs again the labels read as open, so a
// milestone already sent could be sent again.
void PlayerClassify::reset() {
    eng::Director::getInstance().getScheduler().unschedule(kOnlineTimerKey, this);
    unlockLevel = 1;
    openGameTotal = clickVideo3Day = clickVideo3DayStamp = clickVideoToday = 0;
    useProp1Day = useProp7Day = useProp7DayStamp = popMore5Total = 0;
    onlineSeconds = 0;
    lastPayTime = openGameToday = openGame3Day = openGame3DayStamp = 0;
    firstSignInSeconds = firstSignInHour = 0;
    labelValues.clear();
}

void PlayerClassify::initMapData() {
    for (const char* name : kLabelNames)
        labelValues[name] = store().getIntegerForKey(name, kLabelOpen);
}

void PlayerClassify::resetPlayerOperationData() {
    auto& data = GameData::getInstance();
    if (data.isDailyFirstReach(kDailyResetFlag))
        return;
    for (const char* key : {"S_clickVideoCountEveryDay", "S_USEPROPCOUNT_1DAY", "S_OPENGAMECOUNT_1DAY"})
        store().setIntegerForKey(key, 0);
    data.setDailyFirstReach(kDailyResetFlag, true);
}

// Loading and saving both walk this table, so a counter added here is handled by both under the
// same key.
const std::vector<PlayerClassify::Counter>& PlayerClassify::counters() {
    static const std::vector<Counter> table = {
        {&PlayerClassify::openGameTotal, "S_OPENGAMECOUNTTOTAL", Missing::Zero, true},
        {&PlayerClassify::clickVideo3Day, "S_CLICKVIDEOCOUNT_3DAY", Missing::Zero, false},
        {&PlayerClassify::clickVideo3DayStamp, "S_CLICKVIDEOCOUNT_3DAY_TIMESTAMP", Missing::Now, false},
        {&PlayerClassify::clickVideoToday, "S_clickVideoCountEveryDay", Missing::Zero, false},
        {&PlayerClassify::useProp1Day, "S_USEPROPCOUNT_1DAY", Missing::Zero, false},
        {&PlayerClassify::useProp7Day, "S_USEPROPCOUNT_7DAY", Missing::Zero, false},
        {&PlayerClassify::useProp7DayStamp, "S_USEPROPCOUNT_7DAY_TIMESTAMP", Missing::Now, false},
        {&PlayerClassify::popMore5Total, "S_POPMORE5FORMCOUNTTOTAL", Missing::Zero, false},
        {&PlayerClassify::lastPayTime, "S_lastAnyPaySuccessTimestamp", Missing::Now, false},
        {&PlayerClassify::openGameToday, "S_OPENGAMECOUNT_1DAY", Missing::Zero, true},
        {&PlayerClassify::openGame3Day, "S_OPENGAMECOUNT_3DAY", Missing::Zero, true},
        {&PlayerClassify::openGame3DayStamp, "S_OPENGAMECOUNT_3DAY_Timestamp", Missing::Now, false},
        {&PlayerClassify::firstSignInSeconds, "S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", Missing::Now, false},
        {&PlayerClassify::firstSignInHour, "S_DAYSFIRSTSIGININTIMESTAMP_HOURS", Missing::LocalHour, false},
    };
    return table;
}

int32_t PlayerClassify::missingValue(Missing missing) {
    switch (missing) {
    case Missing::Now: return now();
    case Missing::LocalHour: return eng::clock::localTime(eng::clock::nowSeconds()).tm_hour;
    case Missing::Zero: break;
    }
    return 0;
}

void PlayerClassify::loadPlayerOperationData() {
    for (const auto& counter : counters()) {
        int32_t value = store().getIntegerForKey(counter.key, missingValue(counter.missing));
        // An absent openGameTotal reads 0 and becomes 1 on the first start; a stored 4 becomes 5.
        this->*counter.member = counter.countsThisStart ? value + 1 : value;
    }
    // Written back at once, so a time stamp that defaulted to now stays fixed from the first start
    // instead of moving with each run.
    savePlayerOperationData();
}

void PlayerClassify::savePlayerOperationData() {
    for (const auto& counter : counters())
        store().setIntegerForKey(counter.key, this->*counter.member);
}

void PlayerClassify::refreshCurUnLockLevel() {
    auto& fn = seam::levelManager().getUnlockLevelId;
    // Without the hook the level is 1, below the lowest threshold of 16, so no level milestone is
    // sent.
    unlockLevel = fn ? fn() : 1;
}

// Adds the nominal interval and ignores the measured time: 30 ticks of 60 seconds give 1800, 60
// ticks give 3600. Later ticks pass the comparisons again, but a reached label returns early.
void PlayerClassify::onOnlineTime(float) {
    onlineSeconds += onlineInterval;
    if (onlineSeconds >= kHalfHour)
        setFinishedByClassifyType(ClassifyLabelType::UseTime30min);
    if (onlineSeconds >= kHour)
        setFinishedByClassifyType(ClassifyLabelType::UseTime60min);
}

// Only SignIn uses value, as the day of the streak. The level is refreshed first because
// event_passlevel compares it.
void PlayerClassify::StartCheckEventByType(ClassifyEventType type, int value) {
    refreshCurUnLockLevel();
    switch (type) {
    case ClassifyEventType::SignIn: event_siginIn(value); break;
    case ClassifyEventType::PassLevel: event_passlevel(); break;
    case ClassifyEventType::Pay: event_pay(); break;
    case ClassifyEventType::Revive: event_revive(); break;
    case ClassifyEventType::UseItem: event_useItem(); break;
    }
    savePlayerOperationData();
}

// The day must match exactly: day 5 marks only the five-day label, day 4 marks none.
void PlayerClassify::event_siginIn(int day) {
    for (const auto& step : kSignInDays)
        if (day == step.reached)
            setFinishedByClassifyType(step.label);
}

void PlayerClassify::event_passlevel() {
    for (const auto& step : kPassLevels) {
        // With level 35 unlocked, 16 and 30 are marked and the loop ends at 50.
        if (unlockLevel < step.reached)
            break;
        setFinishedByClassifyType(step.label);
    }
}

// Finishes no milestone; it only moves the time from which getCurTimeTillLastPay counts.
void PlayerClassify::event_pay() {
    setTimeStampForAnyPay(now());
}

namespace {

// Tests each step separately, so 3 revivals mark the labels for 1, 2 and 3 but not 5. The
// parameter accepts only tables of exactly four steps, and without a behavior record nothing is
// marked.
void finishReached(PlayerClassify& self, const Threshold (&steps)[4], zorm::RDGameTrait::Index value) {
    auto* record = zorm::UserBehaviorAnalyze::getInstance().getData();
    if (!record)
        return;
    for (const auto& step : steps)
        if (record->get(value) >= step.reached)
            self.setFinishedByClassifyType(step.label);
}

} // namespace

void PlayerClassify::event_revive() {
    finishReached(*this, kRevivals, zorm::RDGameTrait::revivals);
}

void PlayerClassify::event_useItem() {
    finishReached(*this, kBoosters, zorm::RDGameTrait::boostersUsed);
}

void PlayerClassify::addPopMore5FormCountTotal() {
    ++popMore5Total;
    store().setIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", popMore5Total);
}

int PlayerClassify::getValueByClassifyType(ClassifyLabelType label) const {
    std::string name = getClassifyTypeName(label);
    // A label without a name counts as reached, so callers do not take it for one still to be
    // earned.
    if (name.empty())
        return kLabelReached;
    auto it = labelValues.find(name);
    return it == labelValues.end() ? kLabelOpen : it->second;
}

void PlayerClassify::setValueByClassifyType(ClassifyLabelType label, int value) {
    std::string name = getClassifyTypeName(label);
    if (name.empty())
        return;
    labelValues[name] = value;
    store().setIntegerForKey(name, value);
}

// The first call sends the event and stores 1; later calls find that state and return before
// sending.
void PlayerClassify::setFinishedByClassifyType(ClassifyLabelType label) {
    std::string name = getClassifyTypeName(label);
    if (name.empty() || getValueByClassifyType(label) == kLabelReached)
        return;
    trackEventDefault(name);
    setValueByClassifyType(label, kLabelReached);
}

void PlayerClassify::setTimeStampForAnyPay(int time) {
    lastPayTime = time;
    store().setIntegerForKey("S_lastAnyPaySuccessTimestamp", lastPayTime);
}

// Before the first payment this counts from the first start, whose time load stored as the
// default.
int PlayerClassify::getCurTimeTillLastPay() const {
    return now() - lastPayTime;
}

// Numbers days from 1. A first sign-in in hour 22 leaves 86400 - 79200 = 7200 seconds: up to 7200
// elapsed is day 1, 7201 to 93600 is day 2, and 93601 begins day 3.
int PlayerClassify::getTotalDaysTillFirstSiginIn() const {
    int firstDayLeft = kSecondsPerDay - firstSignInHour * kSecondsPerHour;
    int elapsed = now() - firstSignInSeconds;
    if (elapsed <= firstDayLeft)
        return 1;
    int after = elapsed - firstDayLeft;
    return 1 + after / kSecondsPerDay + (after % kSecondsPerDay > 0 ? 1 : 0);
}

void PlayerClassify::classifyEvent(const std::string& name) {
    trackEventDefault(name);
}
