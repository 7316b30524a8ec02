#pragma once
// The node game and UI code hold to show an animation by key. It owns one player, of whichever kind the key's
// files call for, and can switch to another key, even of the other kind, without the caller's node changing.
//
// A reset to a key with no data keeps the player that is there. A reset to the other kind hides the old player
// and removes it on the next tick, so a reset from inside the old player's own callback is safe.

#include "Classes/zormCore/component/animation/BaseAniPlayer.h"

namespace zq {

class AniPlayer : public eng::Node {
public:
    // Null when the animation has no data file.
    static AniPlayer* create(const AnimationID& id);
    static AniPlayer* create(int animation, int action, int sequence = 0, bool selfUpdate = true,
                             AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    static AniPlayer* create(const std::string& fileName, int action, int sequence = 0, bool selfUpdate = true,
                             AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    static AniPlayer* create(BaseAniPlayer* player);
    using eng::Node::init;
    bool init(BaseAniPlayer* player);

    BaseAniPlayer* getPlayer() const { return player_.get(); }
    AniPlayerType getPlayerType() const { return player_->getPlayerType(); }
    void resetAnimation(const AnimationID& id);
    // Forwards to the player, for owners that drive it themselves.
    void update(float dt) override { player_->update(dt); }
    AniPlayer* clone(bool deep) const;

    void setPlayOverFunction(BaseAniPlayer::PlayOverFunction fn);
    void setEventNameListener(BaseAniPlayer::EventNameListener fn);
    void setCustomBlendFunc(const eng::BlendFunc& blend);
    void setCheckI18nFunc(BaseAniPlayer::I18nFunction fn, const std::string& tag = "");

private:
    eng::Ptr<BaseAniPlayer> player_;
    // Kept so a player of the other kind, made by a reset, gets them too.
    BaseAniPlayer::PlayOverFunction playOver_;
    BaseAniPlayer::EventNameListener eventNames_;
};

} // namespace zq
