/*
 * Turns a texture, a rectangle in it and a trim offset into one coloured quad for the renderer.
 * Setters record state and set quadDirty_; the quad is worked out in getQuad(), at the next draw
 * or query. Vertex colours are part of the quad, so colour and opacity changes set the flag as
 * well. Blending and opacity mode are chosen together from the texture, and a different texture
 * replaces a blend function set earlier.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

#include <utility>

namespace eng {

namespace {
constexpr unsigned kFullChannel = 255;

// Premultiplied blending adds the source colour unscaled, so opacity is multiplied in here: a
// channel of 200 at opacity 128 becomes 200 * 128 / 255 = 100, rounded down. Otherwise the
// blending applies alpha itself.
Rgba vertexColor(const Rgb& c, uint8_t opacity, bool premultiply) {
    if (!premultiply)
        return {c, opacity};
    auto scale = [opacity](uint8_t v) { return static_cast<uint8_t>(v * opacity / kFullChannel); };
    return {scale(c.r), scale(c.g), scale(c.b), opacity};
}

Rect wholeTexture(const Texture2D* t) {
    return t ? Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh())) : Rect();
}
} // namespace

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fileOrFrame) {
    // A file that exists but gives no texture falls through to the sheet frames.
    if (!files::fullPathForFilename(fileOrFrame).empty())
        if (Texture2D* texture = TextureCache::getInstance().addImage(fileOrFrame))
            return createWithTexture(texture);
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(fileOrFrame))
        return createWithSpriteFrame(frame);
    if (missing::note(fileOrFrame))
        log::warn("no picture or sheet frame named {}", fileOrFrame);
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect, rotated)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    // Fails only for a null frame; the sprite is not in the autorelease pool yet, so it is deleted
    // directly.
    if (!s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        if (missing::note(name))
            log::warn("no sheet frame named {}", name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    // The empty rectangle makes draw() return early until a texture rectangle is set.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setAnchorPoint({0.5f, 0.5f});
    flipX_ = flipY_ = false;
    offset_ = {0, 0};
    frame_.reset();
    // Assigned directly because setTexture() returns early on an unchanged pointer, such as null
    // on a new sprite, and would skip the choice of blending.
    texture_ = texture;
    updateBlendForTexture();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    // Sizes the node to the trimmed rectangle at first; setSpriteFrame() then supplies the offset
    // and original size. A 40x30 cut of a 64x64 picture ends with content size 64x64.
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    setSpriteFrame(frame);
    return true;
}

void Sprite::updateBlendForTexture() {
    bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    blend_ = premultiplied ? BlendFunc::kAlphaPremultiplied : BlendFunc::kAlphaNonPremultiplied;
    // Has to agree with blend_: a colour already scaled by opacity would be faded twice under
    // source-alpha blending.
    Node::setOpacityModifyRGB(premultiplied);
    quadDirty_ = true;
}

void Sprite::setTexture(Texture2D* texture) {
    // An unchanged texture keeps the caller's blend function. A new one leaves the rectangle,
    // offset and frame_ as they were.
    if (texture == texture_.get())
        return;
    texture_ = texture;
    updateBlendForTexture();
}

void Sprite::setTexture(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    if (!texture)
        return;
    setTexture(texture);
    // Done even when the texture is unchanged, since the sprite may have been showing only a part
    // of it.
    frame_.reset();
    offset_ = {0, 0};
    setTextureRect(wholeTexture(texture));
}

// updateQuad() draws at the width and height of rect even when rotated is set, so they are given
// as the picture stands upright.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    untrimmed_ = untrimmedSize;
    setContentSize(untrimmedSize);
    quadDirty_ = true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // frame_ may hold the only other reference and the calls below are virtual, so this one keeps
    // the frame alive until it is stored.
    Ptr<SpriteFrame> keep(frame);
    setTexture(frame->getTexture());
    offset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame_ = std::move(keep);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        if (missing::note(name))
            log::warn("no sheet frame named {}", name);
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // frame_ goes stale when the texture or rectangle is changed directly; a frame is then built
    // from the current state on each call.
    if (frame_ && isFrameDisplayed(frame_.get()))
        return frame_.get();
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, offset_, contentSize_);
}

// Compares values, not identity: another frame object with equal fields counts as displayed. The
// original size is not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == offset_;
}

void Sprite::setFlippedX(bool on) {
    if (flipX_ != on) {
        flipX_ = on;
        quadDirty_ = true;
    }
}

void Sprite::setFlippedY(bool on) {
    if (flipY_ != on) {
        flipY_ = on;
        quadDirty_ = true;
    }
}

void Sprite::setColor(const Rgb& color) {
    Node::setColor(color);
    quadDirty_ = true;
}
void Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    quadDirty_ = true;
}
void Sprite::updateDisplayedColor(const Rgb& parentColor) {
    Node::updateDisplayedColor(parentColor);
    quadDirty_ = true;
}
void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    quadDirty_ = true;
}
void Sprite::setOpacityModifyRGB(bool on) {
    Node::setOpacityModifyRGB(on);
    quadDirty_ = true;
}

const Quad& Sprite::getQuad() const {
    if (quadDirty_)
        updateQuad();
    return quad_;
}

void Sprite::updateQuad() const {
    const Texture2D* t = texture_.get();
    float w = rect_.size.width, h = rect_.size.height;
    // Corner arguments run down from the picture's top left, while node positions run up, so the
    // top corners take 0 here and y1 below.
    quad_.tl.uv = regionTexCoord(t, rect_, rectRotated_, 0, 0);
    quad_.tr.uv = regionTexCoord(t, rect_, rectRotated_, w, 0);
    quad_.bl.uv = regionTexCoord(t, rect_, rectRotated_, 0, h);
    quad_.br.uv = regionTexCoord(t, rect_, rectRotated_, w, h);
    if (flipX_) {
        // Only texture coordinates trade places; the corner positions keep their order.
        std::swap(quad_.tl.uv, quad_.tr.uv);
        std::swap(quad_.bl.uv, quad_.br.uv);
    }
    if (flipY_) {
        std::swap(quad_.tl.uv, quad_.bl.uv);
        std::swap(quad_.tr.uv, quad_.br.uv);
    }
    // A trimmed picture sits at its offset from the centre of the untrimmed size; flipping mirrors the offset.
    Vec2 offset(flipX_ ? -offset_.x : offset_.x, flipY_ ? -offset_.y : offset_.y);
    // With content size 64x64, a 40x30 rectangle and offset (4, -2), x0 is 4 + 12 = 16 and y0 is
    // -2 + 17 = 15. Flipped in x, x0 is -4 + 12 = 8, the same gap from the other side.
    float x0 = offset.x + (contentSize_.width - w) / 2, y0 = offset.y + (contentSize_.height - h) / 2;
    float x1 = x0 + w, y1 = y0 + h;
    quad_.bl.pos = {x0, y0, 0};
    quad_.br.pos = {x1, y0, 0};
    quad_.tl.pos = {x0, y1, 0};
    quad_.tr.pos = {x1, y1, 0};
    Rgba c = vertexColor(displayedColor_, displayedOpacity_, opacityModifyRGB_);
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = c;
    quadDirty_ = false;
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // Tests the rectangle alone; a null texture is still passed on to the renderer.
    if (rect_.size.empty())
        return;
    renderer.drawQuads(texture_.get(), shader_.get(), blend_, &getQuad(), 1, transform);
}

} // namespace eng
