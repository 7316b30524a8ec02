/*
 * Holds particle layers by name under one node and follows them until they are done. Layers report
 * back through callbacks: one counter falls as they stop, another as their emitters are removed,
 * and reaching zero runs the stop callback or ends the group. Paths are split here, the first name
 * picking the layer and the rest going on to it. The editor data builds whole groups: node
 * settings first, then the path, then the layers.
 */
#include "Classes/zormCore/component/particle/ParticleGroup.h"

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleLayer.h"
#include "Classes/zormCore/component/tools/Tools.h"

namespace zq {

namespace {
using Manager = ExtendParticleDataManager;

std::vector<std::string> splitPath(const std::string& path) {
    return Tools::split(path, "\\");
}
} // namespace

bool ParticleGroup::init() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    ownerGroup_ = this;
    return true;
}

// Each added layer counts toward the group's end, but one added with counted false is left out of
// the stop callback's count. Layer names need to be unique, since the lookup keeps one layer for
// each name.
void ParticleGroup::addParticleLayer(ParticleLayer* layer, bool counted) {
    if (!layer)
        return;
    // The callbacks are handed to the layer, so they hold the group weakly and do nothing once it
    // is gone.
    eng::Weak<ParticleGroup> self(this);
    layer->setEmittersRemovedCallback([self] {
        if (ParticleGroup* group = self.get())
            group->layerRemoved();
    });
    ++alive_;
    if (counted) {
        layer->setEmittersFinishedCallback([self] {
            if (ParticleGroup* group = self.get())
                group->layerStopped();
        });
        ++total_;
        ++running_;
    }
    layers_[layer->getName()] = layer;
    addChild(layer, layer->getLocalZOrder());
}

ParticleLayer* ParticleGroup::getParticleLayer(const std::string& name) const {
    auto it = layers_.find(name);
    return it == layers_.end() ? nullptr : it->second;
}

void ParticleGroup::addParticleSystem(const std::string& layerAndEmitterPath, const std::string&) {
    auto names = splitPath(layerAndEmitterPath);
    if (names.empty())
        return;
    // For the path fire\core\spark the layer is fire, and it is given core and spark; an unknown
    // layer is ignored.
    if (ParticleLayer* layer = getParticleLayer(names.front()))
        layer->addParticleSystem({names.begin() + 1, names.end()});
}

void ParticleGroup::refreshParticleSystemBaseOptions(const std::string& path) {
    auto names = splitPath(path);
    if (names.empty())
        return;
    if (ParticleLayer* layer = getParticleLayer(names.front()))
        layer->refreshParticleSystemBaseOptions({names.begin() + 1, names.end()});
}

void ParticleGroup::reset() {
    // An earlier run of the path is stopped before the new one starts, so that the two do not go
    // on together.
    stopActionByTag(Manager::kPathActionTag);
    if (!pathName_.empty())
        Manager::getInstance().runPathToNode(pathName_, this);
    for (auto& [_, layer] : layers_)
        layer->reset();
    // The counted layers have been restarted, so the stop callback can fire once more.
    running_ = total_;
}

void ParticleGroup::setPauseEmissions(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    for (auto& [_, layer] : layers_)
        layer->setPauseEmissions(paused);
}

// Showing the group restarts it, even when it was visible already.
void ParticleGroup::setVisible(bool visible) {
    ParticleNode::setVisible(visible);
    if (visible)
        reset();
}

void ParticleGroup::setGLProgramState(eng::ShaderState* state) {
    for (auto& [_, layer] : layers_)
        layer->setGLProgramState(state);
}

void ParticleGroup::setGLProgramState(const std::string& path, eng::ShaderState* state) {
    auto names = splitPath(path);
    if (names.empty())
        return;
    if (ParticleLayer* layer = getParticleLayer(names.front()))
        layer->setGLProgramState({names.begin() + 1, names.end()}, state);
}

void ParticleGroup::layerStopped() {
    if (--running_ == 0 && onStopped_)
        onStopped_();
}

void ParticleGroup::layerRemoved() {
    if (--alive_ == 0)
        finish();
}

void ParticleGroup::finish() {
    // Editor debug mode skips the finish callback and keeps the hidden group in the scene, unless
    // it carries the spawned group's tag.
    const bool debug = Manager::getInstance().isEditorDebug();
    if (!debug && onFinished_)
        onFinished_(this);
    // Hidden at once, removed on the next tick: this runs inside an emitter's own update.
    eng::Node::setVisible(false);
    if (debug && getTag() != Manager::kSpawnedGroupTag)
        return;
    // The group may be gone before the queued function runs, hence the weak reference.
    eng::Weak<ParticleGroup> self(this);
    Tools::pushFunctionToPlimoThread([self] {
        if (ParticleGroup* group = self.get())
            group->removeFromParent();
    });
}

ParticleGroup* ParticleGroupEditorData::createParticleGroup() const {
    ParticleGroup* group = ParticleGroup::create();
    group->setName(name);
    group->setGroupName(name);
    group->setPathName(pathName);
    group->setPosition(x, y);
    group->setLocalZOrder(localZOrder);
    group->setEditorPosition({x, y, 0});
    if (!pathName.empty())
        ExtendParticleDataManager::getInstance().runPathToNode(pathName, group);
    for (const auto& [layerName, layer] : layers)
        group->addParticleLayer(layer.createParticleLayer(name, group));
    return group;
}

// Differs from the overload above in taking the position from the caller and in adding the layers
// uncounted, so their stopping does not trigger the stop callback.
ParticleGroup* ParticleGroupEditorData::createParticleGroup(const eng::Vec2& position) const {
    ParticleGroup* group = ParticleGroup::create();
    group->setName(name);
    group->setGroupName(name);
    group->setPathName(pathName);
    group->setPosition(position);
    group->setLocalZOrder(localZOrder);
    group->setEditorPosition({position.x, position.y, 0});
    if (!pathName.empty())
        ExtendParticleDataManager::getInstance().runPathToNode(pathName, group);
    for (const auto& [layerName, layer] : layers)
        group->addParticleLayer(layer.createParticleLayer(name, group), false);
    return group;
}

} // namespace zq
