/*
 * Works out which look a rewarded-video button should have and applies it to the host's elements.
 * Broadcast handlers and the set-up supply the network and video state, checkState combines it
 * with the optional count and cool-down functions, and a press goes back to the host through the
 * click callback. The cooling_ flag written by checkState decides whether the second tick has work
 * to do. Callbacks must be registered before initState, which runs the show callback at its end.
 */
#include "Classes/shop/video/CheckNetADNode.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/net/stats/RDBehaviorData.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <algorithm>

namespace zorm {

RewardADID CheckNetADNode::nowfulladId_ = CheckNetADNode::kNoAd;

namespace {

void countBehaviour(RDGameTrait::Index index) {
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    if (auto* data = behaviour.getData()) {
        data->at(index) += 1;
        behaviour.save(SaveType::Behavior);
    }
}

} // namespace

CheckNetADNode* CheckNetADNode::create(zq::UIBase* host, RewardADID adId, const std::vector<std::string>& names,
                                       bool setUpNow, bool alwaysLoaded) {
    auto* node = new CheckNetADNode();
    // The node is not in the autorelease pool yet, so a failed init has to delete it by hand.
    if (!node->UIBase::init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->host_ = host;
    if (host)
        node->hostWatch_ = host->watch();
    node->adId_ = adId;
    node->alwaysLoaded_ = alwaysLoaded;
    // Names go to roles by index and missing ones stay empty: five names fill Ready to Loading,
    // and part() then answers null for NoMore, Cooldown, Count and SecondWatch.
    std::copy_n(names.begin(), std::min<std::size_t>(names.size(), kRoleCount), node->names_.begin());
    if (setUpNow)
        node->initState();
    return node;
}

// The registered handlers capture this node, so they must be removed before it is gone.
CheckNetADNode::~CheckNetADNode() {
    if (zq::UIManager::alive())
        zq::UIManager::getInstance().removeUIRefreshByNameFunction(this);
}

bool CheckNetADNode::hostOnline() {
    return bridge::host().isNetworkConnected();
}

bool CheckNetADNode::hostLoaded() {
    return bridge::host().hasRewardAd(kPlacement);
}

// Looks the element up afresh on each call and answers null for an unused role or a host that is
// gone, so callers need no checks of their own beyond the null test.
zq::UIBase* CheckNetADNode::part(Role role) const {
    const std::string& name = names_[role];
    if (name.empty() || !host_ || !hostWatch_.alive())
        return nullptr;
    return host_->findChildByName(host_->getFormName(), name);
}

void CheckNetADNode::showPart(Role role, bool visible) const {
    if (zq::UIBase* element = part(role))
        element->setVisible(visible);
}

void CheckNetADNode::registerADBtClickCallback(Callback click, Callback show) {
    clickCallback_ = std::move(click);
    showCallback_ = std::move(show);
}

// Runs initState itself once the functions are stored, so the first state already respects the
// limits. A host using this needs no separate set-up call; a second one would run the show
// callback again.
void CheckNetADNode::registerExtraCondition(IntFn count, IntFn cooldown, Callback onCooled,
                                            const std::string& countPrefix) {
    if (!host_)
        return;
    countFn_ = std::move(count);
    cooldownFn_ = std::move(cooldown);
    successCallback_ = std::move(onCooled);
    countPrefix_ = countPrefix;
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kRewardGiven, this, [this] { checkState(hostOnline(), hostLoaded()); });
    ui.registerUIRefreshFunctionWithName(kSecondTick, this, [this] { onSecondTick(); });
    initState();
}

void CheckNetADNode::initState() {
    if (!host_)
        return;
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kAdLoaded, this, [this] { checkState(true, true); });
    ui.registerUIRefreshFunctionWithName(kOnline, this, [this] { checkState(true, hostLoaded()); });
    ui.registerUIRefreshFunctionWithName(kOffline, this, [this] { checkState(false, false); });
    // A video that ended without its reward: the network was there, so only the video may be missing now.
    ui.registerUIRefreshFunctionWithName(kAdCancel, this, [this] { checkState(true, hostLoaded()); });
    const bool online = hostOnline();
    // alwaysLoaded_ counts at set-up only; the later network and cancel broadcasts ask the host
    // app for the real state.
    const bool loaded = alwaysLoaded_ || hostLoaded();
    for (Role role : {Watch, SecondWatch})
        if (zq::UIBase* button = part(role))
            button->setTouchEndCallback([this](zq::UIBase* pressed) { onWatchClicked(pressed); });
    checkState(online, loaded);
    if (online && loaded)
        countBehaviour(RDGameTrait::videoOffersShown);
    if (showCallback_)
        showCallback_();
}

void CheckNetADNode::checkState(bool online, bool loaded) {
    if (!host_ || !hostWatch_.alive())
        return;
    // An empty function means no such limit. Running out of videos wins over cooling down: with 0
    // left and 40 seconds to go, exhausted is true, coolingNow is false, and NoMore is shown
    // without Cooldown. Either one also hides the Offline and Loading looks.
    const bool exhausted = countFn_ && countFn_() < 1;
    const bool coolingNow = !exhausted && cooldownFn_ && cooldownFn_() > 0;
    const bool blocked = exhausted || coolingNow;
    usable_ = online && loaded && !blocked;
    showPart(Ready, usable_);
    for (Role role : {Watch, SecondWatch})
        if (zq::UIBase* button = part(role))
            button->setEnableUserTouch(usable_);
    showPart(Unavailable, !usable_);
    showPart(Offline, !online && !blocked);
    showPart(Loading, online && !loaded && !blocked);
    showPart(NoMore, exhausted);
    showPart(Cooldown, coolingNow);
    if (countFn_)
        if (auto* label = dynamic_cast<zq::UILabelBase*>(part(Count)))
            label->setString(countPrefix_ + std::to_string(countFn_()));
    cooling_ = coolingNow;
}

void CheckNetADNode::onWatchClicked(zq::UIBase* button) {
    if (!button->getEnableUserTouch())
        return;
    // Disabled before the callback runs, so a state refresh that the callback sets off has the
    // last word on the button.
    button->setEnableUserTouch(false);
    if (clickCallback_)
        clickCallback_();
    countBehaviour(RDGameTrait::videoOffersClicked);
}

void CheckNetADNode::onSecondTick() {
    if (!host_ || !cooling_ || !cooldownFn_)
        return;
    const int left = cooldownFn_();
    if (left < 1) {
        // Cleared before the broadcast, because this node's own handler runs checkState, which may
        // set the flag again from the current cool-down.
        cooling_ = false;
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRewardGiven, false);
        if (successCallback_)
            successCallback_();
        return;
    }
    zq::UIBase* label = part(Cooldown);
    // checkState only shows or hides this element; its remaining time is written here, on each
    // tick while it is visible.
    if (auto* text = dynamic_cast<zq::UILabelBase*>(label); text && label->isVisible())
        text->setString(TimeSystem::formatTime(left, false, true, false, false, true));
}

RewardADID CheckNetADNode::clearADId() {
    const RewardADID id = nowfulladId_;
    nowfulladId_ = kNoAd;
    return id;
}

void CheckNetADNode::onExit() {
    host_ = nullptr;
    nowfulladId_ = kNoAd;
    UIBase::onExit();
}

} // namespace zorm
