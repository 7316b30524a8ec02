#pragma once
// The screen-wide layer of a running tutorial, on the UI manager's tutorial layer above every form.
//
// It swallows every touch it takes and hands touches and frames to the tutorial runner. It holds an inverted
// clipping node whose stencil starts empty: step scripts put the dark mask (a black colour layer, tag 10) into the
// clipping node and hole shapes into the stencil, so the mask is cut open where the player must act. Two frame
// counters tell the scripts how long the layer and the current step have run, and named values give them scratch
// space between callbacks.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <map>
#include <string>

namespace zq {

class UITeachLayerBase : public CreateSimpleT<UITeachLayerBase, UIBase> {
public:
    static constexpr const char* kName = "_teach";
    static constexpr float kAlphaThreshold = 0.5f;

    bool init() override;
    void update(float dt) override;

    eng::Node* getStencilNode() const { return stencil_.get(); }
    ClippingNode* getClippingNode() const { return clipping_.get(); }
    int getFrames() const { return frames_; }
    int getStepFrames() const { return stepFrames_; }
    void resetStepFrames() { stepFrames_ = 0; }

    void setTouchCallBackLocked(bool locked) { touchLocked_ = locked; }
    bool isTouchCallBackLocked() const { return touchLocked_; }

    float getDataValueByName(const std::string& name) const;
    void setDataValueByName(const std::string& name, float value) { values_[name] = value; }
    // Adds only to a value that exists.
    void changeDataValueByName(const std::string& name, float delta);

private:
    eng::Weak<eng::Node> stencil_;
    eng::Weak<ClippingNode> clipping_;
    int frames_ = 0;
    int stepFrames_ = 0;
    bool touchLocked_ = false;
    std::map<std::string, float> values_;
};

} // namespace zq
