#pragma once
// One particle effect of the editor as a node tree: a group of layers of emitters, built by
// `ExtendParticleDataManager::createParticleGroupByName`.
//
// The group counts its layers as its layers count their emitters. When every emitter has finished and removed
// itself, the group calls its finished callback, hides and leaves its parent on the next tick; so a one-shot effect
// cleans up after itself, while one that loops forever stays until its owner removes it. Showing a group again
// restarts it.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/particle/ParticleNode.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class ShaderState;
}

namespace zq {

class ParticleLayer;

class ParticleGroup : public CreateT<ParticleGroup, ParticleNode> {
public:
    bool init() override;

    // Adds the layer as a child; `counted` connects it to the running count as well (a group made at a position
    // only counts what is alive).
    void addParticleLayer(ParticleLayer* layer, bool counted = true);
    ParticleLayer* getParticleLayer(const std::string& name) const;
    // "layer\emitter\sub..." : sub-emitters below an emitter of one of the layers.
    void addParticleSystem(const std::string& layerAndEmitterPath, const std::string& emitterKey);
    void refreshParticleSystemBaseOptions(const std::string& path);
    void reset();
    void setPauseEmissions(bool paused);
    void setVisible(bool visible) override;
    bool isRunning() const { return total_ >= 1 && running_ > 0; }
    void setGLProgramState(eng::ShaderState* state);
    void setGLProgramState(const std::string& path, eng::ShaderState* state);

    void setFinishedCallback(std::function<void(eng::Node*)> fn) { onFinished_ = std::move(fn); }
    void setStoppedCallback(std::function<void()> fn) { onStopped_ = std::move(fn); }
    void setGroupName(const std::string& name) { groupName_ = name; }
    const std::string& getGroupName() const { return groupName_; }
    void setPathName(const std::string& name) { pathName_ = name; }
    const std::string& getPathName() const { return pathName_; }
    int getAliveCount() const { return alive_; }
    int getTotalCount() const { return total_; }
    int getRunningCount() const { return running_; }

private:
    void layerStopped();
    void layerRemoved();
    void finish();

    int alive_ = 0, total_ = 0, running_ = 0;
    std::string groupName_, pathName_;
    std::function<void(eng::Node*)> onFinished_;
    std::function<void()> onStopped_;
    bool paused_ = false;
    std::map<std::string, ParticleLayer*> layers_; // children of the group
};

} // namespace zq
