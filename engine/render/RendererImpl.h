#pragma once
// The renderer's private state, shared by its batching and its clipping halves.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

namespace eng {

// A rectangle in framebuffer pixels, origin at the bottom left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    PixelRect intersect(const PixelRect& o) const;
};

// A vertex as the batch holds it: in clip space, with the texture unit it samples.
struct BatchVertex {
    Vec3 pos;
    Rgba color;
    Vec2 uv;
    float unit;
};

struct Renderer::Impl {
    // What a batch shares; any change flushes. A batch with the plain textured program may draw several pictures,
    // one texture unit each (`textures`, in unit order); any other program draws one.
    std::vector<Texture2D*> textures;
    ShaderState* state = nullptr;
    BlendFunc blend;
    float unit = 0; // the unit of the picture now being added
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
    // Keeps what the pending batch draws alive until it is drawn.
    std::vector<Ptr<Texture2D>> textureHolds;
    Ptr<ShaderState> stateHold;
    Ptr<ShaderState> unitsState;
    int maxUnits = 1; // texture units a batch may use on this context

    uint32_t generation = 0; // context generation of the buffers below
    uint32_t vertexBuffer = 0, indexBuffer = 0;
    uint32_t feedbackCopy = 0; // copy of a target's texture, for batches that sample it
    Ptr<Texture2D> white;
    Ptr<Texture2D> clear; // stands for a picture that cannot be decoded, so its quads draw nothing
    Ptr<ShaderState> alphaState;
    float alphaStateThreshold = -1;

    PixelRect viewport;
    uint32_t framebuffer = 0;
    uint32_t targetTexture = 0;

    struct StencilLevel {
        bool overflow = false; // beyond the stencil bits: drawn unclipped
    };
    std::vector<StencilLevel> stencils;
    int stencilLayers = 0; // levels that own a stencil bit
    std::vector<PixelRect> scissors;

    struct Target {
        uint32_t framebuffer, targetTexture;
        PixelRect viewport;
        Mat4 projection;
        std::vector<StencilLevel> stencils;
        int stencilLayers;
        std::vector<PixelRect> scissors;
    };
    std::vector<Target> targets;

    void ensureGL();
    void applyStencilTest() const;
    void applyScissor() const;
};

} // namespace eng
