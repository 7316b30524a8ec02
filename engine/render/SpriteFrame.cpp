#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

Vec2 regionTexCoord(const Texture2D* texture, const Rect& rect, bool rotated, float fromLeft, float fromTop) {
    float w = texture ? static_cast<float>(texture->getPixelsWide()) : 1.f;
    float h = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.f;
    if (!texture) {
        // Untextured rectangles draw white; any coordinate will do, but keep them inside 0..1.
        float fw = rect.size.width > 0 ? rect.size.width : 1.f, fh = rect.size.height > 0 ? rect.size.height : 1.f;
        return {fromLeft / fw, fromTop / fh};
    }
    // A rotated frame is stored turned a quarter clockwise: its top edge runs down the right side of the region.
    if (rotated)
        return {(rect.origin.x + rect.size.height - fromTop) / w, (rect.origin.y + fromLeft) / h};
    return {(rect.origin.x + fromLeft) / w, (rect.origin.y + fromTop) / h};
}

} // namespace eng
