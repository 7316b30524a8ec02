#include "Classes/common/CXPage.h"

#include "engine/core/Ref.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace zorm {

namespace {
constexpr int kShapeZ = 1;
constexpr int kContentZ = 2;
} // namespace

CXPage* CXPage::create(const eng::Size& size, eng::Node* content) {
    return eng::createAutoreleased<CXPage>(size, content);
}

bool CXPage::init(const eng::Size& size, eng::Node* content) {
    if (!content || !eng::Node::init())
        return false;
    content_ = content;
    size_ = size;
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    // The holder carries the shape twice over: as the stencil that cuts the content, and drawn under it.
    eng::Node* holder = eng::Node::create();
    holder->setCascadeOpacityEnabled(true);
    if (eng::Sprite* shape = eng::Sprite::create(kShape)) {
        // Stretched to the page: the picture is drawn at its own size otherwise.
        const eng::Size own = shape->getContentSize();
        if (own.width > 0 && own.height > 0) {
            shape->setScaleX(size.width / own.width);
            shape->setScaleY(size.height / own.height);
        }
        holder->addChild(shape, kShapeZ);
    }
    eng::ClippingNode* clip = eng::ClippingNode::create(holder);
    clip->setAlphaThreshold(kAlphaThreshold);
    clip->setCascadeOpacityEnabled(true);
    clip->setPosition({0, 0});
    clip->addChild(holder, kContentZ);
    content->setPosition({0, 0});
    clip->addChild(content, kContentZ);
    addChild(clip);
    return true;
}

} // namespace zorm
