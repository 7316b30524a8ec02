/*
 * Gives nodes a texture to draw into and shows that texture through a sprite owned by the node but
 * kept out of its children. The framebuffer is made when first needed and again after the GL
 * context changes. Between begin and end the renderer's target stack sends drawing into it. Saving
 * reads the pixels back, undoes the alpha premultiplication and writes a PNG through a temporary
 * file.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace eng {

namespace {
constexpr int kChannels = 4;
// Index of the alpha byte in a pixel, and so also the number of colour bytes before it.
constexpr int kAlpha = 3;
constexpr unsigned kFullChannel = 255;
constexpr const char* kTempSuffix = ".part";
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // SDL reads width * height * 4 bytes straight from the buffer, so a size that does not match
    // is refused. The cast comes first so that the product is not computed in int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kChannels)
        return false;
    // The surface borrows the pixels instead of copying them, so `rgba` has to outlive it, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * kChannels, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    // The picture is written beside its destination and renamed once complete, so a failed write
    // leaves an existing file as it was.
    std::string temp = path + kTempSuffix;
    bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        log::error("cannot write picture {}: {}", path, SDL_GetError());
        std::remove(temp.c_str());
    }
    return ok;
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    width_ = width;
    height_ = height;
    texture_ = Texture2D::createRenderTarget(width, height);
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(width / 2.f, height / 2.f);
    return true;
}

RenderTexture::~RenderTexture() {
    releaseGL();
}

// GL names mean something only in the context generation that made them. In a later one the same
// numbers may belong to other objects, so they are forgotten without being deleted.
void RenderTexture::releaseGL() {
    if (generation_ == GLContext::generation() && GLContext::current()) {
        if (framebuffer_)
            glDeleteFramebuffers(1, &framebuffer_);
        if (stencil_)
            glDeleteRenderbuffers(1, &stencil_);
    }
    framebuffer_ = stencil_ = 0;
}

uint32_t RenderTexture::framebuffer() {
    if (!GLContext::current())
        return 0;
    if (framebuffer_ && generation_ == GLContext::generation())
        return framebuffer_;
    framebuffer_ = stencil_ = 0;
    generation_ = GLContext::generation();
    // Without a colour texture nothing is created, and `framebuffer_` stays 0 so that the next
    // call tries again.
    GLuint color = texture_->bind();
    if (!color)
        return 0;
    // This can run while something else is being drawn, so the binding found here is put back on
    // every way out below.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    // The retry gives the same renderbuffer new storage, so releaseGL has one name to delete
    // whichever format was taken.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some GPUs only take stencil packed with depth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        log::error("cannot draw into a {}x{} texture", width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        releaseGL();
        return 0;
    }
    // A new texture starts transparent, whatever the driver left in it.
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    // glClear writes stencil bits only through the mask, which a clipping pass may have narrowed.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return framebuffer_;
}

// A second begin before end succeeds without pushing again, so one end closes both. The texture's
// name goes along so that the renderer can notice a picture being drawn into itself.
bool RenderTexture::begin() {
    if (drawing_)
        return true;
    Renderer* renderer = Renderer::current();
    if (!renderer || !framebuffer())
        return false;
    renderer->pushTarget(framebuffer_, width_, height_, texture_->bind());
    drawing_ = renderer;
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (!begin())
        return false;
    // glClear obeys the scissor box and the write masks, so they are opened first to reach the
    // whole texture.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(r, g, b, a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

// Pops from the renderer that begin pushed to. Targets form a stack, so nested render textures
// must end in the reverse order of their begins.
void RenderTexture::end() {
    if (!drawing_)
        return;
    drawing_->popTarget();
    drawing_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (beginWithClear(r, g, b, a))
        end();
}

void RenderTexture::drawNode(Node* node) {
    // The target's projection takes the place of a parent transform, so the node's own position
    // counts in pixels of this texture.
    if (drawing_ && node)
        node->visit(*drawing_, drawing_->projection(), kTransformDirty);
}

std::vector<uint8_t> RenderTexture::readPixels() {
    std::vector<uint8_t> out;
    GLContext* context = GLContext::current();
    if (!context || !framebuffer())
        return out;
    // Triangles still waiting in the batch would be missing from the pixels, so they are drawn
    // before the read.
    if (Renderer* r = Renderer::current())
        r->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    out.resize(static_cast<std::size_t>(width_) * height_ * kChannels);
    context->readPixels(0, 0, width_, height_, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

bool RenderTexture::saveToFile(const std::string& path) {
    std::vector<uint8_t> rgba = readPixels();
    if (rgba.empty())
        return false;
    // Divides colour by alpha, rounding to nearest: colour 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. Alpha 0 cannot be divided by and 255 changes nothing, so both are skipped. The
    // cap catches colours brighter than their alpha, as additive blending can leave.
    for (std::size_t i = 0; i + kAlpha < rgba.size(); i += kChannels) {
        unsigned a = rgba[i + kAlpha];
        if (a == 0 || a == kFullChannel)
            continue;
        for (int c = 0; c < kAlpha; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(kFullChannel, (rgba[i + c] * kFullChannel + a / 2) / a));
    }
    return writePng(path, width_, height_, rgba);
}

void RenderTexture::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_)
        return;
    Mat4 transform;
    uint32_t flags = processParentFlags(parentTransform, parentFlags, transform);
    // The sprite is no child, so it gets this node's displayed colour and opacity by hand before
    // it is visited.
    visitChildrenAround(renderer, transform, flags, [&] {
        sprite_->updateDisplayedColor(displayedColor_);
        sprite_->updateDisplayedOpacity(displayedOpacity_);
        sprite_->visit(renderer, transform, flags);
    });
}

} // namespace eng
