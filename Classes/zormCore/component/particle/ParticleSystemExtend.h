#pragma once
// The particle emitter of the editor's effects.
//
// A classic emitter (gravity or radius mode, particles in parallel arrays, life, start and end values with
// variances, free, relative or grouped positions) whose every parameter is a time line of its editor record:
// emitter lines follow the emitter's elapsed time over its duration, particle lines each particle's age over its
// life. On top of that: burst emission, loops, create zones, evenly spread start angles, events, a group spawned
// where a particle dies, sub-emitters riding on particles, a movement path and animated texture cells.
//
// A system without a record (made from a property list or a bare particle count) holds its settings but does not
// update. Drawing is the quad renderer's (ParticleSystemQuadExtend).

#include "Classes/zormCore/component/particle/ExtendParticleData.h"
#include "Classes/zormCore/component/particle/ParticleDataExtend.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class ParticleSystemExtend : public eng::Node {
public:
    enum class Mode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    enum class ColorChange { All = 0, None = 1, AlphaOnly = 2, ColorOnly = 3 };
    using TimeLineType = zq::ExtendParticleData::TimeLineType;

    // Process-wide settings; nothing in the game changes them.
    static float globleTimeScale_;
    static float totalParticleCountFactor_;
    static bool allPause_;
    static int pauseStepTime_;
    static int ParticleDebugShowOpacity;
    static void setTotalParticleCountFactor(float factor) { totalParticleCountFactor_ = factor; }
    // Every system in the running scene.
    static const std::list<ParticleSystemExtend*>& getAllParticleSystems() { return allInstances_; }

    ~ParticleSystemExtend() override;

    bool init() override { return initWithTotalParticles(0); }
    virtual bool initWithTotalParticles(int count);
    // Binds the record of the emitter key; false when there is none.
    bool initWithExtendParticalDataNamePath(const std::string& key);
    // Settings of a plain system from a property list (the file's keys and values); such a system does not update.
    bool initWithDictionary(const std::map<std::string, std::string>& dict, const std::string& dir = "");
    bool initWithFile(const std::string& plist);

    void refreshBaseOptionsFromExtendParticleData();
    // Walks down the sub-emitters by name and refreshes the last level.
    void refreshBaseOptionsFromExtendParticleData(const std::vector<std::string>& names);
    // Sub-emitters: one per particle slot for the first name, walking down for the rest.
    void addParticleSystem(const std::vector<std::string>& names, int zOrder);
    const std::vector<eng::Ptr<ParticleSystemExtend>>* getSubEmitters(const std::string& name) const;

    void resetSystem();
    void stopSystem();
    void pauseEmissions();
    void resumeEmissions();
    bool isPaused() const { return paused_; }
    bool isFull() const { return particleCount_ == totalParticles_; }
    bool isActive() const { return active_; }
    void start() { resumeEmissions(); }
    void stop() { pauseEmissions(); }

    virtual void setTexture(eng::Texture2D* texture);
    virtual void setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect);
    eng::Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const eng::BlendFunc& blend) { blend_ = blend; }
    const eng::BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    void updateBlendFunc();
    void setGLProgramState(eng::ShaderState* state) { shader_ = state; }
    void setGLProgramState(const std::vector<std::string>& names, eng::ShaderState* state);
    eng::ShaderState* getGLProgramState() const { return shader_.get(); }

    virtual void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    int getParticleCount() const { return particleCount_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    Mode getEmitterMode() const { return mode_; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    float getLife() const { return life_; }
    float getEmissionRate() const { return emissionRate_; }
    int getLoopsDone() const { return loopsDone_; }
    const ParticleDataExtend& getParticleData() const { return particles_; }
    const zq::ExtendParticleData* getExtendData() const { return record_; }
    const std::string& getEmitterKey() const { return emitterKey_; }
    // Still emitting, or particles alive, or loops left.
    bool hasFuture() const;

    void setScale(float scale) override;
    void setScaleX(float sx) override;
    void setScaleY(float sy) override;
    void setRotation(float degrees) override;

    // --- the effect tree around the emitter
    void setParticleGroup(eng::Node* group) { owner_ = group; }
    eng::Node* getParticleGroup() const { return owner_.get(); }
    void setEditorPosition(const eng::Vec3& p) { editorPosition_ = p; }
    const eng::Vec3& getEditorPosition() const { return editorPosition_; }
    void setPathName(const std::string& name) { pathName_ = name; }
    const std::string& getPathName() const { return pathName_; }
    // Called when the emitter has no future; the second also when it removes itself.
    void setFinishedCallback(std::function<void(ParticleSystemExtend*)> fn) { onFinished_ = std::move(fn); }
    void setFinishedRemoveCallback(std::function<void(ParticleSystemExtend*)> fn) { onFinishedRemove_ = std::move(fn); }

    // Values a parent particle hands to the sub-emitter riding on it (used when its record inherits them).
    void inheritFromParticle(float angleDegrees, float speed, const eng::RgbaF& color, const eng::RgbaF& delta);

    void update(float dt) override;
    void updateWithNoTime() { update(0.f); }
    void onEnter() override;
    void onExit() override;

protected:
    ParticleSystemExtend() = default;

    // The drawing side: quads of the live particles, rebuilt after every update.
    virtual void updateParticleQuads() {}
    // A dead particle's slot took the particle of slot `src`.
    virtual void onParticleMoved(int /*dst*/, int /*src*/) {}
    // A new emitter of the same drawing kind, for sub-emitters.
    virtual ParticleSystemExtend* createSibling() const = 0;

    void addParticles(int count);
    float line(TimeLineType type, float time, float total) { return checkers_[type].getTimeLineValue(time, total); }
    float emitterLine(TimeLineType type) { return line(type, elapsed_, duration_); }
    float particleLine(TimeLineType type, int i);
    bool hasLine(TimeLineType type) const { return checkers_[type].exists(); }
    // Where particle i is drawn, in this node's space.
    eng::Vec2 drawnPosition(int i) const;
    // The node whose parent's space events report positions in: the owning group, else the parent.
    eng::Node* eventParent() const;
    eng::Vec2 toEventSpace(const eng::Vec2& local) const;

    // --- classic state
    float elapsed_ = 0, prevElapsed_ = 0, emitCounter_ = 0;
    Mode mode_ = Mode::Gravity;
    float duration_ = 0, life_ = 0;
    int totalParticles_ = 0, particleCount_ = 0, allocated_ = 0;
    bool active_ = true, paused_ = false;
    eng::BlendFunc blend_ = eng::BlendFunc::kAlphaPremultiplied;
    eng::Ptr<eng::Texture2D> texture_;
    eng::Ptr<eng::ShaderState> shader_;
    PositionType positionType_ = PositionType::Free;
    float yCoordFlipped_ = 1.f;
    bool autoRemoveOnFinish_ = false;
    eng::Vec2 sourcePosition_{0, 0};
    eng::Vec2 posVar_{0, 0};
    ParticleDataExtend particles_;

    // --- the editor's additions
    const zq::ExtendParticleData* record_ = nullptr;
    std::string emitterKey_;
    bool loopForever_ = true;
    int loopCount_ = 1, loopsDone_ = 0;
    bool separateSizes_ = false, continuous_ = true, rotationFollows_ = false;
    float burstAccumulator_ = 0;
    std::array<zq::ExtendParticleData::TimeLineChecker, TimeLineType::TimeLineTypeCount> checkers_{};
    float emissionRate_ = 0;
    std::map<std::string, std::vector<eng::Ptr<ParticleSystemExtend>>> subEmitters_;
    std::function<void(ParticleSystemExtend*)> onFinished_, onFinishedRemove_;
    std::vector<eng::Rect> packedCells_;
    const zq::ParticleDynamicTextrueData* dynamic_ = nullptr;
    const zq::ParticleClipTextureData* clip_ = nullptr;

    eng::Weak<eng::Node> owner_;
    eng::Vec3 editorPosition_{0, 0, 0};
    std::string pathName_;
    bool inherited_ = false;
    float inheritedAngle_ = 0, inheritedSpeed_ = 0;
    eng::RgbaF inheritedColor_, inheritedDelta_{0, 0, 0, 0};

    static std::list<ParticleSystemExtend*> allInstances_;
};
