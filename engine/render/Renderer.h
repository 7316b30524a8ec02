#pragma once
// Draws with OpenGL ES 2 through one batcher.
//
// Nodes draw in the order the tree is visited. Quads and triangles that share texture, shader state and blending are
// gathered into one draw call; a change of any of them, a stencil or scissor change, or custom GL flushes the batch.
// Vertices are transformed on the CPU, so nodes with different transforms still share a batch.
//
// The renderer exists only once a frame is asked for: a headless run makes no GL context and uploads no texture
// until then. Making one touches no GL either; GL objects are made on the first draw.
//
// The transform handed to the draw calls includes the projection (the director visits the scene with
// `projection()` as the parent transform), so vertices leave the CPU in clip space.

#include "engine/core/Ref.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Texture2D;
class ShaderState;
class View;

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // The renderer made last that is still alive, or null (render textures draw through it).
    static Renderer* current();

    // Sets the viewport of the view's frame and clears it.
    void beginFrame(const View& view);
    void endFrame();
    // Orthographic projection of the design resolution.
    const Mat4& projection() const { return projection_; }

    // `shader` may be null for the default textured shader; `texture` null draws white.
    void drawQuads(Texture2D* texture, ShaderState* shader, BlendFunc blend, const Quad* quads, std::size_t count,
                   const Mat4& transform);
    void drawTriangles(Texture2D* texture, ShaderState* shader, BlendFunc blend, const Vertex* vertices,
                       std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount, const Mat4& transform);
    // Draws the batch so far; call before touching GL state directly.
    void flush();

    // Nested stencil clipping: the stencil is drawn by `drawStencil` (with colour writes off); what follows is drawn
    // only where it is (or, inverted, where it is not). Pixels of the stencil whose alpha is at most `alphaThreshold`
    // do not count, where the threshold is below 1.
    void beginStencil(bool inverted, float alphaThreshold, const std::function<void()>& drawStencil);
    void endStencil();
    // Intersects with the current scissor; rect in design coordinates under `transform`.
    void pushScissor(const Rect& rect, const Mat4& transform);
    void popScissor();

    // Redirects drawing into a framebuffer of the given size; the projection maps (0,0)-(w,h). Clipping starts afresh
    // inside a target. `colorTexture` names the GL texture the framebuffer draws into: a batch that samples that
    // very texture reads a copy taken when the batch is drawn, since GL leaves drawing into a texture from itself
    // undefined.
    void pushTarget(uint32_t framebuffer, int width, int height, uint32_t colorTexture = 0);
    void popTarget();

    const FrameStats& lastFrame() const { return last_; }
    const FrameStats& currentFrame() const { return current_; }

    // The current alpha threshold for the default shader (set inside stencils).
    float alphaThreshold() const { return alphaThreshold_; }
    // True while a stencil's shape is being drawn.
    bool isDrawingStencil() const { return drawingStencil_; }

private:
    struct Impl;
    Impl* impl_;
    Mat4 projection_{1.f};
    FrameStats last_, current_;
    float alphaThreshold_ = 1.f;
    bool drawingStencil_ = false;
};

} // namespace eng
