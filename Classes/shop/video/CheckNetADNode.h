#pragma once
// The invisible node behind every rewarded-video button. Its host form names up to nine of its own elements by role;
// the node shows the one look that fits the moment (ready, offline, loading, no more today, cooling down), enables
// the watch buttons only when a video can really be watched, and keeps itself up to date from the network and video
// broadcasts, the second timer and the hosts' "a video reward was given" broadcast.
//
// The node never grants anything: the host registers for its own "RewardAD_..." result and grants there (see
// FreeVideoReward.h for the shared random reward). A click only disables the button pressed, so that a second tap
// cannot start a second video; the state refresh that follows a result or a cancel enables it again.

#include "Classes/zormCore/component/ui/UIBase.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zorm {

// The video ids of the payment logic's reward dispatch; kNone before a button is set up.
using RewardADID = int;

class CheckNetADNode : public zq::UIBase {
public:
    // The roles of the host's element names, by index. Roles a host does not use hold the empty text.
    enum Role : int {
        Ready = 0,
        Watch = 1,
        Unavailable = 2,
        Offline = 3,
        Loading = 4,
        NoMore = 5,
        Cooldown = 6,
        Count = 7,
        SecondWatch = 8,
        kRoleCount = 9,
    };
    static constexpr RewardADID kNoAd = 31;
    static constexpr const char* kPlacement = "freevideo";

    // Broadcast names the node listens to.
    static constexpr const char* kAdLoaded = "NetStateADLoaded";
    static constexpr const char* kOnline = "NetStateChangeToOnline";
    static constexpr const char* kOffline = "NetStateChangeToOffline";
    static constexpr const char* kAdCancel = "NetStateADCancel";
    static constexpr const char* kRewardGiven = "ExtraADSuccessRefreshCallback";
    static constexpr const char* kSecondTick = "RefreshTimerLabel";

    using Callback = std::function<void()>;
    using IntFn = std::function<int()>;

    // At most nine names are kept. With `setUpNow` the state is computed at once; `alwaysLoaded` treats the video as
    // loaded at set-up (the host shows its own loading).
    static CheckNetADNode* create(zq::UIBase* host, RewardADID adId, const std::vector<std::string>& names,
                                  bool setUpNow, bool alwaysLoaded = false);
    ~CheckNetADNode() override;

    void registerADBtClickCallback(Callback click, Callback show);
    // Videos left today and cool-down seconds left (either may be empty); `onCooled` runs when a cool-down ends.
    void registerExtraCondition(IntFn count, IntFn cooldown, Callback onCooled, const std::string& countPrefix);
    void checkState(bool online, bool loaded);
    // The state set-up: listens to the broadcasts, asks the host app, installs the click handlers, applies the
    // state and runs the show callback.
    void initState();

    // The id an interstitial stood in for, which is then forgotten.
    static RewardADID clearADId();
    static RewardADID nowFullAdId() { return nowfulladId_; }

    RewardADID adId() const { return adId_; }
    bool isCooling() const { return cooling_; }
    zq::UIBase* host() const { return host_; }
    // True when the last state let the player watch.
    bool isUsable() const { return usable_; }

    void onExit() override;

private:
    CheckNetADNode() = default;
    zq::UIBase* part(Role role) const;
    void showPart(Role role, bool visible) const;
    void onWatchClicked(zq::UIBase* button);
    void onSecondTick();
    static bool hostOnline();
    static bool hostLoaded();

    Callback clickCallback_, showCallback_;
    zq::UIBase* host_ = nullptr;
    zq::SelfWatcher::Watch hostWatch_;
    std::array<std::string, kRoleCount> names_;
    IntFn cooldownFn_, countFn_;
    std::string countPrefix_;
    Callback successCallback_;
    bool cooling_ = false;
    bool usable_ = false;
    RewardADID adId_ = kNoAd;
    bool alwaysLoaded_ = false;

    static RewardADID nowfulladId_;
};

} // namespace zorm
