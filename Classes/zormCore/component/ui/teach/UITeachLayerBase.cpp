/*
 * Sets up the tutorial layer and passes its touches and frames to TeachManager, together with the
 * layer itself for the step callbacks to work on. The nodes made in init are the ones those
 * callbacks fill, so init has to succeed before a step is entered.
 */
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"

namespace zq {

bool UITeachLayerBase::init() {
    if (!UIBase::init())
        return false;
    setUIElementName(kName, kName);
    auto* listener = listenToTouches();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return TeachManager::getInstance().doTouchBegan(this, touch, event);
    };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
        TeachManager::getInstance().doTouchMoved(this, touch, event);
    };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
        TeachManager::getInstance().doTouchEnded(this, touch, event);
    };
    scheduleUpdate();

    auto* stencil = eng::Node::create();
    auto* clipping = ClippingNode::create(stencil);
    clipping->setInverted(true);
    clipping->setAlphaThreshold(kAlphaThreshold);
    addChild(clipping);
    stencil_ = stencil;
    clipping_ = clipping;
    return true;
}

void UITeachLayerBase::update(float dt) {
    TeachManager::getInstance().update(this, dt);
    // Counted after the runner, so the first update sees frame 0. A reset made during that call is
    // followed by this increment, and the next update then sees step frame 1.
    ++frames_;
    ++stepFrames_;
}

float UITeachLayerBase::getDataValueByName(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

void UITeachLayerBase::changeDataValueByName(const std::string& name, float delta) {
    if (auto it = values_.find(name); it != values_.end())
        it->second += delta;
}

} // namespace zq
