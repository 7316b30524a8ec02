#pragma once
// The one way a feature hands out a reward that the player claims: mail, chests, sign-in days, pass stages, tasks,
// event prizes. A claim runs in one tick, in a fixed order:
//
//   guard  -> refuse when the reward was taken already (a second tap, a late video result, a form reopened);
//   mark   -> the feature stores that it is taken;
//   grant  -> the goods go to player data (CommonTools::saveReward with grant);
//   event  -> the analytics event, when one is named;
//   save   -> the feature's own save, when it keeps its state outside the key store;
//   show   -> the reward pop-up, which only shows and never grants again.
//
// Because the engine commits every write of a tick as one transaction, the mark and the goods reach the disk
// together: a kill before the commit loses both, a kill after it keeps both, and closing a form after the claim
// changes nothing. Features whose reward is given only after an animation claim when the animation ends.

#include "Classes/common/RewardPopup.h"
#include "Classes/data/RewardInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

namespace zorm {

struct RewardClaim {
    // True once the reward is taken. Empty: no guard (the caller guards by other means).
    std::function<bool()> isClaimed;
    // Stores the taken mark. Runs before the grant, in the same tick.
    std::function<void()> markClaimed;
    std::vector<RewardInfo> rewards;
    // Analytics: DcUtil-style event name with its key and value lists; empty name sends nothing.
    std::string event;
    std::vector<std::string> eventKeys;
    std::vector<int> eventValues;
    // Any other analytics the feature sends for the grant (a host event with its own parameter text).
    std::function<void()> track;
    // The feature's own save after the grant. Empty: nothing (key-store writes need none).
    std::function<void()> save;
    // Presentation. With show false nothing opens (the caller animates the goods itself).
    bool show = true;
    bool playAnimation = false;
    bool twice = false;
    bool offerDouble = false;
    FromUIName from = FromUIName_None;
    std::function<void()> onClose;
    // Keeps every title bar on its shown numbers after the grant, until the pop-up's coins land on them.
    bool holdBars = false;
    // Opens the pop-up the feature's own way (its statistics hooks, a busy flag) in place of the shared showing;
    // returns it, or null. Runs only with show set.
    std::function<zq::UIBase*()> present;
};

// What a claim did: refused by its guard, or granted (and the pop-up it opened, if any).
struct ClaimResult {
    bool granted = false;
    zq::UIBase* popup = nullptr;
};

ClaimResult claimReward(RewardClaim claim);

} // namespace zorm
