/*
 * Builds the pop-up once, in init, from the saved daily-event rewards. Each reward gets a cell of
 * its own in the next slot, with a picture and one of two labels whose text rewardText picks by
 * item type. Only the countdown keeps running after that.
 */
#include "Classes/events/daily/UIFormDailyEvevtReward.h"

#include "Classes/common/LifeTime.h"
#include "Classes/common/RewardCell.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {

bool isDuration(int item) {
    return item == 14 || item == 17 || item == 18 || item == 19 || item == 49;
}

bool isLimited(int item) {
    return item >= ItemType_TimeProp1 && item <= ItemType_TimeProp6;
}

} // namespace

std::string UIFormDailyEvevtReward::rewardText(const RewardInfo& reward) {
    // Items in the duration set are formatted as a time. Outside it, 200 gold reads "200", and 3
    // of an item in neither group reads "X 3".
    if (isDuration(reward.item))
        return formatLifeTime(reward.num, false);
    if (reward.item == ItemType_Gold || reward.item == ItemType_SecondaryGold)
        return fmt::format("{}", reward.num);
    return fmt::format("X {}", reward.num);
}

bool UIFormDailyEvevtReward::init() {
    if (!UICustomBase::init())
        return false;
    countdown(kTimeLabel, [] { return TimeSystem::getTimeRemaining(TimeSystem::getInstance()->getCurrentDate()); });
    const auto& rewards = UserProperties::getInstance().dailyEvent.reward;
    // Slots run from or12 to or17, so rewards past the sixth are left undrawn.
    const int shown = std::min<int>(kMaxRewards, static_cast<int>(rewards.size()));
    for (int r = 0; r < shown; ++r) {
        const RewardInfo& reward = rewards[static_cast<std::size_t>(r)];
        zq::UIBase* slot = element(fmt::format("or{}", kFirstSlot + r));
        zq::UIBase* cell = slot ? zq::UIManager::getInstance().createUIControlByName(kForm, kCell, true) : nullptr;
        // A missing slot or cell skips this reward alone; the rest still show in their own slots.
        if (!cell)
            continue;
        cell->setVisible(true);
        cell->setPosition(eng::Vec2(0, 0));
        slot->addChild(cell);
        const zq::AnimationID key = RewardCell::iconOf(reward);
        if (auto* picture = dynamic_cast<zq::UIAniBox*>(cell); picture && key.animation >= 0)
            picture->setAnimationID(key);
        // The cell carries both labels: the one chosen is filled and shown, the other hidden, so
        // two texts never overlap.
        const bool limited = isLimited(reward.item);
        if (auto* label =
                dynamic_cast<zq::UILabelBase*>(cell->findChildByName(kForm, limited ? kLimitedLabel : kCountLabel))) {
            label->setVisible(true);
            label->setString(rewardText(reward));
        }
        if (zq::UIBase* other = cell->findChildByName(kForm, limited ? kCountLabel : kLimitedLabel))
            other->setVisible(false);
    }
    return true;
}

} // namespace zorm
