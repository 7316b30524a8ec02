/*
 * Shows one mission's gain from a level as an animated count. openFor picks today's mission of the
 * type, rebuilds the list as it stood before the level and hands both to initUI, which fills the
 * form with the starting values. After a delay a timer runs step until the count reaches the
 * progress or the target, and then the form closes itself.
 */
#include "Classes/features/missions/UIFormTaskTips.h"

#include "Classes/common/CommonTools.h"
#include "Classes/features/missions/MissionIcons.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {
constexpr float kRewardScale = 1.2f, kRewardIconScale = 0.7f;
} // namespace

bool UIFormTaskTips::init() {
    return UICustomBase::init();
}

// For a finished mission the difference between the two lists wins over the caller's amount.
// Progress 2 after a report of 5 has an earlier progress of 0 in openFor's list, so the popup says
// +2. Unfinished missions, collecting missions and types missing from the list keep the amount as
// given.
int UIFormTaskTips::shownAmount(const std::vector<MissionSystem::UserTodayOneMission>& before,
                                const MissionSystem::UserTodayOneMission& mission, int amount) {
    if (!mission.done)
        return amount;
    for (const auto& old : before)
        if (old.definition.type == mission.definition.type) {
            const int diff = mission.progress - old.progress;
            if (diff != amount && mission.definition.type != MissionSystem::Collect)
                return diff;
            break;
        }
    return amount;
}

zq::UIBase* UIFormTaskTips::openFor(int type, int amount) {
    const auto today = MissionSystem::getInstance().getTodayMissionsToVector();
    auto it = std::find_if(today.begin(), today.end(), [type](const auto& m) { return m.definition.type == type; });
    // Checked before the form is opened, so a type that is not among today's missions leaves no
    // empty popup behind.
    if (it == today.end())
        return nullptr;
    auto* form = zq::UIManager::getInstance().popUpFormByNameTo<UIFormTaskTips>(kForm, true);
    if (form) {
        // The list before the level: the same missions, less what the level gave.
        auto before = today;
        for (auto& m : before)
            if (m.definition.type == type)
                m.progress = std::max(0, m.progress - amount);
        form->initUI(before, *it, amount);
    }
    return form;
}

void UIFormTaskTips::initUI(const std::vector<MissionSystem::UserTodayOneMission>& before,
                            const MissionSystem::UserTodayOneMission& mission, int amount) {
    const int a = shownAmount(before, mission, amount);
    int group = 0;
    // The mission's position in the list serves as the row of its reward.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].definition.type == mission.definition.type) {
            group = static_cast<int>(i);
            break;
        }
    if (zq::UIBase* icon = element("or3")) {
        icon->removeAllChildren();
        if (auto* player = zq::AniPlayer::create(mission.definition.icon))
            icon->addChild(player);
    }
    setText("tb1", mission.definition.description);
    const auto rewards = MissionSystem::getInstance().getMissionRewardByIndex(group);
    if (zq::UIBase* well = element("or7"); well && !rewards.empty()) {
        well->setScale(kRewardScale);
        setText("tb3", missions::rewardCount(rewards.front(), true));
        if (auto* player = missions::itemAnimation(rewards.front().item, missions::ItemLook::Fly, kRewardIconScale))
            well->addChild(player);
    }
    progress_ = mission.progress;
    // At least 1, so the bar never gets a maximum of zero.
    target_ = std::max(1, mission.definition.target);
    // This can fall below zero when the amount exceeds the progress; the bar and the text clamp
    // it, while the count itself starts from the negative value.
    value_ = static_cast<float>(progress_ - a);
    if (auto* bar = element<zq::UIProgressBar>("or5"))
        bar->setPercent(std::max(0.0f, value_), static_cast<float>(target_), true);
    setText("tb2", fmt::format("{}/{}", std::max(0, static_cast<int>(value_)), target_));
    setText("tb4", fmt::format("+{}", a));
    show("tb4");
    hide("or8");
    CommonTools::getInstance().delayTimeDo(this, kDelay,
                                           [this] { schedule([this](float) { step(); }, kTick, kTimer); });
}

void UIFormTaskTips::step() {
    // The step is a thirtieth of the whole progress, not of the gain: going from 5 to 10 adds a
    // third per tick and takes about 15 ticks.
    value_ += static_cast<float>(progress_) / kSteps;
    auto* bar = element<zq::UIProgressBar>("or5");
    if (value_ <= static_cast<float>(progress_) && value_ <= static_cast<float>(target_)) {
        if (bar)
            bar->setPercent(value_, static_cast<float>(target_), true);
        setText("tb2", fmt::format("{}/{}", static_cast<int>(value_), target_));
        return;
    }
    // Past either limit the display settles on whole numbers, and progress above the target is
    // shown as the target: 12 of 10 reads "10/10".
    if (bar)
        bar->setPercent(static_cast<float>(std::min(progress_, target_)), static_cast<float>(target_), true);
    setText("tb2", fmt::format("{}/{}", std::min(progress_, target_), target_));
    show("or8", progress_ >= target_);
    // The timer stops before the closing delay is set, so step cannot queue a second close.
    unschedule(kTimer);
    CommonTools::getInstance().delayTimeDo(this, kLinger, [this] { close(); });
}

} // namespace zorm
