/*
 * Keeps the dice event's points, token cell and counters in integer maps that are written back to
 * the store as they change, and owns the single activity object, whose presence means the event is
 * open. InitAllactivity has to run first, because a write made before it would replace the saved
 * maps with empty ones. After that the one-second tick opens the event, counts it down and closes
 * it. Points won in a level wait in a separate map, in memory only, until they are banked.
 */
#include "Classes/events/dice/Activity2Manager.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/GameData.h"
#include "Classes/data/StoredKey.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/events/dice/HalloweenActivity.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <array>

namespace zorm {

namespace {

// The dice event's keys, as players' stores hold them.
namespace keys {
inline const StoredKey<storedform::IntMap> kTargets{"UserDefault_ActivityTargetCount", {}};
inline const StoredKey<storedform::IntMap> kSteps{"UserDefault_ActivityCurrentStep", {}};
inline const StoredKey<storedform::IntMap> kEvents{"UserDefault_HalloweenActivity", {}};
inline const StoredKey<storedform::Bool> kFirstUnlock{"UserDefault_IsFirstUnlockAct", true};
} // namespace keys

// The day's counters: entry, analytics name, and the text its value goes out in.
struct DailyCounter {
    Activity2Manager::Entry entry;
    const char* name;
    const char* text;
};
// Adding by name, sending and clearing all walk this table, so a new counter of the day needs its
// entry and a row here, with one {} in the text for the value.
constexpr std::array<DailyCounter, 5> kDailyCounters = {{
    {Activity2Manager::LapsToday, "circle_finish", "action,finish_{}"},
    {Activity2Manager::GiftsToday, "get_num", "action,num_{}"},
    {Activity2Manager::PointsToday, "collection_num", "action,num_{}"},
    {Activity2Manager::DiceUsedToday, "dice_use", "action,use_{}"},
    {Activity2Manager::DiceBoughtToday, "dice_buy", "action,use_{}"},
}};

constexpr int kNoUserType = -1;
constexpr int kFirstLap = 1;
// A first completed lap on a lap entry that was never set makes it the second.
constexpr int kSecondLap = 2;
constexpr FormType kFreeDicePopup = 2;
constexpr const char* kSideButtonsRefresh = "UpdateMapSaleProducts";

bool isDice(int type) {
    return type == ActivityType_Dice;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares Activity2,
// and unique_ptr needs the full type to delete it.
Activity2Manager::Activity2Manager() = default;
Activity2Manager::~Activity2Manager() = default;

void Activity2Manager::reset() {
    if (activity_)
        activity_->unscheduleRunBar();
    activity_.reset();
    surplusText_.clear();
    surplusSeconds_ = 0;
    hintDice_ = -1;
    goToRequest_ = standbyAfterRewards = false;
    firstUnlock_ = true;
    introFlags_.clear();
    targets_.clear();
    steps_.clear();
    events_.clear();
    levelTargets_.clear();
}

HalloweenActivity* Activity2Manager::getHalloween() const {
    // The cast holds because InitOpenActivity is the one place that fills activity_, and it builds
    // a HalloweenActivity. The result is null while the event is closed.
    return static_cast<HalloweenActivity*>(activity_.get());
}

void Activity2Manager::storeTargets() const {
    keys::kTargets.write(targets_);
}

void Activity2Manager::storeSteps() const {
    keys::kSteps.write(steps_);
}

void Activity2Manager::storeEvents() const {
    keys::kEvents.write(events_);
}

// ---------------------------------------------------------------- opening and closing

void Activity2Manager::InitAllactivity() {
    if (activity_)
        return;
    // The maps are read first: the open test counts the dice from them.
    targets_ = keys::kTargets.read();
    steps_ = keys::kSteps.read();
    events_ = keys::kEvents.read();
    InitOpenActivity(ActivityType_Dice);
}

int Activity2Manager::InitOpenActivity(int type) {
    // Returns the seconds left, or 0 when the event is not open. The open test is the activity's
    // own method, so the object is built first and dropped again if the test fails. That drop
    // leaves the saved maps alone; wiping them is CloseActivity's work.
    if (!isDice(type))
        return 0;
    if (!activity_)
        activity_ = std::make_unique<HalloweenActivity>();
    if (!activity_->ActivityIsOpen()) {
        activity_.reset();
        return 0;
    }
    // The event ends with the server's Sunday.
    const auto server = ActivityTimeSystem::getInstance().getServerTime();
    surplusSeconds_ = TimeSystem::getWeekTimeRemaining(eng::clock::utcTime(server));
    return surplusSeconds_;
}

void Activity2Manager::CloseActivity(int type) {
    if (!isDice(type))
        return;
    // The bar's schedule is stopped while the activity still exists, and the activity is gone
    // before the side buttons refresh, so a refresh that asks finds the event closed.
    if (activity_)
        activity_->unscheduleRunBar();
    surplusText_.clear();
    activity_.reset();
    seam::ui::refresh(kSideButtonsRefresh, true);
    // The wipe runs with no activity too: the week's turn needs it.
    events_[Lap] = 0;
    targets_.erase(ActivityType_Dice);
    steps_.erase(ActivityType_Dice);
    storeSteps();
    storeEvents();
    storeTargets();
    GameData::getInstance().setFirstPopForm(kFreeDicePopup, false);
}

void Activity2Manager::resetActivity(int type) {
    // The wipe comes before the new open test, so the test sees no points from the old week.
    CloseActivity(type);
    InitOpenActivity(type);
}

void Activity2Manager::RefershAllActivity() {
    if (!activity_) {
        // The text stays empty on the tick that opens the event; the next tick fills it.
        InitOpenActivity(ActivityType_Dice);
        return;
    }
    surplusText_ = TimeSystem::formatTime(surplusSeconds_, true, false, false, false, true);
    // The text is made before the count drops. With 2 left, this tick shows 2 and leaves 1; the
    // next leaves 0, clears the text and closes the event.
    const int before = surplusSeconds_--;
    if (before <= 1) {
        surplusText_.clear();
        CloseActivity(ActivityType_Dice);
    }
}

void Activity2Manager::UpdateAllActivity(int type) {
    if (isDice(type) && activity_)
        activity_->updateActiviteState();
}

bool Activity2Manager::AvtivityIsOpen(int type) {
    if (!isDice(type) || !activity_)
        return false;
    // This question has a side effect: the first time it finds the event open it reports the
    // unlock and clears the stored flag, so later calls report nothing.
    if (getIsFirstUnlock()) {
        bridge::host().trackEvent("dice_event", "action,unlock_user");
        setIsFirstUnlock(false);
    }
    return true;
}

std::string Activity2Manager::GetSurplusTime(int type, bool empty) const {
    if (!isDice(type) || empty || !activity_)
        return "";
    return surplusText_;
}

// ---------------------------------------------------------------- points and dice

int Activity2Manager::getActivityTarget(int type) const {
    // Reads the map directly, so it answers with the saved points even while no activity is held.
    // A type with no entry gives 0.
    auto it = targets_.find(type);
    return isDice(type) && it != targets_.end() ? it->second : 0;
}

int Activity2Manager::diceHeld() const {
    // Only points are saved; dice are derived from them. Integer division drops the points short
    // of a whole die.
    return getActivityTarget(ActivityType_Dice) / HalloweenActivity::kPointsPerDie;
}

std::pair<int, int> Activity2Manager::GetActivityPropAndTargetCount(int type) {
    if (!isDice(type) || !activity_)
        return {0, 0};
    return activity_->GetPropAndTarget();
}

void Activity2Manager::addActivityTarget(int type, int points) {
    // Changes and saves the total itself, unlike AddActivityTarget, whose name differs only in its
    // first letter and which hands the points to the activity. A negative amount lowers the total
    // but is left out of the day's collection counter.
    if (!isDice(type) || !activity_)
        return;
    targets_[type] += points;
    storeTargets();
    if (points > 0)
        AddHalloweenDailyDotValue("collection_num", points);
}

bool Activity2Manager::AddActivityTarget(int type, int points) {
    return isDice(type) && activity_ && activity_->AddTarget(points);
}

bool Activity2Manager::UseActivityProp(int type) {
    if (!isDice(type) || !activity_)
        return false;
    // The count is taken before UseProp runs. With 10 dice or fewer the mark falls to 0, so a
    // later count of 10 is above it and can raise the hint again; with 11 the mark stays.
    if (diceHeld() < kHintDice + 1)
        hintDice_ = 0;
    return activity_->UseProp();
}

void Activity2Manager::resetActivityTarget(int type) {
    targets_.erase(type);
    storeTargets();
}

int Activity2Manager::getActivityStep(int type) const {
    auto it = steps_.find(type);
    return isDice(type) && it != steps_.end() ? it->second : 0;
}

void Activity2Manager::setActivityStep(int type, int cell) {
    if (!isDice(type))
        return;
    steps_[type] = cell;
    storeSteps();
}

void Activity2Manager::resetActivityStep(int type) {
    steps_.erase(type);
    storeSteps();
}

// ---------------------------------------------------------------- the event map

int Activity2Manager::entry(Entry e) const {
    // Looks up without inserting. Using operator[] here would create entries, and
    // PushHalloweenDailyDotValue sends every daily counter that is present, even at 0.
    auto it = events_.find(e);
    return it == events_.end() ? 0 : it->second;
}

int Activity2Manager::getHalloweenActUserType() {
    // The first read saves -1, so an entry that was never set stays distinct from a user type of
    // 0.
    if (!events_.count(UserType)) {
        events_[UserType] = kNoUserType;
        storeEvents();
    }
    return events_[UserType];
}

void Activity2Manager::setHalloweenActUserType(int value) {
    events_[UserType] = value;
    storeEvents();
}

int Activity2Manager::getHalloweenActWheel() {
    if (!events_.count(Lap)) {
        events_[Lap] = kFirstLap;
        storeEvents();
    }
    return events_[Lap];
}

void Activity2Manager::addHalloweenActWheel() {
    // A missing entry and the 0 left by a close are treated alike: both become 2, while 2 becomes
    // 3.
    const int lap = entry(Lap);
    events_[Lap] = lap == 0 ? kSecondLap : lap + 1;
    storeEvents();
}

void Activity2Manager::setHalloweenActWheel(int value) {
    events_[Lap] = value;
    storeEvents();
}

int Activity2Manager::getHalloweenActWheelGift() {
    if (!events_.count(RollsSinceLap)) {
        events_[RollsSinceLap] = 0;
        storeEvents();
    }
    return events_[RollsSinceLap];
}

void Activity2Manager::setHalloweenActWheelGift(int value) {
    events_[RollsSinceLap] = value;
    storeEvents();
}

void Activity2Manager::addHalloweenActWheelGift() {
    events_[RollsSinceLap] = entry(RollsSinceLap) + 1;
    storeEvents();
}

void Activity2Manager::addHallweenDailyWheel() {
    events_[LapsToday] = entry(LapsToday) + 1;
    storeEvents();
}

int Activity2Manager::getHallweenDailyWheel() const {
    return entry(LapsToday);
}

void Activity2Manager::AddHalloweenDailyDotValue(const std::string& name, int n) {
    // A name that matches no row changes no counter. A counter not yet in the map starts from 0.
    for (const auto& counter : kDailyCounters)
        if (name == counter.name)
            events_[counter.entry] = entry(counter.entry) + n;
    storeEvents();
}

void Activity2Manager::PushHalloweenDailyDotValue() {
    for (const auto& counter : kDailyCounters) {
        auto it = events_.find(counter.entry);
        // Counters that are absent are not sent. With 3 gifts the event is "get_num" with
        // "action,num_3"; fmt::runtime is needed because the pattern comes from the table and
        // cannot be checked at compile time. Clearing afterwards keeps the same values from going
        // out twice.
        if (it != events_.end())
            bridge::host().trackEvent(counter.name, fmt::format(fmt::runtime(counter.text), it->second));
    }
    ClearHalloweenDailyDotValue();
}

void Activity2Manager::ClearHalloweenDailyDotValue() {
    for (const auto& counter : kDailyCounters)
        events_.erase(counter.entry);
    storeEvents();
}

// The lap counter is put back at once, so the next day's send always carries it.
void Activity2Manager::resetHallweenDailyWheel() {
    events_[LapsToday] = 0;
    storeEvents();
}

// ---------------------------------------------------------------- in a level

bool Activity2Manager::InitHalloweenActivityLevelCollect(int moves, zq::UIBase* widget, zq::UIBase* form) {
    if (!activity_)
        return false;
    // The activity takes form before widget, the reverse of this method's order. Both are UIBase
    // pointers, so the compiler would not notice a swap.
    activity_->InitCurrentLevelTargetCollecter(moves, form, widget, false);
    // Without a widget, or without the named bar in it, InitBarSchedule is given null.
    auto* bar = widget ? widget->getChildByName<zq::UIProgressBar>(HalloweenActivity::kBarName) : nullptr;
    activity_->InitBarSchedule(bar);
    return true;
}

bool Activity2Manager::CollectHalloweenTarget() {
    return activity_ && activity_->CollectTargetAndShow();
}

void Activity2Manager::SetHalloweenActivityLevelIsRevive() {
    if (activity_)
        activity_->InitCurrentLevelTargetCollecter(0, nullptr, nullptr, true);
}

void Activity2Manager::addLevelTarget(int type, int n) {
    // Level points are kept even with no activity and are never stored, so a restart loses those
    // not yet banked.
    if (isDice(type))
        levelTargets_[type] += n;
}

int Activity2Manager::getLevelAddTarget(int type) const {
    auto it = levelTargets_.find(type);
    return it == levelTargets_.end() ? 0 : it->second;
}

void Activity2Manager::cleraLevelTarget(int type) {
    levelTargets_.erase(type);
}

void Activity2Manager::FlyHalloweenIcon(eng::Vec2 position) {
    if (activity_)
        activity_->FlyIcon(position);
}

// ---------------------------------------------------------------- the paid-dice hint

bool Activity2Manager::isPopGoToActivityWithPay(int type) {
    // True only with ten dice or more and the map open. In a level it leaves a request that
    // isPopGoToActivity can take up later; with neither form open it leaves none.
    if (!isDice(type) || diceHeld() < kHintDice)
        return false;
    auto& ui = zq::UIManager::getInstance();
    if (ui.getFormByName(kMapForm))
        return true;
    // In a level the hint waits for the map.
    if (ui.getFormByName(kLevelForm))
        goToRequest_ = true;
    return false;
}

void Activity2Manager::PopGoToActivityWithPayOver(int type) {
    if (!isDice(type))
        return;
    hintDice_ = diceHeld();
    goToRequest_ = false;
}

void Activity2Manager::popBuyDice(int type) {
    if (!AvtivityIsOpen(type) || !isPopGoToActivityWithPay(type))
        return;
    // The count is marked as hinted before the form opens, so isPopGoToActivity stays quiet until
    // more dice are held.
    PopGoToActivityWithPayOver(type);
    auto* form = zq::UIManager::getInstance().popUpFormByName(kPayDiceForm, true);
    if (form && dice::openers().initPayDice)
        dice::openers().initPayDice(form, diceHeld());
}

bool Activity2Manager::isPopGoToActivity(int type) {
    if (!isDice(type))
        return false;
    // The first question after start-up only arms the hint.
    if (hintDice_ == -1) {
        hintDice_ = 0;
        return false;
    }
    const int held = diceHeld();
    // Three things must hold: ten dice, more than at the last hint, and a pending request. With
    // the mark at 12, holding 12 gives false; holding 13 with a request gives true and moves the
    // mark to 13.
    if (held < kHintDice || held <= hintDice_ || !goToRequest_)
        return false;
    goToRequest_ = false;
    hintDice_ = held;
    return true;
}

bool Activity2Manager::getIsFirstUnlock() const {
    return keys::kFirstUnlock.read();
}

void Activity2Manager::setIsFirstUnlock(bool first) {
    firstUnlock_ = first;
    keys::kFirstUnlock.write(first);
}

bool Activity2Manager::getIsFirstPopIntro(int type) const {
    auto it = introFlags_.find(type);
    // A type with no entry counts as first. The flags are not saved, so each start of the game
    // begins with them unset.
    return it == introFlags_.end() || it->second;
}

void Activity2Manager::setIsFirstPopIntro(int type, bool first) {
    introFlags_[type] = first;
}

namespace dice {
Openers& openers() {
    // A function-local static is built on the first call, so the slots exist whenever a form fills
    // them, whatever the order of static initialisation.
    static Openers slots;
    return slots;
}
} // namespace dice

} // namespace zorm
