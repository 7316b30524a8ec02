/*
 * Shows up to three prize slots and moves each through ready, cooling down, no video and done. The
 * state is not stored in the form: it is worked out again from the watch count and last watch time
 * in the user properties, the clock and whether an ad is loaded. A tap starts a video and marks
 * its slot as asked for; the result raises the count, redraws the buttons and, on the last watch
 * needed, claims the prize. While a slot cools down, a timer function on its countdown label
 * redraws the buttons once the wait is over.
 */
#include "Classes/shop/videoshop/UIFormVideoShop.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr const char* kPlacement = "freevideo";

void track(const std::string& event, const std::string& action) {
    bridge::host().trackEvent(event, action);
}

// Items whose reward number is a length of time, so the label formats it as a duration instead of
// "x" and a count.
bool countsTime(ItemType item) {
    return item == ItemType_FreePowerMinutes || (item >= 17 && item <= 19) || item == ItemType_BundleNoLimit;
}

int64_t now() {
    return eng::clock::nowSeconds();
}

} // namespace

bool UIFormVideoShop::init() {
    if (!UICustomBase::init())
        return false;
    showRewards();
    refreshBtn();
    wireButtons();
    return true;
}

// With five items in the record this gives 3, with two it gives 2. An index below it therefore
// fits both the record and the form's own array.
int UIFormVideoShop::slotCount() const {
    return std::min<int>(kSlots, int(UserProperties::getInstance().videoShop.items.size()));
}

// A replacement prize, where the item has one, wins over the regular one. A slot outside the
// record gives an empty reward.
RewardInfo UIFormVideoShop::shownReward(int slot) const {
    const auto& items = UserProperties::getInstance().videoShop.items;
    if (slot < 0 || slot >= int(items.size()))
        return {};
    const auto& item = items[slot];
    return item.hasNew ? item.newReward : item.reward;
}

void UIFormVideoShop::showRewards() {
    for (int i = 0; i < kSlots; ++i) {
        const bool present = i < slotCount();
        // A slot the record does not fill is not offered.
        for (const std::string& name :
             {iconHolder(i), rewardLabel(i), watchButton(i), readyLook(i), waitingLook(i), countdownLabel(i),
              noVideoLabel(i), progressLabel(i), doneMark(i), progressMark(i)})
            if (!present)
                hide(name);
        if (!present)
            continue;
        RewardInfo reward = shownReward(i);
        // The remapped copy only picks the icon, its scale and its action; the text below is made
        // from the reward itself.
        RewardInfo shown = reward;
        shown.item = oneHourRemap(reward.item);
        // The holder's player takes the prize's icon: coins show their heap (action 28 of the coin's animation), the
        // pre-level boosters are drawn small. A new file reaches the player on the next tick, so the action travels
        // with the key.
        zq::AnimationID key = RewardCell::iconOf(shown);
        float scale = kIconScale;
        if (shown.item == ItemType_Gold) {
            scale = kCoinScale;
            key.action = kCoinAction;
        } else if (shown.item >= 11 && shown.item <= 13) {
            scale = kSmallIconScale;
        }
        if (zq::AniPlayer* player = CommonTools::getInstance().changeAnimation(element(iconHolder(i)), key))
            player->setScale(scale);
        std::string text;
        if (countsTime(reward.item))
            text = formatLifeTime(reward.num, false);
        else if (reward.item == ItemType_Gold)
            text = std::to_string(reward.num);
        else
            text = fmt::format("x{}", reward.num);
        setText(rewardLabel(i), text);
    }
}

// Runs on opening, after each counted video and when a cool-down ends, so it must set every look
// of a slot both ways and not rely on what was shown before.
void UIFormVideoShop::refreshBtn() {
    const bool video = bridge::host().hasRewardAd(kPlacement);
    auto& props = UserProperties::getInstance();
    auto& ui = zq::UIManager::getInstance();
    for (int i = 0; i < slotCount(); ++i) {
        const auto& item = props.videoShop.items[i];
        const std::string name = slotName(i);
        const int watches = props.getTimes(name);
        const int64_t elapsed = now() - props.getLastClickTimes(name);
        // The wait must be exceeded, not just reached: with a cd of 5 minutes, 300 seconds after
        // the last watch the slot still counts down, and at 301 it is open. The widening comes
        // before the multiplication so that a large cd cannot overflow an int.
        const bool cooled = int64_t(item.cd) * kSecondsPerMinute < elapsed;
        const bool open = watches < item.times;
        const bool ready = cooled && open && video;
        if (zq::UIBase* button = element(watchButton(i))) {
            button->setVisible(ready);
            button->setEnableUserTouch(ready);
        }
        show(readyLook(i), ready);
        show(waitingLook(i), !ready);
        // Reported once for each time the slot becomes ready; the flag is cleared by a counted
        // watch and by the end of a cool-down.
        if (ready && !shownSent_[i]) {
            track("video_shop", fmt::format("action,video{}", i + 1));
            shownSent_[i] = true;
        }
        const bool counting = open && !cooled;
        show(countdownLabel(i), counting);
        if (zq::UIBase* label = element(countdownLabel(i))) {
            // Taken off on every pass and put back only while counting, so the label of a ready or
            // finished slot is no longer ticked.
            ui.removeUIRefreshFunction(label);
            ui.removeUIRefreshByNameFunction(label);
            if (counting) {
                setTime(i);
                ui.registerUIRefreshFunctionWithName(kTimerGroup, label, [this, i] { setTime(i); });
            }
        }
        show(noVideoLabel(i), cooled && open && !video);
        show(doneMark(i), watches >= item.times);
        show(progressMark(i), open);
        setText(progressLabel(i), fmt::format("{}/{}", watches, item.times));
    }
}

void UIFormVideoShop::setTime(int slot) {
    auto& props = UserProperties::getInstance();
    if (slot >= slotCount())
        return;
    const auto& item = props.videoShop.items[slot];
    const int64_t last = props.getLastClickTimes(slotName(slot));
    const int64_t cd = int64_t(item.cd) * kSecondsPerMinute;
    // Same strict comparison as in refreshBtn, so the redraw finds the slot cooled and does not
    // come back here. With a last watch at 1000 and a wait of 300 seconds, the label shows 200
    // seconds at 1100 and 0 at 1300; at 1301 the buttons are redrawn.
    if (cd < now() - last) {
        shownSent_[slot] = false;
        refreshBtn();
        return;
    }
    setText(countdownLabel(slot), TimeSystem::formatTime(int(cd + last - now()), true, false, false, false, true));
}

void UIFormVideoShop::wireButtons() {
    track("video_shop", "action,show");
    auto& ui = zq::UIManager::getInstance();
    for (int i = 0; i < slotCount(); ++i) {
        // Each slot's result is taken by its own element, so the three never shadow one another.
        if (zq::UIBase* holder = element(iconHolder(i)))
            ui.registerUIRefreshFunctionWithName(resultName(i), holder, [this, i] { onVideoWatched(i); });
        onTap(watchButton(i), [this, i] {
            show(waitingLook(i));
            hide(watchButton(i));
            hide(readyLook(i));
            show(noVideoLabel(i));
            // Set before the video is requested, so a result delivered during that call is
            // accepted too. Slots 0 to 2 use ad ids 8 to 10.
            asked_[i] = true;
            track("video_shop", fmt::format("action,click{}", i + 1));
            ADs::getInstance().showRewardADNoLoading(kPlacement, kFirstAdId + i);
        });
    }
}

void UIFormVideoShop::onVideoWatched(int slot) {
    if (slot >= slotCount() || !asked_[slot])
        return;
    // One tap pays for one result; a repeated one stops at the check above.
    asked_[slot] = false;
    const int n = slot + 1;
    track("video_shop", fmt::format("action,success{}", n));
    auto& props = UserProperties::getInstance();
    const auto& item = props.videoShop.items[slot];
    const std::string name = slotName(slot);
    const int watches = props.getTimes(name) + 1;
    // Count and time are stored before the redraw, which reads them back to put the slot into its
    // cool-down or mark it done.
    props.setTimes(name, watches);
    props.setLastClickTimes(name, int(now()));
    shownSent_[slot] = false;
    refreshBtn();
    // Equality, not "at least": with 3 videos needed, watch 2 stops here, watch 3 goes on to the
    // prize and a watch 4 would stop again.
    if (watches != item.times)
        return;
    const RewardInfo reward = shownReward(slot);
    RewardClaim claim;
    claim.rewards = {reward};
    if (claimReward(std::move(claim)).popup)
        track("video_shop", fmt::format("action,reward{}", n));
    // Sent whether or not the claim opened a pop-up, unlike the event before it.
    track("video", fmt::format("action,videoshop_reward{}", n));
    if (reward.item == ItemType_Gold && reward.num >= 1)
        track("coins_get", fmt::format("action,video_{}", reward.num));
}

} // namespace zorm
