// Placeholder until the GL layer lands: no context can be made, so drawing tests skip. On a merge, the real file
// replaces this one whole.
#include "engine/render/GLContext.h"

namespace eng {

struct GLContext::Impl {};

std::unique_ptr<GLContext> GLContext::createForWindow(SDL_Window*, std::string& error) {
    error = "this build has no GL layer";
    return nullptr;
}

std::unique_ptr<GLContext> GLContext::createOffscreen(int, int, std::string& error) {
    error = "this build has no GL layer";
    return nullptr;
}

GLContext::~GLContext() = default;
void GLContext::makeCurrent() {}
void GLContext::swapBuffers() {}
int GLContext::width() const {
    return 0;
}
int GLContext::height() const {
    return 0;
}
void GLContext::readPixels(int, int, int, int, unsigned char*) {}
GLContext* GLContext::current() {
    return nullptr;
}

} // namespace eng
