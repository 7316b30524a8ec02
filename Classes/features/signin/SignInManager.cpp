#include "Classes/features/signin/SignInManager.h"

#include "Classes/data/ItemType.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/PlayerClassify.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

namespace {

// The editor table of the seven days; each link is one reward: the linked row is the item kind, value 1 the count.
constexpr int kSignInTable = 22;
constexpr int kFullLadder = SignInManager::kDays;
constexpr const char* kRefresh = "RefreshSignInUI";

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int today() {
    return TimeSystem::getInstance()->getDays();
}
zorm::RDBehaviorData* behaviour() {
    return zorm::UserBehaviorAnalyze::getInstance().getData();
}

} // namespace

void SignInManager::load() {
    signIn7DaysLoad();
    readSignIn7DaysDataFromEditor();
}

void SignInManager::signIn7DaysLoad() {
    const int day = today();
    progress_ = kv().getIntegerForKey(kProgressKey, 0);
    nextDay_ = kv().getIntegerForKey(kNextDayKey, day);
    lastDay_ = kv().getIntegerForKey(kLastDayKey, day - 1);
    if (day - lastDay_ >= 2)
        reset(day); // a day was missed
    else if (day == nextDay_ && progress_ >= kFullLadder && !isTodaySignIn7DaysOver())
        reset(day); // the day after a full ladder starts a new one
}

void SignInManager::reset(int day) {
    progress_ = 0;
    nextDay_ = day;
    lastDay_ = day - 1;
    signIn7DaysSave();
}

void SignInManager::readSignIn7DaysDataFromEditor() {
    auto& tables = zq::EditorDataManager::getInstance();
    const int rows = tables.getDataCountByType(kSignInTable);
    for (int day = 0; day < kDays; ++day) {
        auto& list = rewards_[static_cast<std::size_t>(day)];
        list.clear();
        if (day >= rows)
            continue;
        for (int i = 0; i < tables.getLinkDataCount(kSignInTable, day); ++i) {
            auto kind = static_cast<ItemType>(tables.getLinkDataIndex(kSignInTable, day, i));
            list.emplace_back(kind, tables.getLinkDataValue1(kSignInTable, day, i), RewardInfo::isOneHourKind(kind));
        }
    }
}

void SignInManager::signIn7DaysSave() {
    kv().setIntegerForKey(kProgressKey, progress_);
    kv().setIntegerForKey(kNextDayKey, nextDay_);
    kv().setIntegerForKey(kLastDayKey, lastDay_);
}

void SignInManager::signIn7DaysSignIn() {
    ++progress_;
    trackEventToJava("daily_sign", fmt::format("action,sign_{}", progress_));
    const int day = today();
    nextDay_ = day + 1;
    lastDay_ = day;
    signIn7DaysSave();
    if (auto* record = behaviour()) {
        record->at(zorm::RDGameTrait::todaySignIn7Done) = 1;
        zorm::UserBehaviorAnalyze::getInstance().save(zorm::SaveType::EveryDay);
    }
    GameInfoStats::getInstance().statsSignIn7Days(progress_);
    PlayerClassify::getInstance().StartCheckEventByType(ClassifyEventType::SignIn, progress_);
}

bool SignInManager::isTodaySignIn7DaysOver() const {
    auto* record = behaviour();
    return record && record->flag(zorm::RDGameTrait::todaySignIn7Done);
}

void SignInManager::setTodayPopedSignIn7Days() {
    if (auto* record = behaviour()) {
        record->at(zorm::RDGameTrait::todaySignIn7Shown) = 1;
        zorm::UserBehaviorAnalyze::getInstance().save(zorm::SaveType::EveryDay);
    }
}

bool SignInManager::isTodayPopSignIn7Days() const {
    auto* record = behaviour();
    return record && record->flag(zorm::RDGameTrait::todaySignIn7Shown);
}

const std::vector<RewardInfo>* SignInManager::getRewardByProgress() const {
    return getRewardByDays(progress_);
}

const std::vector<RewardInfo>* SignInManager::getRewardByDays(int day) const {
    if (day < 0 || day >= kDays)
        return nullptr;
    return &rewards_[static_cast<std::size_t>(day)];
}

std::vector<RewardInfo> SignInManager::rewardsOfDay(int day) const {
    const auto& remote = UserProperties::getInstance().sign.reward;
    if (day >= 0 && static_cast<int>(remote.size()) > day)
        return remote[static_cast<std::size_t>(day)];
    const auto* editor = getRewardByDays(day);
    return editor ? *editor : std::vector<RewardInfo>{};
}

bool SignInManager::isOffered(int mapEntriesToday, int unlockedLevel) const {
    return mapEntriesToday >= 2 && unlockedLevel > UserProperties::getInstance().sign.unlockLevel &&
           !isTodaySignIn7DaysOver();
}

zorm::ClaimResult SignInManager::claimToday(int multiplier, std::function<void()> onClose) {
    std::vector<RewardInfo> rewards = rewardsOfDay(progress_);
    if (rewards.empty() || isTodaySignIn7DaysOver())
        return {};
    for (auto& reward : rewards)
        reward.num *= multiplier;
    const bool first = kv().getBoolForKey(kFirstSignInKey, true);
    const auto& record = UserProperties::getInstance().sign;

    zorm::RewardClaim claim;
    claim.isClaimed = [this] { return isTodaySignIn7DaysOver(); };
    claim.markClaimed = [this, rewards] {
        for (const auto& reward : rewards)
            if (reward.item == ItemType_Gold && reward.num > 0)
                trackEventToJava("coins_get", fmt::format("action,sign_{}", reward.num));
        signIn7DaysSignIn();
        kv().setBoolForKey(kFirstSignInKey, false);
    };
    claim.rewards = rewards;
    claim.offerDouble = !first && multiplier == 1 && record.extraVideo;
    claim.onClose = std::move(onClose);
    auto result = zorm::claimReward(std::move(claim));
    if (result.granted)
        seam::ui::refresh(kRefresh);
    return result;
}
