/*
 * Runs one tutorial at a time by tracking its index, its step and its layer, and forwards the
 * layer's touches and frames to the callbacks registered for the current step's source type.
 * Starting a tutorial or advancing it enters a step; advancing past the last step ends it.
 * Callbacks may themselves advance, end or restart the tutorial, so state is settled before they
 * are called and the function is copied first. Step kinds have to be registered before their steps
 * are entered, or the step gets no enter call.
 */
#include "Classes/zormCore/component/ui/teach/TeachManager.h"

#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

namespace zq {

void TeachManager::registerTeachSourceTypeCallBack(int type, TeachSourceTypeCallBackData&& callbacks) {
    callbacks_[type] = std::move(callbacks);
}

// The pointer leads into the callback map, and registering the same type again overwrites what it
// points to. Callers therefore copy the function they need before running it.
const TeachSourceTypeCallBackData* TeachManager::callbacksOfCurrentStep() const {
    if (teach_ < 0)
        return nullptr;
    const int type = TeachDataManager::getInstance().getTeachDataSourceTypeByIndex(teach_, step_);
    auto it = callbacks_.find(type);
    return type < 0 || it == callbacks_.end() ? nullptr : &it->second;
}

void TeachManager::enterCurrentStep() {
    if (const auto* callbacks = callbacksOfCurrentStep()) {
        // A copy: the enter callback may register or replace step kinds.
        auto enter = callbacks->enter;
        enter(layer_.get(), teach_, step_);
    }
}

void TeachManager::runTeachByIndex(int teach) {
    auto& ui = UIManager::getInstance();
    eng::Node* host = ui.getTutorialLayer();
    if (host)
        host->removeAllChildren();
    // The old run is dropped before the new index is checked, so an index such as -1 simply stops
    // the current tutorial. The end callback does not run on this path.
    layer_ = nullptr;
    teach_ = -1;
    if (teach < 0 || teach >= TeachDataManager::getInstance().getTeachDataCount())
        return;
    if (!host) {
        eng::log::error("teach {}: no scene to run it on", teach);
        return;
    }
    auto* layer = UITeachLayerBase::create();
    if (!layer)
        return;
    teach_ = teach;
    step_ = 0;
    // Must be set before the step is entered or the tutorial ended: setTeachEnd does nothing
    // without a layer, and events from any other layer are refused.
    layer_ = layer;
    host->addChild(layer);
    // A tutorial without steps is over as soon as it starts; it must not leave its layer over the game.
    if (TeachDataManager::getInstance().getTeachDataCountByIndex(teach) == 0) {
        setTeachEnd();
        return;
    }
    enterCurrentStep();
}

void TeachManager::runNextTeachData() {
    UIManager::getInstance().setIgnoreScrollCheck(false);
    if (teach_ < 0)
        return;
    ++step_;
    // With three steps, the call made during step 2 raises step_ to 3 and ends the tutorial.
    if (step_ >= TeachDataManager::getInstance().getTeachDataCountByIndex(teach_)) {
        setTeachEnd();
        return;
    }
    if (auto* layer = layer_.get())
        layer->resetStepFrames();
    enterCurrentStep();
}

void TeachManager::setTeachEnd() {
    UITeachLayerBase* layer = layer_.get();
    // Also stops a second call from running the end callback again, since the first one cleared
    // the layer.
    if (!layer)
        return;
    // Saved because teach_ is reset before the callback runs, which leaves the callback free to
    // start another tutorial.
    const int ended = teach_;
    layer_ = nullptr;
    teach_ = -1;
    auto& ui = UIManager::getInstance();
    if (ui.isIgnoreScrollCheck())
        ui.setIgnoreScrollCheck(false);
    // The layer may be the caller's own (a touch handler): it leaves the scene on the next tick, if still there.
    eng::mainQueue::post([weak = eng::Weak<UITeachLayerBase>(layer), watch = layer->watch()] {
        // The end callback may already have started a new tutorial, which empties the host; the
        // old layer is then gone or has no parent, and nothing is left to do.
        if (UITeachLayerBase* gone = weak.get(); gone && watch.alive() && gone->getParent())
            gone->removeFromParent();
    });
    if (endCallback_) {
        // A copy, so the callback may set a different end callback while it runs.
        auto callback = endCallback_;
        callback(ended);
    }
}

// Unlike setTeachEnd, this does not call the end callback.
void TeachManager::clear() {
    layer_ = nullptr;
    teach_ = -1;
    auto& ui = UIManager::getInstance();
    if (ui.isIgnoreScrollCheck())
        ui.setIgnoreScrollCheck(false);
}

bool TeachManager::doTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    // An ended layer can stay in the scene until the next tick; its late events must not reach the
    // steps of a newer tutorial.
    if (layer != layer_.get())
        return false;
    const auto* callbacks = callbacksOfCurrentStep();
    if (!callbacks)
        return false;
    auto began = callbacks->touchBegan;
    return began(layer, touch, event, teach_, step_);
}

void TeachManager::doTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    if (layer != layer_.get())
        return;
    if (const auto* callbacks = callbacksOfCurrentStep()) {
        auto moved = callbacks->touchMoved;
        moved(layer, touch, event, teach_, step_);
    }
}

void TeachManager::doTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    if (layer != layer_.get())
        return;
    if (const auto* callbacks = callbacksOfCurrentStep()) {
        auto ended = callbacks->touchEnded;
        ended(layer, touch, event, teach_, step_);
    }
}

void TeachManager::update(UITeachLayerBase* layer, float dt) {
    if (layer != layer_.get())
        return;
    if (const auto* callbacks = callbacksOfCurrentStep()) {
        auto update = callbacks->update;
        update(layer, teach_, step_, dt);
    }
}

} // namespace zq
