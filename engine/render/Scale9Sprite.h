#pragma once
// A picture cut in nine by its cap insets: the corners keep their size, the edges stretch along themselves and the
// centre fills the rest, so a small panel picture makes panels of any size.
//
// The cap insets are the centre rectangle, in the picture's pixels from its top left (x and y are the left and top
// insets). An empty rectangle means the middle third each way. When the content size is smaller than two caps, the
// caps shrink in proportion. A trimmed sheet frame is cut as its trimmed rectangle. With nine-slice off the whole
// picture stretches over the content size.

#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    enum class State { Normal, Gray };

    static Scale9Sprite* create() { return createAutoreleased<Scale9Sprite>(); }
    // A file path, else a sheet frame of that name; null (and noted as missing) when neither exists.
    static Scale9Sprite* create(const std::string& fileOrFrame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // The picture's own size.
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return contentSize_; }
    void setContentSize(const Size& size) override;
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setFlippedX(bool on);
    void setFlippedY(bool on);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setShaderState(ShaderState* state) { shader_ = state; }
    ShaderState* getShaderState() const { return shader_.get(); }
    // Gray draws with the grey shader, e.g. for a disabled button.
    void setState(State state);
    State getState() const { return state_; }

    void setColor(const Rgb& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Rgb& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool on) override;

    // The quads as drawn, in node space (tests and hit shapes).
    const std::vector<Quad>& getQuads() const;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void rebuild() const;

    Ptr<SpriteFrame> frame_;
    Ptr<ShaderState> shader_;
    Rect capInsets_;
    bool scale9_ = true;
    bool flipX_ = false, flipY_ = false;
    State state_ = State::Normal;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;
    mutable std::vector<Quad> quads_;
    mutable bool dirty_ = true;
};

} // namespace eng
