/*
 * Fills the box with one sprite whose texture rectangle is as large as the box, so the texture's
 * wrap mode decides what shows beyond the picture's own edges.
 */
#include "Classes/zormCore/component/ui/widget/UIBGSprite.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace zq {

namespace schema = ui_schema::UIBGSprite;

namespace {

eng::Texture2D::Wrap glWrap(int wrap) {
    switch (static_cast<UIBGSprite::Wrap>(wrap)) {
    case UIBGSprite::Wrap::Mirror: return eng::Texture2D::kMirroredRepeat;
    // The renderer has no border colour: a border clamps to the edge.
    case UIBGSprite::Wrap::Clamp:
    case UIBGSprite::Wrap::Border: return eng::Texture2D::kClampToEdge;
    // Any number outside the enum repeats too.
    default: return eng::Texture2D::kRepeat;
    }
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    // For a string of spaces the loop has left nothing and the search returns npos; `min` turns
    // that into 0, as `substr` would throw on npos.
    return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

} // namespace

bool UIBGSprite::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    setEnterActionId(in.integer(schema::kEnter, -1));
    // One stored number serves twice: 1 is out action 1 here and mirroring below.
    setOutActionId(in.integer(schema::kWrapX, -1));
    const std::string image = trimmed(in.text(schema::kImage));
    // A missing name or picture still counts as success: the element stays, and `getSprite()`
    // returns null.
    if (image.empty())
        return true;
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(image);
    if (!texture)
        return true;
    const eng::Size& size = getContentSize();
    texture->setTexParameters(eng::Texture2D::kLinear, eng::Texture2D::kLinear, glWrap(in.integer(schema::kWrapX)),
                              glWrap(in.integer(schema::kWrapY)));
    // A box 256 wide over a texture 64 wide spans it four times.
    sprite_ = eng::Sprite::createWithTexture(texture, eng::Rect(0, 0, size.width, size.height));
    if (!sprite_)
        return true;
    sprite_->setAnchorPoint({0.5f, 0.5f});
    addChild(sprite_.get());
    return true;
}

} // namespace zq
