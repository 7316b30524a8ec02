/*
 * Keeps the behaviour record and sorts the player into a user type by payments, ads and videos.
 * `init` builds the record, takes over the stored type and then lets the rule correct it; the
 * recording calls after that change the same record. Without a record the recorders do nothing and
 * the getters return a neutral value or the caller's fallback. Remote settings are looked up by
 * control type and need no record.
 */
#include "Classes/net/stats/UserBehaviorAnalyze.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/net/Analytics.h"

namespace zorm {
namespace {

using I = RDGameTrait::Index;

constexpr int kBigPay = 10;
// Lower bounds on the whole-number `totalPay`: 1 to 5 is small, 6 to 9 middle, 10 and up big.
constexpr int kMiddlePay = 6;
constexpr int kSmallPay = 1;
// Both video bounds must be met; one alone leaves the player a free user.
constexpr int kStrongVideoRatio = 1;
constexpr int kStrongVideosPerDay = 3;
constexpr const char* kDefaultNewVersion = "1.0.0";

// Remote setting names by control type; a type past the end of its list has no setting.
constexpr const char* kBoolSettings[] = {"win_showads", "lose_showads", "revival_showvideo", "show_countdown"};
// The position is the enum value, so entries here and in `ControlTypeInt` must keep the same
// order: `LoseShowAdsLevel` is 2 and reads "lose_showads_level".
constexpr const char* kIntSettings[] = {"win_showads_level", "win_showads_times", "lose_showads_level",
                                        "lose_showads_times"};
constexpr const char* kDoubleSettings[] = {"revival_showvideo_percent", "task_showvideo_percent",
                                           "exitem_discount_percent"};

// N comes from the array itself, so a longer list needs no other change. Type 3 in the three
// double settings gives null, as does a negative type.
template <std::size_t N>
const char* settingName(const char* const (&names)[N], int type) {
    return type >= 0 && static_cast<std::size_t>(type) < N ? names[type] : nullptr;
}

} // namespace

bool UserBehaviorAnalyze::init() {
    data_ = std::make_unique<RDBehaviorData>();
    data_->init();
    // The stored type has to be in place before the check, which compares against it and writes
    // only on a difference.
    userType_ = static_cast<UserType>(data_->get(I::storedUserType));
    checkUserType();
    trackEventDefault("AppStartEach");
    return true;
}

// Nothing is saved here; counts not yet written are dropped with the record.
void UserBehaviorAnalyze::reset() {
    data_.reset();
    userType_ = UserType::UserDefault;
    combinationCounts_.clear();
    combinationStartDays_.clear();
}

// Needs a record; `checkUserType` tests for it first. The first match wins, so payment outranks
// ads and videos. With no payment, 12 ads, ratio 1 and 2 videos per day, the last bound fails and
// the result is `UserFree`.
UserType UserBehaviorAnalyze::ruleUserType() const {
    int pay = data_->get(I::totalPay);
    if (pay >= kBigPay)
        return UserType::UserBigPay;
    if (pay >= kMiddlePay)
        return UserType::UserMiddlePay;
    if (pay >= kSmallPay)
        return UserType::UserSmallPay;
    if (data_->get(I::adsShown) == 0)
        return UserType::UserDefault;
    if (data_->get(I::videoRatio) >= kStrongVideoRatio && data_->get(I::videosPerDay) >= kStrongVideosPerDay)
        return UserType::UserStrongvideo;
    return UserType::UserFree;
}

void UserBehaviorAnalyze::checkUserType() {
    if (!data_)
        return;
    UserType type = ruleUserType();
    // An unchanged type costs no write to storage.
    if (type != userType_) {
        userType_ = type;
        data_->at(I::storedUserType) = static_cast<int32_t>(type);
        save(SaveType::Behavior);
    }
}

bool UserBehaviorAnalyze::isPayUserType() const {
    return userType_ == UserType::UserSmallPay || userType_ == UserType::UserMiddlePay ||
           userType_ == UserType::UserBigPay;
}

void UserBehaviorAnalyze::save(SaveType type) {
    if (data_)
        data_->save(type);
}

void UserBehaviorAnalyze::recordPayBehavior(float amount) {
    if (data_)
        data_->recordPayBehavior(amount);
}

void UserBehaviorAnalyze::recordADShowBehavior() {
    if (data_)
        data_->recordADShowBehavior();
}

void UserBehaviorAnalyze::recordVideoCompleteBehavior() {
    if (data_)
        data_->recordVideoCompleteBehavior();
}

// Changes the value in memory only; it lasts once `save` is called. A reset gives 0, not 1: from
// 4, a plain call gives 5 and a reset gives 0.
void UserBehaviorAnalyze::recordWinOrLoseBehavior(bool win, bool reset) {
    if (!data_)
        return;
    int32_t& count = data_->at(win ? I::winCount : I::loseCount);
    count = reset ? 0 : count + 1;
}

// The two streaks are independent: counting a win leaves the lose streak as it was, so ending that
// takes a second call with `win` false and `reset` true.
void UserBehaviorAnalyze::recordContinuousWinOrLoseBehavior(bool win, bool reset) {
    if (!data_)
        return;
    int32_t& count = data_->at(win ? I::winStreak : I::loseStreak);
    count = reset ? 0 : count + 1;
}

int UserBehaviorAnalyze::getWinOrLoseTimes(bool win) const {
    return data_ ? data_->get(win ? I::winCount : I::loseCount) : 0;
}

int UserBehaviorAnalyze::getContinuousWinOrLoseTimes(bool win) const {
    return data_ ? data_->get(win ? I::winStreak : I::loseStreak) : 0;
}

// The fallback stands in for a missing record, not for an empty name, which is returned as it is.
std::string UserBehaviorAnalyze::getPlayerName(const std::string& fallback) const {
    return data_ ? data_->getPlayerName() : fallback;
}

void UserBehaviorAnalyze::setPlayerName(const std::string& name) {
    if (data_)
        data_->setPlayerName(name);
}

// A type without a setting answers true, so the thing it controls is shown.
bool UserBehaviorAnalyze::getIsShow(ControlTypeBool type) const {
    const char* name = settingName(kBoolSettings, static_cast<int>(type));
    return name ? bridge::host().getRemoteConfigBoolean(name) : true;
}

int UserBehaviorAnalyze::getValueInt(ControlTypeInt type) const {
    const char* name = settingName(kIntSettings, static_cast<int>(type));
    return name ? bridge::host().getRemoteConfigInt(name) : 0;
}

double UserBehaviorAnalyze::getValueDouble(ControlTypeDouble type) const {
    const char* name = settingName(kDoubleSettings, static_cast<int>(type));
    return name ? bridge::host().getRemoteConfigDouble(name) : 0.0;
}

long UserBehaviorAnalyze::getValueLong(ControlTypeLong) const {
    return 0;
}

// An empty remote text counts as not set and gives the default; types other than `NewVersion` give
// an empty string.
std::string UserBehaviorAnalyze::getValueString(ControlTypeString type) const {
    if (type != ControlTypeString::NewVersion)
        return {};
    std::string text = bridge::host().getRemoteConfigString("NewVersion");
    return text.empty() ? kDefaultNewVersion : text;
}

} // namespace zorm
