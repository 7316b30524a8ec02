#pragma once
// The player of the editor's frame clips: one sprite per element slot, as many as the clip's largest frame needs.
//
// Timing counts update steps: a sequence shows for its delay (a delay of 0 for one step) plus any extra duration,
// times the configuration's frame unit. Forward play runs from sequence 0 up, backward from the last down. Looping
// wraps; play-once stops on its last sequence and calls the play-over callback once, with null; hold never moves and
// reports play over on every update. A self-updating player advances once per tick while it is visible on screen;
// otherwise only its owner's `update` moves it.

#include "Classes/zormCore/component/animation/BaseAniPlayer.h"
#include "Classes/zormCore/component/shader/SpriteEx.h"

#include <memory>

namespace zq {

class ClipAniPlayer : public BaseAniPlayer {
public:
    // When set (the default) clip textures filter linearly, else by nearest neighbour.
    static bool sUseAntialiasTextures_;
    // Steps reported by getGoAttackSequenceFrame when no later sequence attacks.
    static constexpr int kNoAttackAhead = 10000;

    static ClipAniPlayer* create(int animation, int action, int sequence = 0, bool selfUpdate = true,
                                 AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    static ClipAniPlayer* create(const std::string& fileName, int action, int sequence = 0, bool selfUpdate = true,
                                 AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    using BaseAniPlayer::init;
    bool init(std::shared_ptr<AnimationData> data, int animation, int action, int sequence, bool selfUpdate,
              AniPlayState state, AniPlayType type);

    const std::shared_ptr<AnimationData>& getData() const { return data_; }
    const std::vector<eng::Ptr<SpriteEx>>& getElementSprites() const { return sprites_; }

    // --- shaders of the element sprites
    // Draws every element through the named fragment shader of the shader cache from now on (empty: the sprites'
    // own programs again from the next drawing on). A shader that cannot be had leaves the sprites as they are.
    void setUseCustomFSHShader(const std::string& name);
    const std::string& getCustomFSHShader() const { return customShader_; }
    // Gives every element sprite the state; null changes nothing.
    void setGLProgramState(eng::ShaderState* state);
    eng::ShaderState* getBaseGLProgramState() const override { return programState_.get(); }
    // A uniform on the program state of every element sprite that has one.
    void setUniformInt(const std::string& name, int value) { setUniform(name, value); }
    void setUniformFloat(const std::string& name, float value) { setUniform(name, value); }
    void setUniformVec2(const std::string& name, const eng::Vec2& value) { setUniform(name, value); }
    void setUniformVec3(const std::string& name, const eng::Vec3& value) { setUniform(name, value); }
    void setUniformVec4(const std::string& name, const eng::Vec4& value) { setUniform(name, value); }
    void setUniformMat4(const std::string& name, const eng::Mat4& value) { setUniform(name, value); }
    void setUniformTexture(const std::string& name, eng::Texture2D* texture);

    AniPlayerType getPlayerType() const override { return AniPlayerType::Clip; }
    BaseAniPlayer* clone(bool) const override;
    void reset() override;
    void resetAnimation(const AnimationID& id) override;
    void setPlayState(AniPlayState state, bool reset) override;
    void setPlayType(AniPlayType type, bool reset) override;
    void autoSetSequenceID() override;
    void setActionID(int action, bool force = false, int = 0) override;
    int getActionCount() const override { return data_ ? data_->getActionCount() : 0; }
    int getSequenceCount() const override { return getSequenceCount(actionId_); }
    int getSequenceCount(int action) const override { return data_ ? data_->getSequenceCount(action) : 0; }
    void setSequenceID(int sequence) override;
    int getSuitChangeID(int image) const override;
    void setSuitChange(int image, int suit) override;
    void clearSuitChangeData() override;
    void setSuitChangeMap(const std::map<int32_t, int32_t>& map);
    void setFlippedX(bool flipped) override;
    void setSelfUpdate(bool on) override;
    void setExDuration(int steps) override { extraDuration_ += steps; }
    bool isKeyFrameDataNeedToDeal() const override;
    int getKeyFrameBaseData(KeyFrameBaseType type) const override;
    int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const override;
    int getKeyFrameCustomData(int key) const override;
    int getKeyFrameCustomData(int action, int sequence, int key) const override;
    eng::Rect getKeyFrameCustomZoneData(int key) const override;
    eng::Rect getKeyFrameCustomZoneData(int action, int sequence, int key) const override;
    bool isKeyFrameBaseDataExist(KeyFrameBaseType type) const override;
    bool isKeyFrameCustomDataExist(int key) const override;
    bool isKeyFrameCustomZoneDataExist(int key) const override;
    bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const override;
    bool isKeyFrameCustomDataExist(int action, int sequence, int key) const override;
    bool isKeyFrameCustomZoneDataExist(int action, int sequence, int key) const override;
    eng::Rect getAttackBox() const override;
    eng::Rect getCollisionBox() const override;
    // Update steps until the current action next shows an attack box; kNoAttackAhead when it never does.
    int getGoAttackSequenceFrame() const;

    // One step of the player: draw the sequence when asked to, advance, count.
    void update(float dt) override;
    void onTickVisit() override;

private:
    void initAllPlayerAniChildren();
    void drawCurrentSequence();
    void drawElement(SpriteEx& sprite, const AnimationData::Element& element);
    void setUniform(const std::string& name, const eng::ShaderState::Value& value);
    void updateAnimation();
    void finishOnce();
    void step();

    std::shared_ptr<AnimationData> data_;
    std::vector<eng::Ptr<SpriteEx>> sprites_;
    std::string customShader_;
    eng::Ptr<eng::ShaderState> programState_; // the last one given to the sprites
};

} // namespace zq
