/*
 * Creates an OpenGL ES 2 context through SDL, for a given window or for a hidden one of its own,
 * and reads frames back from it. Both ways of creating set the attributes, build and check the
 * context, then record it as current and advance the generation counter. While one is recorded,
 * creating another fails. Destruction undoes what the object owns and advances the counter again,
 * so anything stamped with the old number can tell that its context is gone.
 */
#include "engine/render/GLContext.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

namespace eng {

namespace {
constexpr int kColorBits = 8;
constexpr int kStencilBits = 8;
constexpr int kEsMajor = 2;
constexpr const char* kOffscreenDriver = "offscreen";

// Does not own the context; the caller's unique_ptr does, and the destructor clears this.
GLContext* currentContext = nullptr;
uint32_t contextGeneration = 0;
} // namespace

struct GLContext::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // False for a window passed in by the caller, which must outlive the context and is not
    // destroyed with it.
    bool ownsWindow = false;
    // True when this object started SDL's video and so has to stop it.
    bool ownsVideo = false;
};

void GLContext::requestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kEsMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

namespace {
// Leaves the new context current on success. On failure no context remains, but the window stays
// with the caller to clean up.
SDL_GLContext makeContext(SDL_Window* window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create a GL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    // GL queries answer only for a current context, so this comes before glGetString.
    SDL_GL_MakeCurrent(window, context);
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "the GL context answers no version";
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // Too few stencil bits is only a warning; the context is still used.
    if (stencil < kStencilBits)
        log::warn("the GL surface has {} stencil bits; nested clipping needs {}", stencil, kStencilBits);
    log::debug("GL: {} on {}", reinterpret_cast<const char*>(version),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return context;
}
} // namespace

std::unique_ptr<GLContext> GLContext::createForWindow(SDL_Window* window, std::string& error) {
    if (currentContext) {
        error = "a GL context already exists";
        return nullptr;
    }
    // SDL reads version and profile from these attributes when it creates the context, so they are
    // set again here even if the window was made with them.
    requestAttributes();
    SDL_GLContext context = makeContext(window, error);
    if (!context)
        return nullptr;
    std::unique_ptr<GLContext> ctx(new GLContext());
    ctx->impl_ = std::make_unique<Impl>();
    ctx->impl_->window = window;
    ctx->impl_->context = context;
    currentContext = ctx.get();
    ++contextGeneration;
    return ctx;
}

std::unique_ptr<GLContext> GLContext::createOffscreen(int width, int height, std::string& error) {
    if (currentContext) {
        error = "a GL context already exists";
        return nullptr;
    }
    bool ownsVideo = false;
    // Video that is already running keeps its driver, and the surface is then just a hidden window
    // on it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // No window is running, so there is nothing to share a display with: always draw without one.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL's offscreen video: ") + SDL_GetError();
            return nullptr;
        }
        ownsVideo = true;
    }
    requestAttributes();
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        // Each failure from here on undoes the earlier steps, and stops video only if this call
        // started it.
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = makeContext(window, error);
    if (!context) {
        SDL_DestroyWindow(window);
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GLContext> ctx(new GLContext());
    ctx->impl_ = std::make_unique<Impl>();
    ctx->impl_->window = window;
    ctx->impl_->context = context;
    ctx->impl_->ownsWindow = true;
    ctx->impl_->ownsVideo = ownsVideo;
    currentContext = ctx.get();
    // The first context gets generation 1, its destruction makes it 2 and the next context 3, so a
    // stored number never matches a later context short of wrap-around.
    ++contextGeneration;
    return ctx;
}

GLContext::~GLContext() {
    if (!impl_)
        return;
    // Taken down in reverse order of creation: the context needs its window, and the window needs
    // the video subsystem.
    if (impl_->context)
        SDL_GL_DeleteContext(impl_->context);
    if (impl_->ownsWindow && impl_->window)
        SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (currentContext == this)
        currentContext = nullptr;
    ++contextGeneration;
}

// The generation stays the same, since the context's objects remain valid.
void GLContext::makeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    currentContext = this;
}

void GLContext::swapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

int GLContext::width() const {
    int w = 0, h = 0;
    // Asks for the drawable size rather than the window size, as the two differ on high-density
    // displays.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int GLContext::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// out must hold w * h * 4 bytes. A 3 by 2 region has rows of 12 bytes and needs 24.
void GLContext::readPixels(int x, int y, int w, int h, unsigned char* out) {
    constexpr int kChannels = 4;
    const std::size_t row = static_cast<std::size_t>(w) * kChannels;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(h));
    // Packs rows without padding, matching the row size computed above. The setting stays in force
    // after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL delivers the bottom row first, so rows are copied in reverse: with h = 2, output row 0
    // comes from source row 1.
    for (int r = 0; r < h; ++r)
        std::memcpy(out + row * static_cast<std::size_t>(r),
                    bottomUp.data() + row * static_cast<std::size_t>(h - 1 - r), row);
}

GLContext* GLContext::current() {
    return currentContext;
}

uint32_t GLContext::generation() {
    return contextGeneration;
}

} // namespace eng
