#pragma once
// The GL ES 2 context and the surface it draws to: a window's, or an offscreen one when there is no display
// (SDL's offscreen driver over Mesa's software renderer). Only one context exists at a time.
//
// GL objects (textures, programs, buffers) remember the context generation they were made in; when a context goes
// away the generation moves on, so objects of the old one know they are stale and are made again, never deleted in
// a context that does not own them.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class GLContext {
public:
    // Asks SDL for an ES 2 context with 8-bit colour and 8 stencil bits. Call before creating the window, since some
    // platforms choose the pixel format with the window.
    static void requestAttributes();
    // A context for an existing SDL window (created with SDL_WINDOW_OPENGL).
    static std::unique_ptr<GLContext> createForWindow(SDL_Window* window, std::string& error);
    // A context with a hidden surface of at least width x height, for headless frames and tests. Starts SDL's video
    // with the offscreen driver when video is not running yet.
    static std::unique_ptr<GLContext> createOffscreen(int width, int height, std::string& error);
    ~GLContext();

    void makeCurrent();
    void swapBuffers();
    // Drawable size in pixels.
    int width() const;
    int height() const;
    // Reads the bound framebuffer: the region whose lower-left pixel is (x, y) in GL's bottom-up coordinates, written
    // to `out` as RGBA rows from the top.
    void readPixels(int x, int y, int w, int h, unsigned char* out);
    static GLContext* current();
    // Changes whenever a context is made or destroyed; 0 while none has ever existed.
    static uint32_t generation();

private:
    GLContext() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
