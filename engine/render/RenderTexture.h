#pragma once
// A texture that nodes draw into (a framebuffer with its own stencil), shown through its sprite.
//
//     rt->begin();            // or beginWithClear
//     rt->drawNode(node);     // the node at its own position, in the texture's pixels from the bottom left
//     rt->end();
//
// Drawing needs a renderer: while none exists (headless play before any frame was asked for) begin returns false and
// nothing is drawn, so a texture made then stays transparent. The texture keeps GL's bottom-up rows, so its sprite is
// flipped vertically to show it upright; a sprite made from the texture by other means shows it upside down.

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class Renderer;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }
    using Node::init;
    bool init(int width, int height);
    ~RenderTexture() override;

    bool begin();
    bool beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture (begin, clear, end).
    void clear(float r, float g, float b, float a);
    // Draws a node and its children into the texture; only between begin and end.
    void drawNode(Node* node);

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The GL framebuffer, made on first use; 0 without a GL context. Render thread only.
    uint32_t framebuffer();

    // The texture's pixels as a picture, top row first, colour as drawn (premultiplied). Empty without GL.
    std::vector<uint8_t> readPixels();
    // Writes the picture as PNG (colour divided back by alpha), atomically; false when it cannot.
    bool saveToFile(const std::string& path);

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void releaseGL();

    Ptr<Texture2D> texture_;
    Ptr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    uint32_t framebuffer_ = 0, stencil_ = 0, generation_ = 0;
    Renderer* drawing_ = nullptr; // the renderer between begin and end
};

// Writes RGBA pixels (top row first, straight alpha) as a PNG, atomically.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace eng
