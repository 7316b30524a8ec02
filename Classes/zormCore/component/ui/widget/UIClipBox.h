#pragma once
// The clip box (control type 20): a clipping area centred on its position. Its stencil picture (placed at the
// centre) cuts what its element children draw, inverted when asked; a fill colour draws a coloured layer of the box's
// size inside the clip. The children move into the clipping node on the engine tick after the form is built.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace zq {

class ClippingNode;

class UIClipBox : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    ClippingNode* getClippingNode() const { return clip_.get(); }
    void onChildCreateComplete() override;

private:
    void moveChildrenIn();
    eng::Ptr<ClippingNode> clip_;
};

} // namespace zq
