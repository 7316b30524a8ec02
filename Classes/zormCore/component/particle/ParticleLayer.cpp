/*
 * Builds a layer with its emitters and sub-emitters from the editor's record, then passes calls
 * down to them and counts how they end. `createParticleLayer` makes an emitter, attaches it as a
 * child, gives it its nested sub-emitters and last registers it with `addEmitter`, which connects
 * the callbacks that feed the counts. Calls that take a list of names use the first to pick the
 * emitter and hand it the rest; a name that isn't found ends the call silently.
 */
#include "Classes/zormCore/component/particle/ParticleLayer.h"

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"

namespace zq {

namespace {
using Manager = ExtendParticleDataManager;

// The names below `emitter` down to every nested child, one list per child: {c}, {c, g}, ...
void collectChildPaths(const ParticleEmitterEditorData& emitter, std::vector<std::string>& prefix,
                       std::vector<std::vector<std::string>>& out) {
    for (const auto& [name, child] : emitter.children) {
        // One prefix serves the whole recursion, so each push needs its pop: without it a sibling
        // d of c would come out as {c, d}. A parent's path is stored before those of its children.
        prefix.push_back(name);
        out.push_back(prefix);
        collectChildPaths(child, prefix, out);
        prefix.pop_back();
    }
}
} // namespace

bool ParticleLayer::init() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void ParticleLayer::addEmitter(ParticleSystemExtend* emitter) {
    // The callbacks are stored in the emitter and may be called after the layer is gone, so they
    // hold it weakly and then do nothing.
    eng::Weak<ParticleLayer> self(this);
    emitter->setFinishedCallback([self](ParticleSystemExtend*) {
        if (ParticleLayer* layer = self.get())
            layer->emitterFinished();
    });
    emitter->setFinishedRemoveCallback([self](ParticleSystemExtend* e) {
        if (ParticleLayer* layer = self.get())
            layer->emitterRemoved(e);
    });
    emitters_[emitter->getName()] = emitter;
    ++alive_;
    ++total_;
    ++running_;
}

ParticleSystemExtend* ParticleLayer::getEmitter(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second.get();
}

void ParticleLayer::emitterFinished() {
    // Fires only on the step from 1 to 0, so of three emitters the last one to finish makes the
    // call.
    if (--running_ == 0 && onAllFinished_)
        onAllFinished_();
}

void ParticleLayer::emitterRemoved(ParticleSystemExtend* emitter) {
    // The entry is found by the emitter's current name, so an emitter must keep the name it had in
    // `addEmitter`.
    emitters_.erase(emitter->getName());
    if (--alive_ == 0 && onAllRemoved_)
        onAllRemoved_();
}

void ParticleLayer::reset() {
    // The old path action has to go first, or two of them would move the layer at the same time.
    stopActionByTag(Manager::kPathActionTag);
    if (!pathName_.empty())
        Manager::getInstance().runPathToNode(pathName_, this);
    for (auto& [_, emitter] : emitters_)
        emitter->resetSystem();
    running_ = total_;
}

void ParticleLayer::setPauseEmissions(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    for (auto& [_, emitter] : emitters_) {
        if (paused)
            emitter->pauseEmissions();
        else
            emitter->resumeEmissions();
    }
}

void ParticleLayer::addParticleSystem(const std::vector<std::string>& names) {
    // A single name would leave nothing to add below the emitter. With {a, b}, emitter a is asked
    // to add {b}.
    if (names.size() < 2)
        return;
    if (ParticleSystemExtend* emitter = getEmitter(names.front()))
        emitter->addParticleSystem({names.begin() + 1, names.end()}, emitter->getLocalZOrder());
}

void ParticleLayer::refreshParticleSystemBaseOptions(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    // With just one name the rest is empty, which the emitter takes as a request to refresh
    // itself.
    if (ParticleSystemExtend* emitter = getEmitter(names.front()))
        emitter->refreshBaseOptionsFromExtendParticleData({names.begin() + 1, names.end()});
}

void ParticleLayer::setGLProgramState(eng::ShaderState* state) {
    for (auto& [_, emitter] : emitters_)
        emitter->setGLProgramState(state);
}

void ParticleLayer::setGLProgramState(const std::vector<std::string>& names, eng::ShaderState* state) {
    if (names.empty()) {
        setGLProgramState(state);
        return;
    }
    if (ParticleSystemExtend* emitter = getEmitter(names.front()))
        emitter->setGLProgramState({names.begin() + 1, names.end()}, state);
}

ParticleLayer* ParticleLayerEditorData::createParticleLayer(const std::string& groupName, ParticleGroup* group) const {
    (void)groupName; // the key already holds it
    ParticleLayer* layer = ParticleLayer::create();
    layer->setName(name);
    layer->setKey(key);
    layer->setPosition(x, y);
    layer->setLocalZOrder(localZOrder);
    // Must be set before the path runs, because `runPathToNode` starts from the editor position
    // and overwrites the plain position set above.
    layer->setEditorPosition({x, y, 0});
    layer->setOwnerGroup(group);
    layer->setPathName(pathName);
    if (!pathName.empty())
        ExtendParticleDataManager::getInstance().runPathToNode(pathName, layer);

    for (const auto& [emitterName, record] : emitters) {
        ParticleSystemQuadExtend* made = createParticleEmitter(emitterName, record, group);
        // An emitter that can't be made is left out and never counted, so the layer doesn't wait
        // for it to finish.
        if (!made)
            continue;
        layer->addChild(made, record.localZOrder);
        std::vector<std::string> prefix;
        std::vector<std::vector<std::string>> paths;
        collectChildPaths(record, prefix, paths);
        for (const auto& names : paths)
            made->addParticleSystem(names, made->getLocalZOrder());
        layer->addEmitter(made);
    }
    return layer;
}

ParticleSystemQuadExtend* ParticleLayerEditorData::createParticleEmitter(const std::string& emitterName,
                                                                         const ParticleEmitterEditorData& record,
                                                                         ParticleGroup* group) const {
    auto* made = new ParticleSystemQuadExtend();
    made->setCascadeOpacityEnabled(true);
    made->setParticleGroup(group);
    made->setPosition(record.x, record.y);
    made->setEditorPosition({record.x, record.y, 0});
    // Name, positions and path come before the init call, since that call already resets the
    // system and starts its path. A path set here also wins over the one in the particle record.
    made->setPathName(record.pathName);
    made->setName(emitterName);
    made->setLocalZOrder(record.localZOrder);
    if (!made->initWithExtendParticalDataNamePath(record.key)) {
        // Ownership passes to the autorelease pool only after a successful init, so a failed
        // emitter is deleted directly.
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

} // namespace zq
