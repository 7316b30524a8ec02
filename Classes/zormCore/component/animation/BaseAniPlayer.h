#pragma once
// The base of the two animation players: a node that plays one animation by its key (animation, action,
// sequence, play state and direction). The clip player shows the editor's frame clips, the skeleton player its
// skeletons; which one a key gets depends only on which data file exists for the animation's file name, the clip
// file winning. Missing files give no player and no message; the missing animation is noted once for `stats`.
//
// The base versions of the operations do nothing, or answer 0, an empty box or false.

#include "Classes/zormCore/component/animation/AnimationData.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class ShaderState;
}

namespace zq {

enum class AniPlayerType : int32_t { Base = 0, Clip = 1, Skeleton = 2 };

class BaseAniPlayer : public eng::Node {
public:
    // The skeleton player passes the runtime's track entry, the clip player null.
    using PlayOverFunction = std::function<void(void*)>;
    using EventNameListener = std::function<void(const char*)>;
    using I18nFunction = std::function<std::string(const std::string&)>;
    using KeyFrameBaseType = AnimationData::KeyFrameBaseType;

    // Null when the animation has no data file.
    static BaseAniPlayer* create(const AnimationID& id);
    static BaseAniPlayer* create(int animation, int action, int sequence = 0, bool selfUpdate = true,
                                 AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    static BaseAniPlayer* create(const std::string& fileName, int action, int sequence = 0, bool selfUpdate = true,
                                 AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    // Which player a key gets: Clip when its clip file exists, Skeleton when only its companion file does.
    static AniPlayerType getPlayerType(const AnimationID& id);
    static AniPlayerType getPlayerTypeByFileName(const std::string& fileName);

    virtual AniPlayerType getPlayerType() const { return AniPlayerType::Base; }
    // The shader state that tints the player's drawing; null when it has none of its own.
    virtual eng::ShaderState* getBaseGLProgramState() const { return nullptr; }
    virtual BaseAniPlayer* clone(bool) const { return nullptr; }
    virtual void reset() {}
    virtual void resetAnimation(const AnimationID&) {}
    virtual void setPlayState(AniPlayState state, bool) { playState_ = state; }
    virtual void setPlayType(AniPlayType type, bool) { playType_ = type; }
    virtual void autoSetSequenceID() {}
    virtual void setActionID(int action, bool force = false, int = 0);
    virtual int getActionCount() const { return 0; }
    virtual int getSequenceCount() const { return 0; }
    virtual int getSequenceCount(int) const { return 0; }
    virtual void setSequenceID(int) {}
    virtual int getSuitChangeID(int) const { return -1; }
    virtual void setSuitChange(int, int) {}
    virtual void clearSuitChangeData() {}
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual void breakTrack(int) {}
    virtual void setEnablePlaySound(bool on) { playSound_ = on; }
    virtual void setSelfUpdate(bool on);
    virtual bool isKeyFrameDataNeedToDeal() const { return false; }
    virtual int getKeyFrameBaseData(KeyFrameBaseType) const { return 0; }
    virtual int getKeyFrameBaseData(int, int, KeyFrameBaseType) const { return 0; }
    virtual int getKeyFrameCustomData(int) const { return 0; }
    virtual int getKeyFrameCustomData(int, int, int) const { return 0; }
    virtual eng::Rect getKeyFrameCustomZoneData(int) const { return {}; }
    virtual eng::Rect getKeyFrameCustomZoneData(int, int, int) const { return {}; }
    virtual bool isKeyFrameBaseDataExist(KeyFrameBaseType) const { return false; }
    virtual bool isKeyFrameCustomDataExist(int) const { return false; }
    virtual bool isKeyFrameCustomZoneDataExist(int) const { return false; }
    virtual bool isKeyFrameBaseDataExist(int, int, KeyFrameBaseType) const { return false; }
    virtual bool isKeyFrameCustomDataExist(int, int, int) const { return false; }
    virtual bool isKeyFrameCustomZoneDataExist(int, int, int) const { return false; }
    virtual eng::Rect getAttackBox() const { return {}; }
    virtual eng::Rect getCollisionBox() const { return {}; }
    virtual void setExDuration(int steps) { extraDuration_ = steps; }
    virtual void setShowColAtkBoxRect(bool on) { showBoxes_ = on; }
    virtual void setShowCustomZoneBox(int, bool, const eng::RgbaF&) {}
    virtual void setPlayOverFunction(PlayOverFunction fn) { playOver_ = std::move(fn); }
    virtual void setEventNameListener(EventNameListener) {}
    virtual void setCustomBlendFunc(const eng::BlendFunc& blend);
    virtual void setPlayRate(float rate) { playRate_ = rate; }
    virtual float getPlayRate() const { return playRate_; }
    virtual void setI18nFunc(I18nFunction fn, const std::string&) { i18n_ = std::move(fn); }
    virtual std::vector<std::vector<eng::Vec2>> getCollisionPolygons(const std::string&) const { return {}; }

    int getAnimationID() const { return animationId_; }
    int getActionID() const { return actionId_; }
    int getBaseActionID() const { return baseActionId_; }
    int getSequenceID() const { return sequence_; }
    AniPlayState getPlayState() const { return playState_; }
    AniPlayType getPlayType() const { return playType_; }
    bool isPlayOver() const { return playOverFlag_; }
    bool isFlippedX() const { return flippedX_; }
    bool isSelfUpdate() const { return selfUpdate_; }
    bool isPlaySoundEnabled() const { return playSound_; }
    // Nothing in the game switches it on; a hidden parent then stops the animation.
    void setPauseWhileHidden(bool on) { pauseWhileHidden_ = on; }
    bool isPauseWhileHidden() const { return pauseWhileHidden_; }

protected:
    static void noteMissing(const std::string& fileName);
    bool parentHidden() const { return parent_ && !parent_->isVisible(); }

    bool selfUpdate_ = true;
    bool flippedX_ = false;
    bool playSound_ = true;
    int32_t animationId_ = 0;
    int32_t actionId_ = 0;
    int32_t baseActionId_ = 0;
    int32_t sequence_ = 0;
    float elapsed_ = 0;
    float frameStep_ = 1;
    int32_t extraDuration_ = 0;
    bool playOverFlag_ = false;
    bool needsRefresh_ = true;
    AniPlayState playState_ = AniPlayState::Loop;
    AniPlayType playType_ = AniPlayType::Forward;
    std::map<int32_t, int32_t> suitChanges_;
    bool showBoxes_ = false;
    PlayOverFunction playOver_;
    bool customBlend_ = false;
    eng::BlendFunc blend_ = eng::BlendFunc::kAlphaPremultiplied;
    int32_t updateCount_ = 0;
    float playRate_ = 1;
    I18nFunction i18n_;
    bool pauseWhileHidden_ = false;
};

} // namespace zq
