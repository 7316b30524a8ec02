// The class itself, the animation helpers and the pop-up fades.

#include "Classes/common/CommonTools.h"

#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"

namespace zorm {

// The back-key manager is created here, so the header's inline helpers can dereference backKey_
// without a null check.
CommonTools::CommonTools() : backKey_(std::make_unique<PopFormBackKeyManager>()) {}

CommonTools::~CommonTools() = default;

// --- animation helpers

zq::AniPlayer* CommonTools::getAnimation(zq::UIBase* element) {
    // A null element gives null, so the callers below need to test just the returned player.
    if (!element)
        return nullptr;
    if (auto* box = dynamic_cast<zq::UIAniBox*>(element))
        return box->getAniPlayer();
    // An element that is not an animation box counts if its sole child is a player. With no
    // children or several, the result is null rather than a guess at which one is meant.
    const auto& children = element->getChildren();
    if (children.size() != 1)
        return nullptr;
    return dynamic_cast<zq::AniPlayer*>(children.front());
}

// Negative ids are refused before the lookup, and null tells the caller that nothing was changed.
zq::AniPlayer* CommonTools::changeAnimation(zq::UIBase* element, const zq::AnimationID& key) {
    if (key.animation < 0 || key.action < 0)
        return nullptr;
    zq::AniPlayer* player = getAnimation(element);
    if (player)
        player->resetAnimation(key);
    return player;
}

zq::AniPlayer* CommonTools::changeAniAction(zq::UIBase* element, int action, bool relative) {
    zq::AniPlayer* player = getAnimation(element);
    if (!player)
        return nullptr;
    zq::BaseAniPlayer* inner = player->getPlayer();
    // A relative change counts from the current action: with action 3 showing, 2 leads to action
    // 5, while an absolute 2 leads to action 2.
    inner->setActionID(relative ? inner->getActionID() + action : action, true);
    return player;
}

void CommonTools::resetAniAction(zq::UIBase* element) {
    if (zq::AniPlayer* player = getAnimation(element))
        player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
}

zq::AniPlayer* CommonTools::resetAnimation(zq::UIBase* element, int animation, bool relative) {
    zq::AniPlayer* player = getAnimation(element);
    if (!player)
        return nullptr;
    zq::BaseAniPlayer* inner = player->getPlayer();
    // The key is rebuilt from the inner player's own values, so the action, sequence, update mode,
    // play state and play type carry over and just the animation id differs.
    player->resetAnimation(zq::AnimationID(relative ? inner->getAnimationID() + animation : animation,
                                           inner->getActionID(), inner->getSequenceID(), inner->isSelfUpdate(),
                                           inner->getPlayState(), inner->getPlayType()));
    return player;
}

// --- pop-up fades

void CommonTools::registerUIFadeFunc(zq::UIBase* form, const std::vector<std::string>& names) {
    if (!form || names.empty())
        return;
    auto& ui = zq::UIManager::getInstance();
    // Form and names are captured by value because the callbacks run long after this call returns.
    // Children are looked up again on each run, so one that is absent at that moment is skipped.
    auto each = [form, names](void (zq::UIBase::*run)()) {
        for (const auto& name : names) {
            if (zq::UIBase* child = form->getChildByName(name))
                (child->*run)();
        }
    };
    // The manager drops both with the form, so the raw form pointer never outlives it.
    ui.registerUIRefreshFunctionWithName(kFadeInGroup, form, [each] { each(&zq::UIBase::runEnterAction); });
    ui.registerUIRefreshFunctionWithName(kFadeOutGroup, form, [each] { each(&zq::UIBase::runOutAction); });
}

void CommonTools::runUIFunction(bool fadeIn) {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(fadeIn ? kFadeInGroup : kFadeOutGroup, true);
}

void CommonTools::changeUIFadeState() {
    // A true condition blocks the change and leaves fadedOut_ as it was, so a later call can still
    // catch up with the pop-up state.
    if (fadeCondition_ && fadeCondition_())
        return;
    const bool popUpOpen = zq::UIManager::getInstance().isPopUpFormExit();
    // The fades run on a change of state, not on each call: repeated calls while a pop-up stays
    // open find fadedOut_ already set and do nothing.
    if (popUpOpen && !fadedOut_) {
        fadedOut_ = true;
        runUIFunction(false);
    } else if (!popUpOpen && fadedOut_) {
        fadedOut_ = false;
        runUIFunction(true);
    }
}

} // namespace zorm
