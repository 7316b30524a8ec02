#pragma once
// A layer of an effect: the emitters of one editor layer, placed and moved together. It counts its emitters that
// are alive (not removed) and running (not finished), and tells its group when either count reaches 0.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/particle/ParticleNode.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class ShaderState;
}
class ParticleSystemExtend;

namespace zq {

class ParticleLayer : public CreateT<ParticleLayer, ParticleNode> {
public:
    bool init() override;

    // Takes the emitter into the layer's counts and connects its finish callbacks.
    void addEmitter(ParticleSystemExtend* emitter);
    ParticleSystemExtend* getEmitter(const std::string& name) const;
    const std::map<std::string, eng::Ptr<ParticleSystemExtend>>& getEmitters() const { return emitters_; }

    void reset();
    void setPauseEmissions(bool paused);
    // names: an emitter's name, then the names of the sub-emitters below it.
    void addParticleSystem(const std::vector<std::string>& names);
    void refreshParticleSystemBaseOptions(const std::vector<std::string>& names);
    void setGLProgramState(eng::ShaderState* state);
    void setGLProgramState(const std::vector<std::string>& names, eng::ShaderState* state);

    void setKey(const std::string& key) { key_ = key; }
    const std::string& getKey() const { return key_; }
    void setPathName(const std::string& name) { pathName_ = name; }
    const std::string& getPathName() const { return pathName_; }
    int getAliveCount() const { return alive_; }
    int getTotalCount() const { return total_; }
    int getRunningCount() const { return running_; }

    // Set by the group: an emitter finished and was removed and the layer has none left alive; every emitter of
    // the layer has finished.
    void setEmittersRemovedCallback(std::function<void()> fn) { onAllRemoved_ = std::move(fn); }
    void setEmittersFinishedCallback(std::function<void()> fn) { onAllFinished_ = std::move(fn); }

private:
    void emitterFinished();
    void emitterRemoved(ParticleSystemExtend* emitter);

    int alive_ = 0, total_ = 0, running_ = 0;
    std::string key_, pathName_;
    std::map<std::string, eng::Ptr<ParticleSystemExtend>> emitters_;
    bool paused_ = false;
    std::function<void()> onAllRemoved_, onAllFinished_;
};

} // namespace zq
