#include "Classes/common/CXPage.h"

#include "engine/core/Ref.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"

#include <algorithm>

namespace zorm {

CXPage* CXPage::create(const eng::Size& size, eng::Node* content) {
    return eng::createAutoreleased<CXPage>(size, content);
}

bool CXPage::init(const eng::Size& size, eng::Node* content) {
    if (!content || !eng::Node::init())
        return false;
    setContentSize(size);
    const float w = size.width / 2, h = size.height / 2;
    const float r = std::min(size.width, size.height) * kCornerShare;
    const eng::RgbaF solid{1, 1, 1, 1};
    // The rounded rectangle as two crossing bars and four corner discs.
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawSolidRect({-w + r, -h}, {w - r, h}, solid);
    stencil->drawSolidRect({-w, -h + r}, {w, h - r}, solid);
    for (eng::Vec2 corner :
         {eng::Vec2{-w + r, -h + r}, eng::Vec2{w - r, -h + r}, eng::Vec2{-w + r, h - r}, eng::Vec2{w - r, h - r}})
        stencil->drawSolidCircle(corner, r, 0, kCornerSegments, solid);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    content->setPosition({0, 0});
    clip->addChild(content);
    addChild(clip);
    return true;
}

} // namespace zorm
