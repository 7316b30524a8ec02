#pragma once
// The GL ES 2 context and the surface it draws to: a window's, or an offscreen one when there is no display
// (SDL's offscreen driver over Mesa's software renderer). Only one context exists at a time.

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class GLContext {
public:
    // A context for an existing SDL window (created with SDL_WINDOW_OPENGL).
    static std::unique_ptr<GLContext> createForWindow(SDL_Window* window, std::string& error);
    // A context with a hidden surface of at least width x height, for headless frames and tests.
    static std::unique_ptr<GLContext> createOffscreen(int width, int height, std::string& error);
    ~GLContext();

    void makeCurrent();
    void swapBuffers();
    // Drawable size in pixels.
    int width() const;
    int height() const;
    // Reads the current framebuffer, RGBA rows from the top.
    void readPixels(int x, int y, int w, int h, unsigned char* out);
    static GLContext* current();

private:
    GLContext() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
