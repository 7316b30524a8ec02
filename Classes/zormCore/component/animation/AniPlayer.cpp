/*
 * Keeps one player node as its child and forwards calls to it, so the player can be swapped while
 * the outer node stays in place. The factories all end in the overload that takes a finished
 * player and passes null through. Listeners are stored here as well as forwarded, because a swap
 * has to install them on the new player.
 */
#include "Classes/zormCore/component/animation/AniPlayer.h"

#include "Classes/zormCore/component/tools/Tools.h"

namespace zq {

AniPlayer* AniPlayer::create(const AnimationID& id) {
    return create(BaseAniPlayer::create(id));
}

AniPlayer* AniPlayer::create(int animation, int action, int sequence, bool selfUpdate, AniPlayState state,
                             AniPlayType type) {
    return create(BaseAniPlayer::create(animation, action, sequence, selfUpdate, state, type));
}

AniPlayer* AniPlayer::create(const std::string& fileName, int action, int sequence, bool selfUpdate, AniPlayState state,
                             AniPlayType type) {
    return create(BaseAniPlayer::create(fileName, action, sequence, selfUpdate, state, type));
}

AniPlayer* AniPlayer::create(BaseAniPlayer* player) {
    return player ? eng::createAutoreleased<AniPlayer>(player) : nullptr;
}

bool AniPlayer::init(BaseAniPlayer* player) {
    // Refusing null here is what lets the other methods use `player_` without a test.
    if (!player || !eng::Node::init())
        return false;
    player_ = player;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(player);
    return true;
}

void AniPlayer::resetAnimation(const AnimationID& id) {
    AniPlayerType kind = BaseAniPlayer::getPlayerType(id);
    // Base stands for a key without a usable player kind, so the current one stays.
    if (kind == AniPlayerType::Base)
        return;
    if (kind == player_->getPlayerType()) {
        player_->resetAnimation(id);
        return;
    }
    BaseAniPlayer* fresh = BaseAniPlayer::create(id);
    if (!fresh)
        return;
    eng::Ptr<BaseAniPlayer> old = std::move(player_);
    old->setVisible(false);
    // Cleared so that the hidden player cannot report an end while it waits for removal.
    old->setPlayOverFunction(nullptr);
    // The captured pointer keeps the old player alive until the task has run, since `player_` no
    // longer holds it.
    Tools::pushFunctionToPlimoThread([old] { old->removeFromParent(); });
    player_ = fresh;
    if (playOver_)
        player_->setPlayOverFunction(playOver_);
    if (eventNames_)
        player_->setEventNameListener(eventNames_);
    addChild(fresh);
}

AniPlayer* AniPlayer::clone(bool deep) const {
    AniPlayer* copy = create(player_->clone(deep));
    if (copy) {
        copy->setPosition(getPosition());
        copy->setRotation(getRotation());
    }
    return copy;
}

void AniPlayer::setPlayOverFunction(BaseAniPlayer::PlayOverFunction fn) {
    // Copied before the move below, which may leave `fn` empty.
    playOver_ = fn;
    player_->setPlayOverFunction(std::move(fn));
}

void AniPlayer::setEventNameListener(BaseAniPlayer::EventNameListener fn) {
    eventNames_ = fn;
    player_->setEventNameListener(std::move(fn));
}

void AniPlayer::setCustomBlendFunc(const eng::BlendFunc& blend) {
    player_->setCustomBlendFunc(blend);
}

void AniPlayer::setCheckI18nFunc(BaseAniPlayer::I18nFunction fn, const std::string& tag) {
    player_->setI18nFunc(std::move(fn), tag);
}

} // namespace zq
