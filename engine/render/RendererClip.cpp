// Clipping: nested stencils (one stencil bit per level) and a scissor stack.
//
// Level n owns bit n. Opening a level clears its bit (to 1 when inverted), then draws the stencil's shape with colour
// writes off, setting the bit (clearing it when inverted) wherever a fragment survives. What follows draws only where
// the bits of every open level are set, so a nested clip is the intersection of its ancestors'.

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererImpl.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Caps how many levels can own a stencil bit, since beginStencil gives each level one bit of an
// 8-bit mask.
constexpr int kStencilBits = 8;
constexpr GLint kAllStencilBits = 0xFF;

// Maps a point through clip space to framebuffer pixels. Clip -1..1 spans the viewport, so clip x
// 0.5 in a viewport at x 0 and 800 wide gives (0.5 + 1) * 0.5 * 800 = 600.
Vec2 toPixels(const Vec2& p, const Mat4& transform, const PixelRect& viewport) {
    Vec4 clip = transform * Vec4(p, 0, 1);
    if (clip.w != 0 && clip.w != 1)
        clip /= clip.w;
    return {viewport.x + (clip.x + 1) * 0.5f * viewport.w, viewport.y + (clip.y + 1) * 0.5f * viewport.h};
}
} // namespace

void Renderer::Impl::applyStencilTest() const {
    if (stencilLayers == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Sets the low bit of each open level: two levels give (1 << 2) - 1 = 3, so a pixel passes
    // only with both bits set.
    auto open = static_cast<GLuint>((1u << stencilLayers) - 1);
    glEnable(GL_STENCIL_TEST);
    // With a zero write mask, the clipped content cannot alter the bits it is tested against.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(open), open);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::Impl::applyScissor() const {
    if (scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

void Renderer::beginStencil(bool inverted, float alphaThreshold, const std::function<void()>& drawStencil) {
    flush();
    Impl& m = *impl_;
    // A level past the last bit pushes only a marker, without calling drawStencil, so that its
    // endStencil still has an entry to pop.
    if (m.stencilLayers >= kStencilBits) {
        static bool told = false;
        if (!told)
            log::error("clipping nested deeper than {} levels is drawn unclipped", kStencilBits);
        told = true;
        m.stencils.push_back({true});
        return;
    }
    auto bit = static_cast<GLuint>(1u << m.stencilLayers);
    m.stencils.push_back({false});
    ++m.stencilLayers;

    glEnable(GL_STENCIL_TEST);
    // The mask confines the clear and the shape's writes to this level's bit, leaving the outer
    // levels' bits intact.
    glStencilMask(bit);
    glClearStencil(inverted ? kAllStencilBits : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_NEVER fails each fragment, so the stencil-fail operation does the marking: GL_REPLACE
    // writes the bit, GL_ZERO clears it.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);

    bool wasDrawingStencil = drawingStencil_;
    float outerThreshold = alphaThreshold_;
    drawingStencil_ = true;
    alphaThreshold_ = alphaThreshold;
    if (drawStencil)
        drawStencil();
    // Shape quads still in the batch must go out before the colour mask and stencil function
    // change, or they would be drawn as visible content.
    flush();
    drawingStencil_ = wasDrawingStencil;
    alphaThreshold_ = outerThreshold;

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m.applyStencilTest();
}

void Renderer::endStencil() {
    Impl& m = *impl_;
    if (m.stencils.empty())
        return;
    flush();
    // Overflow levels never raised stencilLayers, so lowering it for them would drop the bit of a
    // level that is still open.
    if (!m.stencils.back().overflow)
        --m.stencilLayers;
    m.stencils.pop_back();
    m.applyStencilTest();
}

// The scissor is the axis-aligned pixel box around the four transformed corners, so a rotated rect
// clips to its bounds, not to its own outline.
void Renderer::pushScissor(const Rect& rect, const Mat4& transform) {
    flush();
    Impl& m = *impl_;
    Vec2 corners[] = {{rect.getMinX(), rect.getMinY()},
                      {rect.getMaxX(), rect.getMinY()},
                      {rect.getMinX(), rect.getMaxY()},
                      {rect.getMaxX(), rect.getMaxY()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) {
        Vec2 p = toPixels(c, transform, m.viewport);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Edges are rounded, not the width, so rects that share an edge meet without a gap: 10.4 to
    // 20.6 becomes 10 to 21, width 11.
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    PixelRect r{ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
                std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
    if (!m.scissors.empty())
        r = r.intersect(m.scissors.back());
    m.scissors.push_back(r);
    m.applyScissor();
}

void Renderer::popScissor() {
    Impl& m = *impl_;
    if (m.scissors.empty())
        return;
    // The pending batch belongs inside the old scissor and is drawn before that is popped.
    flush();
    m.scissors.pop_back();
    m.applyScissor();
}

} // namespace eng
