/*
 * Draws a picture stretched to the node's content size while its corners keep their size, by
 * cutting it into a three by three grid of quads. The setters only store values and mark the
 * cached quads dirty; getQuads rebuilds them on the next request, and draw hands them to the
 * renderer with the frame's texture, the blend function and the shader. Cap insets are measured on
 * the picture from its top left, whereas the quads are laid out with y up, so rebuild pairs the
 * rows in opposite order. Colour and opacity are baked into the vertices, so changing them also
 * means a rebuild.
 */
#include "engine/render/Scale9Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kSlices = 3;
// Without explicit insets each cap takes a third of the picture, so a picture 30 wide has caps of
// 10.
constexpr float kDefaultCapFraction = 1.f / 3.f;
constexpr unsigned kFullChannel = 255;

// Splits `total` into three spans whose ends are the caps, shrinking the caps together when they do not fit.
void spans(float total, float capLow, float capHigh, float out[kSlices + 1]) {
    float caps = capLow + capHigh;
    // Caps that fit keep their size: total 100 with caps 20 and 30 gives 0, 20, 70, 100. Caps that
    // do not are scaled by one factor: total 30 with caps 20 and 40 gives k = 0.5 and 0, 10, 10,
    // 30, an empty middle. The test for caps above zero keeps the division from dividing by zero.
    float k = caps > total && caps > 0 ? total / caps : 1.f;
    out[0] = 0;
    out[1] = capLow * k;
    out[2] = total - capHigh * k;
    out[3] = total;
}
} // namespace

// A file on disk wins over a sheet frame of the same name. If the file is found but yields no
// texture, the sheet is still tried. Returns null when neither gives a picture.
Scale9Sprite* Scale9Sprite::create(const std::string& fileOrFrame, const Rect& capInsets) {
    if (!files::fullPathForFilename(fileOrFrame).empty())
        if (Texture2D* texture = TextureCache::getInstance().addImage(fileOrFrame))
            return createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, texture->getContentSize().width,
                                                                           texture->getContentSize().height)),
                                         capInsets);
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(fileOrFrame))
        return createWithSpriteFrame(frame, capInsets);
    if (missing::note(fileOrFrame))
        log::warn("no picture or sheet frame named {}", fileOrFrame);
    return nullptr;
}

// Returns null for a null frame. The half-made sprite is deleted directly, as it has not been
// handed to the autorelease pool yet.
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (!s->initWithSpriteFrame(frame, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        if (missing::note(name))
            log::warn("no sheet frame named {}", name);
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    init();
    if (!frame)
        return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

// Swaps the picture and picks the blending that matches how its texture stores alpha; a missing
// frame or texture counts as premultiplied. The opacity flag follows the same choice, so vertex
// colours are multiplied by alpha exactly when the blend function expects it.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame;
    capInsets_ = capInsets;
    Texture2D* t = frame ? frame->getTexture() : nullptr;
    bool premultiplied = !t || t->hasPremultipliedAlpha();
    blend_ = premultiplied ? BlendFunc::kAlphaPremultiplied : BlendFunc::kAlphaNonPremultiplied;
    Node::setOpacityModifyRGB(premultiplied);
    // Only a sprite without a size takes the picture's, so changing the frame later keeps the size
    // that was set.
    if (contentSize_.empty())
        Node::setContentSize(getOriginalSize());
    dirty_ = true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    dirty_ = true;
}

float Scale9Sprite::getInsetLeft() const {
    return capInsets_.size.empty() ? getOriginalSize().width * kDefaultCapFraction : capInsets_.origin.x;
}
float Scale9Sprite::getInsetTop() const {
    return capInsets_.size.empty() ? getOriginalSize().height * kDefaultCapFraction : capInsets_.origin.y;
}
// The rect holds the stretchable centre, so the right cap is what lies beyond it: width 30 with a
// centre from 10 to 22 leaves 8.
float Scale9Sprite::getInsetRight() const {
    if (capInsets_.size.empty())
        return getOriginalSize().width * kDefaultCapFraction;
    return getOriginalSize().width - capInsets_.getMaxX();
}
float Scale9Sprite::getInsetBottom() const {
    if (capInsets_.size.empty())
        return getOriginalSize().height * kDefaultCapFraction;
    return getOriginalSize().height - capInsets_.getMaxY();
}

// The other three insets are read first, because storing a new centre replaces the defaults they
// may come from. For a 30 by 30 picture with default caps of 10, a left inset of 5 stores the
// centre {5, 10, 15, 10}, and the right cap stays 10.
void Scale9Sprite::setInsetLeft(float v) {
    float t = getInsetTop(), r = getInsetRight(), b = getInsetBottom();
    Size o = getOriginalSize();
    setCapInsets({v, t, o.width - v - r, o.height - t - b});
}
void Scale9Sprite::setInsetTop(float v) {
    float l = getInsetLeft(), r = getInsetRight(), b = getInsetBottom();
    Size o = getOriginalSize();
    setCapInsets({l, v, o.width - l - r, o.height - v - b});
}
void Scale9Sprite::setInsetRight(float v) {
    float l = getInsetLeft(), t = getInsetTop(), b = getInsetBottom();
    Size o = getOriginalSize();
    setCapInsets({l, t, o.width - l - v, o.height - t - b});
}
void Scale9Sprite::setInsetBottom(float v) {
    float l = getInsetLeft(), t = getInsetTop(), r = getInsetRight();
    Size o = getOriginalSize();
    setCapInsets({l, t, o.width - l - r, o.height - t - v});
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    dirty_ = true;
}

void Scale9Sprite::setScale9Enabled(bool on) {
    scale9_ = on;
    dirty_ = true;
}

void Scale9Sprite::setFlippedX(bool on) {
    flipX_ = on;
    dirty_ = true;
}

void Scale9Sprite::setFlippedY(bool on) {
    flipY_ = on;
    dirty_ = true;
}

// Changes only the shader, which is not part of the quads, so nothing is marked dirty. A null
// shader selects the renderer's default one.
void Scale9Sprite::setState(State state) {
    state_ = state;
    shader_ = state == State::Gray ? ShaderState::shared(Shader::grayscale()) : nullptr;
}

void Scale9Sprite::setColor(const Rgb& color) {
    Node::setColor(color);
    dirty_ = true;
}
void Scale9Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    dirty_ = true;
}
// A parent's colour also ends up in the vertices, so a change from above must mark the quads dirty
// too.
void Scale9Sprite::updateDisplayedColor(const Rgb& parentColor) {
    Node::updateDisplayedColor(parentColor);
    dirty_ = true;
}
void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    dirty_ = true;
}
void Scale9Sprite::setOpacityModifyRGB(bool on) {
    Node::setOpacityModifyRGB(on);
    dirty_ = true;
}

const std::vector<Quad>& Scale9Sprite::getQuads() const {
    if (dirty_)
        rebuild();
    return quads_;
}

// Const because it only refreshes the cache behind getQuads. Without a frame it leaves the list
// empty and clean until a setter marks it dirty again.
void Scale9Sprite::rebuild() const {
    quads_.clear();
    dirty_ = false;
    if (!frame_)
        return;
    const Texture2D* t = frame_->getTexture();
    const Rect& rect = frame_->getRect();
    bool rotated = frame_->isRotated();
    Size o = rect.size;
    Size s = contentSize_;

    // Spans across the content (x right, y up) and across the picture (x right, y down from the top).
    float dstX[kSlices + 1], dstY[kSlices + 1], srcX[kSlices + 1], srcY[kSlices + 1];
    if (scale9_) {
        spans(s.width, getInsetLeft(), getInsetRight(), dstX);
        // Content y runs up, so the bottom cap comes first here, while the source rows below start
        // with the top cap.
        spans(s.height, getInsetBottom(), getInsetTop(), dstY);
        float l = getInsetLeft(), r = getInsetRight(), top = getInsetTop(), b = getInsetBottom();
        float sx[] = {0, l, o.width - r, o.width};
        float sy[] = {0, top, o.height - b, o.height};
        std::copy(sx, sx + kSlices + 1, srcX);
        std::copy(sy, sy + kSlices + 1, srcY);
    } else {
        // The first and last spans are empty, so the loop emits just the middle cell: one quad
        // with the whole picture stretched over the content.
        float dx[] = {0, 0, s.width, s.width}, dy[] = {0, 0, s.height, s.height};
        float sx[] = {0, 0, o.width, o.width}, sy[] = {0, 0, o.height, o.height};
        std::copy(dx, dx + kSlices + 1, dstX);
        std::copy(dy, dy + kSlices + 1, dstY);
        std::copy(sx, sx + kSlices + 1, srcX);
        std::copy(sy, sy + kSlices + 1, srcY);
    }

    Rgba c(displayedColor_, displayedOpacity_);
    // Premultiplies the colour in integers, rounding down: channel 200 at alpha 128 gives 25600 /
    // 255 = 100.
    if (opacityModifyRGB_)
        c = {static_cast<uint8_t>(c.r * c.a / kFullChannel), static_cast<uint8_t>(c.g * c.a / kFullChannel),
             static_cast<uint8_t>(c.b * c.a / kFullChannel), c.a};
    // Flipping moves the corner positions and leaves the texture coordinates alone, so caps travel
    // with their side: in a width of 100, x 20 lands at 80.
    auto mirror = [&](float x, float y) { return Vec3(flipX_ ? s.width - x : x, flipY_ ? s.height - y : y, 0); };
    for (int row = 0; row < kSlices; ++row) { // from the bottom
        // Bottom content row 0 takes source row 2, the picture's lowest.
        int srcRow = kSlices - 1 - row;       // from the top
        for (int col = 0; col < kSlices; ++col) {
            float x0 = dstX[col], x1 = dstX[col + 1], y0 = dstY[row], y1 = dstY[row + 1];
            // Drops cells with no area, such as zero caps or a middle squeezed out by scaled caps.
            if (x1 - x0 <= 0 || y1 - y0 <= 0)
                continue;
            float u0 = srcX[col], u1 = srcX[col + 1], v0 = srcY[srcRow], v1 = srcY[srcRow + 1];
            Quad q;
            // Source v grows downwards, so the bottom corners take v1 and the top ones v0.
            q.bl = {mirror(x0, y0), c, regionTexCoord(t, rect, rotated, u0, v1)};
            q.br = {mirror(x1, y0), c, regionTexCoord(t, rect, rotated, u1, v1)};
            q.tl = {mirror(x0, y1), c, regionTexCoord(t, rect, rotated, u0, v0)};
            q.tr = {mirror(x1, y1), c, regionTexCoord(t, rect, rotated, u1, v0)};
            quads_.push_back(q);
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    const auto& quads = getQuads();
    // No frame means no quads, so this return also keeps frame_ from being dereferenced while
    // null.
    if (quads.empty())
        return;
    renderer.drawQuads(frame_->getTexture(), shader_.get(), blend_, quads.data(), quads.size(), transform);
}

} // namespace eng
