/*
 * Takes the notification's rewards once at set-up and keeps its own filtered copy, with granted_
 * running parallel to it by index. The press goes to rewardCallback(), which picks the largest
 * entry and the largest item and starts one fly() for each reward. Each flight reports back twice:
 * its first landing grants through landed(), its last one restores the groups and, for the largest
 * entry, calls finish(). Flags in landed() and finish() make repeated reports harmless.
 */
#include "Classes/features/gifts/UIFormReturnGift_Notification.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "engine/render/Label.h"

#include <fmt/format.h>

namespace zorm {

namespace {
constexpr int kLastKnownKind = 52;
const eng::Vec2 kCountOffset{30, -30};
} // namespace

// Both ends of the kind range are included, so kinds 0 and 52 pass while 53 is dropped. The order
// of the entries is kept.
std::vector<RewardInfo> UIFormReturnGift_Notification::usable(const std::vector<RewardInfo>& rewards) {
    std::vector<RewardInfo> out;
    for (const RewardInfo& reward : rewards)
        if (reward.item >= 0 && reward.item <= kLastKnownKind && reward.num >= 1)
            out.push_back(reward);
    return out;
}

bool UIFormReturnGift_Notification::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormReturnGift_Notification::initUI() {
    rewards_ = usable(PaymentLogic::getInstance().getNotificationRewards());
    // Must have the same length as rewards_, since landed() checks an index against rewards_ only.
    granted_.assign(rewards_.size(), false);
    if (zq::UIBase* bar = element(kCoinGroup))
        if (TitleNode* title = TitleNode::create({}))
            bar->addChild(title);
    onTap(kButton, [this] {
        if (zq::UIBase* button = element(kButton))
            button->setEnableUserTouch(false);
        rewardCallback();
    });
    zq::UIBase* row = element(kIcons);
    if (!row)
        return;
    const auto places = CommonTools::getPosWithCount(static_cast<int>(rewards_.size()));
    // Rewards beyond the available places get no icon in the row, yet they stay in rewards_ and
    // are still flown and granted.
    for (std::size_t i = 0; i < rewards_.size() && i < places.size(); ++i) {
        zq::AniPlayer* icon = zq::AniPlayer::create(RewardCell::iconOf(rewards_[i]));
        if (!icon)
            continue;
        icon->setPosition(places[i]);
        if (auto* count = eng::Label::createWithBMFont(kCountFont, "x" + std::to_string(rewards_[i].num))) {
            // Scales the text to a height of 40 whatever the font's size: a label 80 high gets
            // 0.5. The lower bound of 1 avoids a division by zero for an empty label.
            count->setScale(kCountSize / std::max(1.0f, count->getContentSize().height));
            count->setPosition(kCountOffset);
            icon->addChild(count);
        }
        row->addChild(icon);
    }
}

void UIFormReturnGift_Notification::showCoinGroup(bool on) {
    zq::UIBase* group = element(kCoinGroup);
    if (!group)
        return;
    if (on) {
        group->setVisible(true);
        group->runEnterAction();
    } else {
        group->runOutAction();
    }
}

// Three combinations are used: (false, false) shows the group with its idle picture, (true, false)
// shows it with the bag, and (false, true) hides the whole group.
void UIFormReturnGift_Notification::showItemGroup(bool a, bool b) {
    show(kItemGroup, !b);
    show(kBag, a);
    show(kItemIdle, !a);
}

void UIFormReturnGift_Notification::rewardCallback() {
    // Cleared at the press, before anything has landed; the flights work from rewards_, so they
    // are not affected.
    PaymentLogic::getInstance().clearNotificationRewards();
    if (rewards_.empty()) {
        finish(0);
        return;
    }
    // Both searches use a strict comparison, so the first of equal counts wins. For gold 500, an
    // item 3 and another item 3, largestEntry is 0 and largestItem is 1. With gold alone
    // largestItem stays -1 and matches no index.
    std::size_t largestEntry = 0;
    int largestItem = -1;
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        if (rewards_[i].num > rewards_[largestEntry].num)
            largestEntry = i;
        if (rewards_[i].item != ItemType_Gold &&
            (largestItem < 0 || rewards_[i].num > rewards_[static_cast<std::size_t>(largestItem)].num))
            largestItem = static_cast<int>(i);
    }
    bool firstItem = true;
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        const bool item = rewards_[i].item != ItemType_Gold;
        if (item && firstItem)
            showItemGroup(false, false);
        fly(i, i == largestEntry, static_cast<int>(i) == largestItem, item && firstItem);
        if (item)
            firstItem = false;
    }
}

void UIFormReturnGift_Notification::fly(std::size_t i, bool largestEntry, bool largestItem, bool firstItem) {
    const RewardInfo reward = rewards_[i];
    const bool coins = reward.item == ItemType_Gold;
    if (coins)
        showCoinGroup(true);
    const auto places = CommonTools::getPosWithCount(static_cast<int>(rewards_.size()));
    const eng::Vec2 offset = i < places.size() ? places[i] : eng::Vec2{};
    const bool single = rewards_.size() > 1;
    // The flight's callbacks can outlive the form, so they hold it weakly and test it before use.
    eng::Weak<UIFormReturnGift_Notification> self(this);
    auto onLast = [self, coins, largestEntry, largestItem] {
        UIFormReturnGift_Notification* form = self.get();
        // Also runs as the scene is torn down: then it only ends, and grants nothing.
        if (!form || !form->isRunning())
            return;
        if (coins) {
            form->showCoinGroup(false);
            if (largestEntry)
                form->finish(kCloseDelay);
            return;
        }
        if (largestItem)
            CommonTools::getInstance().delayTimeDo(form, kGroupDelay, [self] {
                if (auto* f = self.get())
                    f->showItemGroup(false, false);
            });
        // For an item that is both largest entry and largest item the wait is 0.5 + 0.5 = 1.0 s,
        // so the group is back to idle at 0.5 s before the form closes.
        if (largestEntry)
            form->finish(kGroupDelay + (largestItem ? kGroupDelay : kCloseDelay));
    };
    auto onFirstLanded = [self, i, firstItem] {
        if (UIFormReturnGift_Notification* form = self.get()) {
            form->landed(i);
            if (firstItem)
                form->showItemGroup(true, false);
        }
    };
    CommonTools::getInstance().delayTimeDo(
        this, kFlightDelay, [this, reward, coins, offset, single, onLast, onFirstLanded] {
            zq::UIBase* from = element(kIcons);
            zq::UIBase* to = element(coins ? kCoinTarget : kBag);
            if (!from || !to || reward.num < 1) {
                // Nothing can fly: the reward lands at once.
                onFirstLanded();
                onLast();
                return;
            }
            CommonTools::getInstance().flyItem(reward, this, from, to, {}, onLast, onFirstLanded, offset, single);
        });
}

void UIFormReturnGift_Notification::landed(std::size_t i) {
    // Marking the entry as granted makes a second landing report for the same index do nothing.
    if (i >= rewards_.size() || granted_[i])
        return;
    granted_[i] = true;
    GameData::getInstance().setHaving(rewards_[i]);
}

void UIFormReturnGift_Notification::finish(float delay) {
    // The first call decides the delay; later ones neither shorten it nor close the form twice.
    if (finishing_)
        return;
    finishing_ = true;
    CommonTools::getInstance().delayTimeDo(this, delay, [this] {
        showItemGroup(false, true);
        close();
    });
}

} // namespace zorm
