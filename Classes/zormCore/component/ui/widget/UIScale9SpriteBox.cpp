/*
 * Builds a nine-slice picture from the control data and keeps it fitted to the element. Changes of
 * size and of anchor both end in setContentSize, the one place where the picture is laid out. A
 * control without an image still becomes an element with a size, and can still take touches.
 */
#include "Classes/zormCore/component/ui/widget/UIScale9SpriteBox.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Scale9Sprite.h"

namespace zq {

namespace schema = ui_schema::UIScale9SpriteBox;

namespace {
constexpr int kGreyShader = 1;
constexpr int kPlainStretch = 1;
} // namespace

bool UIScale9SpriteBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const std::string image = in.text(schema::kImage);
    // With an empty image name sprite_ stays null, which setContentSize allows for.
    if (!image.empty())
        sprite_ = eng::Scale9Sprite::create(image);
    if (sprite_) {
        sprite_->setInsetLeft(in.decimal(schema::kInsetLeft));
        sprite_->setInsetTop(in.decimal(schema::kInsetTop));
        sprite_->setInsetRight(in.decimal(schema::kInsetRight));
        sprite_->setInsetBottom(in.decimal(schema::kInsetBottom));
        const unsigned int colour = in.colour(schema::kColour, 0xFFFFFFFF);
        sprite_->setColor(widget::rgbOf(colour));
        sprite_->setOpacity(widget::alphaOf(colour));
        sprite_->setScale9Enabled(widget::layoutValue(this, FormDataType::Value18) != kPlainStretch);
        if (in.integer(schema::kShader) == kGreyShader)
            sprite_->setState(eng::Scale9Sprite::State::Gray);
        sprite_->setAnchorPoint({0.5f, 0.5f});
        addChild(sprite_.get());
    }
    widget::applyPrefix(this, in, schema::kPivot, -1, -1);
    if (in.flag(schema::kTouchable)) {
        auto* listener = listenToTouches();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            if (!widget::mayTouch(this, touch))
                return false;
            if (touchEnterCallback())
                touchEnterCallback()(this);
            return true;
        };
        listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
            // The release is judged by the element's rectangle alone: lifting the finger inside
            // reports an end, outside a cancel. The other conditions of mayTouch count only when
            // the touch begins.
            const bool inside = getTouchRectInWorldTransform().containsPoint(touch->getLocation());
            const auto& fn = inside ? touchEndCallback() : touchCancelCallback();
            if (fn)
                fn(this);
        };
    }
    // Runs last, with the size unchanged, because the sprite now exists and the prefix may have
    // changed the anchor. Without it a box whose control data gives no new anchor could keep an
    // unsized picture.
    setContentSize(getContentSize());
    return true;
}

void UIScale9SpriteBox::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    if (sprite_) {
        sprite_->setContentSize(size);
        sprite_->setPosition(widget::contentCentre(getAnchorType(), size));
    }
}

// The picture's centre depends on the anchor, so the same size is applied again to move it. For a
// 100 by 40 box, changing to TopLeft puts the picture at (50, -20).
void UIScale9SpriteBox::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    setContentSize(getContentSize());
}

} // namespace zq
