/*
 * Collects triangles from successive draw calls into one vertex and index array and sends them to
 * GL as a single draw call. Vertices are transformed to clip space as they arrive, so draws with
 * different transforms can share a batch. A batch ends when the shader state, the blending or a
 * full array or texture list demands it, and whenever the frame or the render target changes. Code
 * that changes GL state directly has to flush first, or waiting triangles are drawn under the new
 * state. Render targets nest on a stack that saves the viewport, projection and clipping of the
 * target outside.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/RendererImpl.h"
#include "engine/scene/View.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {
// The renderer constructed last. A destructor clears it only if it still points to that renderer,
// so destroying an older one does not unset a newer one.
Renderer* currentRenderer = nullptr;

// Indices are 16-bit, so a batch holds at most this many vertices before it is drawn.
constexpr std::size_t kMaxBatchVertices = 65535;
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// Depth range of the orthographic projection: enough for nodes turned about the x or y axis.
constexpr float kDepthRange = 4096.f;
constexpr int kWhiteSize = 2;
constexpr uint8_t kOpaque = 255;

// Attribute locations that flush feeds, so every program drawn here must have its inputs at these
// numbers.
constexpr GLuint kPositionSlot = 0, kColorSlot = 1, kTexCoordSlot = 2, kUnitSlot = 3;
constexpr int kPositionComponents = 3, kColorComponents = 4, kTexCoordComponents = 2;
// The sampler uniforms of the units, in unit order.
constexpr const char* kUnitSamplers[Shader::kMaxUnits] = {"u_texture",  "u_texture1", "u_texture2", "u_texture3",
                                                          "u_texture4", "u_texture5", "u_texture6", "u_texture7"};

// Puts the origin at the bottom left with y up, one unit per design unit or target pixel.
Mat4 ortho(float w, float h) {
    return glm::ortho(0.f, w, 0.f, h, -kDepthRange, kDepthRange);
}

// Vertices go to clip space on the CPU; projections here are affine, but keep the divide for any that is not.
inline BatchVertex transformed(const Vertex& v, const Mat4& m, float unit) {
    BatchVertex out;
    float x = v.pos.x, y = v.pos.y, z = v.pos.z;
    // Matrices are indexed column first, so m[3] is the translation. An affine matrix gives w = 1
    // and skips the divide; w = 0 skips it too, to avoid dividing by zero.
    float w = m[0][3] * x + m[1][3] * y + m[2][3] * z + m[3][3];
    float inv = w == 1.f || w == 0.f ? 1.f : 1.f / w;
    out.pos.x = (m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0]) * inv;
    out.pos.y = (m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1]) * inv;
    out.pos.z = (m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2]) * inv;
    out.color = v.color;
    out.uv = v.uv;
    // Which of the batch's textures this vertex samples, kept as a float because it travels as a
    // float vertex attribute.
    out.unit = unit;
    return out;
}
} // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Renderer::Renderer() : impl_(new Impl) {
    currentRenderer = this;
    // White stands in for a missing texture, so untextured triangles show their vertex colour
    // through the same shader. The transparent one takes the place of a picture that fails to
    // load.
    impl_->white = Texture2D::createWithPixels(kWhiteSize, kWhiteSize,
                                               std::vector<uint8_t>(kWhiteSize * kWhiteSize * 4, kOpaque), true);
    impl_->clear =
        Texture2D::createWithPixels(kWhiteSize, kWhiteSize, std::vector<uint8_t>(kWhiteSize * kWhiteSize * 4, 0), true);
    impl_->alphaState = ShaderState::create(Shader::alphaTest());
    impl_->unitsState = ShaderState::create(Shader::texturedUnits());
}

Renderer::~Renderer() {
    // Names from an earlier context generation died with it and may since have been given to other
    // objects, so only those of the live generation are deleted.
    if (impl_->generation == GLContext::generation() && GLContext::current()) {
        GLuint buffers[] = {impl_->vertexBuffer, impl_->indexBuffer};
        glDeleteBuffers(2, buffers);
        if (impl_->feedbackCopy)
            glDeleteTextures(1, &impl_->feedbackCopy);
    }
    if (currentRenderer == this)
        currentRenderer = nullptr;
    delete impl_;
}

Renderer* Renderer::current() {
    return currentRenderer;
}

// Makes the GL objects on first use and again after the context is replaced. The old names are
// overwritten, not deleted, since they mean nothing in the new context.
void Renderer::Impl::ensureGL() {
    if (generation == GLContext::generation() && vertexBuffer)
        return;
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    vertexBuffer = buffers[0];
    indexBuffer = buffers[1];
    feedbackCopy = 0;
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The texture list of a batch may not outgrow the GPU's units or the sampler names in
    // kUnitSamplers.
    maxUnits = std::clamp(static_cast<int>(units), 1, Shader::kMaxUnits);
    generation = GLContext::generation();
}

void Renderer::beginFrame(const View& view) {
    current_ = {};
    impl_->ensureGL();
    // On screen the frame sits letterboxed in the window; inside a render target it fills the target.
    Rect vp = impl_->targets.empty() ? view.getViewportInWindow() : view.getViewport();
    impl_->viewport = {static_cast<int>(std::lround(vp.origin.x)), static_cast<int>(std::lround(vp.origin.y)),
                       static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height))};
    Size design = view.getDesignResolutionSize();
    projection_ = ortho(design.width, design.height);
    // Clipping left over from an unfinished frame must not carry into this one. A threshold of 1
    // means no alpha test.
    impl_->stencils.clear();
    impl_->stencilLayers = 0;
    impl_->scissors.clear();
    alphaThreshold_ = 1.f;
    drawingStencil_ = false;

    glViewport(impl_->viewport.x, impl_->viewport.y, impl_->viewport.w, impl_->viewport.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The clear below obeys the scissor box and the write masks, so these are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
    // Draws the last batch before the counters are copied, so that its draw call is counted.
    flush();
    last_ = current_;
}

void Renderer::drawQuads(Texture2D* texture, ShaderState* shader, BlendFunc blend, const Quad* quads, std::size_t count,
                         const Mat4& transform) {
    static constexpr uint16_t kQuadIndices[kIndicesPerQuad] = {0, 1, 2, 2, 1, 3}; // bl br tl, tl br tr
    // Quads go in by chunks that fit the 16-bit index range. An empty batch has room for 65535 / 4
    // = 16383 quads, so 40000 of them go in as 16383, 16383 and 7234.
    for (std::size_t done = 0; done < count;) {
        std::size_t room = (kMaxBatchVertices - impl_->vertices.size()) / kVerticesPerQuad;
        if (room == 0) {
            flush();
            continue;
        }
        // `n` is counted before the call below, which may flush; that only adds room, so the chunk
        // still fits. The call passes no vertices and is there to settle the batch's state,
        // texture and unit.
        std::size_t n = std::min(room, count - done);
        // Called per chunk so that a flush for room keeps the batch state.
        drawTriangles(texture, shader, blend, nullptr, 0, nullptr, 0, transform);
        auto& v = impl_->vertices;
        auto& idx = impl_->indices;
        v.reserve(v.size() + n * kVerticesPerQuad);
        idx.reserve(idx.size() + n * kIndicesPerQuad);
        for (std::size_t i = 0; i < n; ++i) {
            const Quad& q = quads[done + i];
            auto base = static_cast<uint16_t>(v.size());
            // Read after drawTriangles, which sets it for this texture.
            const float unit = impl_->unit;
            v.push_back(transformed(q.bl, transform, unit));
            v.push_back(transformed(q.br, transform, unit));
            v.push_back(transformed(q.tl, transform, unit));
            v.push_back(transformed(q.tr, transform, unit));
            for (uint16_t k : kQuadIndices)
                idx.push_back(static_cast<uint16_t>(base + k));
        }
        done += n;
    }
    current_.quads += static_cast<int>(count);
}

void Renderer::drawTriangles(Texture2D* texture, ShaderState* shader, BlendFunc blend, const Vertex* vertices,
                             std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount,
                             const Mat4& transform) {
    // Comparing shared state pointers is what lets draws without a shader of their own join one
    // batch.
    ShaderState* state = shader ? shader : ShaderState::shared(Shader::textured());
    // While a stencil is drawn with an alpha threshold, the alpha test state replaces whatever
    // shader the caller asked for.
    if (drawingStencil_ && alphaThreshold_ < 1.f) {
        // Uniforms reach GL only at flush, so triangles waiting under the old threshold are drawn
        // before it changes.
        if (impl_->alphaStateThreshold != alphaThreshold_) {
            flush();
            impl_->alphaState->setUniform("u_alphaThreshold", alphaThreshold_);
            impl_->alphaStateThreshold = alphaThreshold_;
        }
        state = impl_->alphaState.get();
    }
    if (!texture)
        texture = impl_->white.get();
    Impl& m = *impl_;
    auto found = std::find(m.textures.begin(), m.textures.end(), texture);
    // Only the plain textured program takes another picture into a batch; it does while a unit is free.
    const bool shares = state == ShaderState::shared(Shader::textured()) &&
                        static_cast<int>(m.textures.size()) < std::max(m.maxUnits, 1);
    // A new batch starts when state or blending differ, when the vertices would pass the 16-bit
    // limit, or when the texture is new and cannot be added.
    if (state != m.state || !(blend == m.blend) || m.vertices.size() + vertexCount > kMaxBatchVertices ||
        (found == m.textures.end() && !shares)) {
        flush();
        // flush empties only the vertices and indices. Textures and state outlive it, so a flush
        // for room can go on with the same units, and they are reset here instead.
        m.textures.clear();
        m.textureHolds.clear();
        m.state = state;
        m.blend = blend;
        m.stateHold = state;
        // Clearing the list made the earlier search result invalid.
        found = m.textures.end();
    }
    if (found == m.textures.end()) {
        m.textures.push_back(texture);
        m.textureHolds.emplace_back(texture);
        found = m.textures.end() - 1;
    }
    // The position in the list is the texture unit that flush binds this picture to.
    m.unit = static_cast<float>(found - m.textures.begin());
    // drawQuads stops here: it wanted the batch prepared and adds its vertices itself.
    if (vertexCount == 0)
        return;
    // A list this long cannot be addressed with 16-bit indices even in an empty batch, so it is
    // dropped whole.
    if (vertexCount > kMaxBatchVertices) {
        log::error("a triangle list of {} vertices is too long to draw", vertexCount);
        return;
    }
    // Callers count indices from their own first vertex. With 8 vertices already waiting, 0, 1, 2
    // become 8, 9, 10.
    auto base = static_cast<uint16_t>(impl_->vertices.size());
    for (std::size_t i = 0; i < vertexCount; ++i)
        impl_->vertices.push_back(transformed(vertices[i], transform, impl_->unit));
    for (std::size_t i = 0; i < indexCount; ++i)
        impl_->indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

// Sends the waiting triangles to GL and empties the arrays. It is cheap when nothing waits, so it
// can be called before any change of GL state.
void Renderer::flush() {
    Impl& m = *impl_;
    if (m.indices.empty()) {
        m.vertices.clear();
        return;
    }
    // Without a context there is nothing to draw with. The triangles are dropped so that they do
    // not pile up or appear in a later frame.
    if (!GLContext::current()) {
        m.vertices.clear();
        m.indices.clear();
        return;
    }
    m.ensureGL();
    // Several pictures draw with the units program, each in its own unit; one draws with the batch's own program.
    const bool units = m.textures.size() > 1;
    // The list grows past one picture only under the plain textured state, so changing to the
    // units program here loses no custom shader or uniforms.
    Shader* shader = units ? m.unitsState->getShader() : m.state->getShader();
    GLuint program = shader->program();
    if (!program) {
        // A shader that does not build draws nothing (logged once).
        m.vertices.clear();
        m.indices.clear();
        return;
    }
    for (std::size_t unit = 0; unit < m.textures.size(); ++unit) {
        Texture2D* picture = m.textures[unit];
        // The unit first: a first use uploads the picture, which binds it to the active unit.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        GLuint texture = picture->bind();
        if (!texture) {
            // A picture that cannot be decoded draws nothing (logged once); the others of the batch still draw.
            glBindTexture(GL_TEXTURE_2D, m.clear->bind());
        } else if (texture == m.targetTexture) {
            // GL leaves sampling a texture undefined while it is being drawn into. The picture is
            // therefore copied from the bound framebuffer and the copy is sampled, showing what
            // was drawn before this batch.
            if (!m.feedbackCopy)
                glGenTextures(1, &m.feedbackCopy);
            glBindTexture(GL_TEXTURE_2D, m.feedbackCopy);
            glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, picture->getPixelsWide(), picture->getPixelsHigh(), 0);
            // One copy texture serves all targets, so it takes the filters and wrapping of the
            // current picture each time.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(picture->getMinFilter()));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(picture->getMagFilter()));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(picture->getWrapS()));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(picture->getWrapT()));
        } else {
            glBindTexture(GL_TEXTURE_2D, texture);
        }
    }
    // Back to unit 0, so that textures bound elsewhere do not land on the last unit used here.
    glActiveTexture(GL_TEXTURE0);

    glUseProgram(program);
    // The vertices are already in clip space, so the shader's matrix has nothing left to do.
    static const Mat4 kIdentity(1.f);
    glUniformMatrix4fv(shader->uniformLocation("u_mvp"), 1, GL_FALSE, glm::value_ptr(kIdentity));
    if (units) {
        // Set for all units, not just those in use, so no sampler keeps a number from elsewhere.
        for (int unit = 0; unit < Shader::kMaxUnits; ++unit)
            glUniform1i(shader->uniformLocation(kUnitSamplers[unit]), unit);
    } else {
        glUniform1i(shader->uniformLocation("u_texture"), 0);
        m.state->apply();
    }

    // Blending stays on even for opaque draws: the factors ONE and ZERO then simply replace what
    // is there.
    glEnable(GL_BLEND);
    glBlendFunc(m.blend.src, m.blend.dst);

    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(BatchVertex)), m.vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionSlot);
    glEnableVertexAttribArray(kColorSlot);
    glEnableVertexAttribArray(kTexCoordSlot);
    glVertexAttribPointer(kPositionSlot, kPositionComponents, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, pos)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorSlot, kColorComponents, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glVertexAttribPointer(kTexCoordSlot, kTexCoordComponents, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    if (units) {
        glEnableVertexAttribArray(kUnitSlot);
        glVertexAttribPointer(kUnitSlot, 1, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(offsetof(BatchVertex, unit)));
    } else {
        // Enabled arrays stay enabled between draws, so the slot is switched off after a batch
        // that used several units.
        glDisableVertexAttribArray(kUnitSlot);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)),
                 m.indices.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the null pointer is an offset of 0 into that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;

    m.vertices.clear();
    m.indices.clear();
}

void Renderer::pushTarget(uint32_t framebuffer, int width, int height, uint32_t colorTexture) {
    // Waiting triangles belong to the target bound until now, so they are drawn before anything
    // changes.
    flush();
    Impl& m = *impl_;
    m.ensureGL();
    // The outermost framebuffer is asked from GL because the window's own is not number 0 on every
    // platform. Nested targets already have theirs in `m.framebuffer`.
    if (m.targets.empty()) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        m.framebuffer = static_cast<uint32_t>(bound);
    }
    m.targets.push_back({m.framebuffer, m.targetTexture, m.viewport, projection_, std::move(m.stencils),
                         m.stencilLayers, std::move(m.scissors)});
    // Moving from a vector does not promise to leave it empty, so both are cleared. The new target
    // starts without the clipping of the one outside.
    m.stencils.clear();
    m.stencilLayers = 0;
    m.scissors.clear();
    m.framebuffer = framebuffer;
    m.targetTexture = colorTexture;
    m.viewport = {0, 0, width, height};
    projection_ = ortho(static_cast<float>(width), static_cast<float>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Brings GL in line with the stacks just emptied, which would otherwise still clip as before.
    m.applyStencilTest();
    m.applyScissor();
}

// Undoes the latest pushTarget; without one it does nothing.
void Renderer::popTarget() {
    Impl& m = *impl_;
    if (m.targets.empty())
        return;
    // Drawn while the inner target, its clipping and its `targetTexture` are still in force.
    flush();
    Impl::Target t = std::move(m.targets.back());
    m.targets.pop_back();
    m.framebuffer = t.framebuffer;
    m.targetTexture = t.targetTexture;
    m.viewport = t.viewport;
    projection_ = t.projection;
    m.stencils = std::move(t.stencils);
    m.stencilLayers = t.stencilLayers;
    m.scissors = std::move(t.scissors);
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glViewport(m.viewport.x, m.viewport.y, m.viewport.w, m.viewport.h);
    // The restored stacks are only records, so GL's stencil test and scissor are set from them
    // again.
    m.applyStencilTest();
    m.applyScissor();
}

} // namespace eng
