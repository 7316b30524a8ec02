#include "engine/render/Renderer.h"

// Placeholder until the GL batcher lands: counts what would be drawn.
namespace eng {
struct Renderer::Impl {};
Renderer::Renderer() : impl_(new Impl) {}
Renderer::~Renderer() {
    delete impl_;
}
void Renderer::beginFrame(const View&) {
    current_ = {};
}
void Renderer::endFrame() {
    last_ = current_;
}
void Renderer::drawQuads(Texture2D*, ShaderState*, BlendFunc, const Quad*, std::size_t count, const Mat4&) {
    current_.quads += static_cast<int>(count);
}
void Renderer::drawTriangles(Texture2D*, ShaderState*, BlendFunc, const Vertex*, std::size_t, const uint16_t*,
                             std::size_t, const Mat4&) {}
void Renderer::flush() {}
void Renderer::beginStencil(bool, float, const std::function<void()>& drawStencil) {
    drawStencil();
}
void Renderer::endStencil() {}
void Renderer::pushScissor(const Rect&, const Mat4&) {}
void Renderer::popScissor() {}
void Renderer::pushTarget(uint32_t, int, int) {}
void Renderer::popTarget() {}
} // namespace eng
