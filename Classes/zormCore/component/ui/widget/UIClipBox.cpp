/*
 * Builds a clipping node around a stencil in initWith, then moves the element children into it a
 * tick after they have been created. Until that move the children hang directly under the box and
 * are drawn unclipped. The stencil and the fill layer are both laid out around the box's origin,
 * so they cover the same area.
 */
#include "Classes/zormCore/component/ui/widget/UIClipBox.h"

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace zq {

namespace schema = ui_schema::UIClipBox;

bool UIClipBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, -1, schema::kEnter, schema::kOut);
    // A picture name that yields no sprite ends in the same plain box as an empty name.
    eng::Node* stencil = nullptr;
    const std::string image = in.text(schema::kStencil);
    if (!image.empty())
        stencil = eng::Sprite::create(image);
    if (!stencil) {
        // Without a picture the clip is the box itself.
        const eng::Size& size = getContentSize();
        auto* box = eng::LayerColor::create(eng::Rgba(255, 255, 255, 255), size.width, size.height);
        // The layer extends from its corner, so it is shifted by half its size: a box of 200 by
        // 100 puts it at (-100, -50).
        box->setPosition(-size.width / 2, -size.height / 2);
        stencil = box;
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(stencil)) {
        // The picture is stretched to the box, each axis on its own: 50 by 50 in a box of 200 by
        // 100 is scaled by 4 and 2. A picture without size is left alone, which avoids a division
        // by zero.
        const eng::Size own = sprite->getContentSize(), size = getContentSize();
        if (own.width > 0 && own.height > 0)
            sprite->setScale(size.width / own.width, size.height / own.height);
    }
    clip_ = ClippingNode::create(stencil);
    clip_->setAlphaThreshold(in.decimal(schema::kAlphaThreshold, 0.05f));
    clip_->setInverted(in.flag(schema::kInverted));
    addChild(clip_.get());
    const unsigned int fill = in.colour(schema::kFill);
    if (fill != 0) {
        const eng::Size& size = getContentSize();
        auto* layer = eng::LayerColor::create(widget::unpackColour(fill), size.width, size.height);
        layer->setPosition(-size.width / 2, -size.height / 2);
        // Order -1 keeps the fill beneath children whose order is 0 or more.
        clip_->addChild(layer, -1);
    }
    return true;
}

void UIClipBox::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    Tools::pushFunctionToPlimoThread([this, watch = watch()] {
        if (watch.alive())
            moveChildrenIn();
    });
}

// Children no longer directly under the box are skipped, so running this again does not move them
// twice.
void UIClipBox::moveChildrenIn() {
    for (UIBase* child : getElementChildren()) {
        if (child->getParent() != this)
            continue;
        // Holds a reference across the move, since removal could otherwise drop the last one
        // before addChild takes its own.
        eng::Ptr<UIBase> keep(child);
        eng::Node::removeChild(child, false);
        clip_->addChild(child, child->getUIZOrder());
    }
}

} // namespace zq
