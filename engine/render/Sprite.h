#pragma once
// A textured rectangle: a whole texture, a part of one, or a sheet frame. Draws as one quad through the batcher.
//
// A trimmed frame keeps its untrimmed size as content size and sits at its offset inside it. Setting a texture picks
// the blending that fits it: premultiplied textures blend as premultiplied and have opacity multiply the colour;
// others blend by source alpha. A sprite without texture draws its rectangle in white (tinted by its colour).

#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // A file path; when no file is there, a sheet frame of that name. Null when neither exists.
    static Sprite* create(const std::string& fileOrFrame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return rect_; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool on);
    void setFlippedY(bool on);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void setBlendFunc(uint32_t src, uint32_t dst) { blend_ = {src, dst}; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setShaderState(ShaderState* state) { shader_ = state; }
    ShaderState* getShaderState() const { return shader_.get(); }

    // The quad as drawn, in node space, with the displayed colour.
    const Quad& getQuad() const;

    void setColor(const Rgb& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Rgb& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool on) override;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    void updateQuad() const;
    void updateBlendForTexture();

    Ptr<Texture2D> texture_;
    Ptr<ShaderState> shader_;
    Ptr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offset_{0, 0};
    Size untrimmed_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;
    mutable Quad quad_{};
    mutable bool quadDirty_ = true;
};

} // namespace eng
