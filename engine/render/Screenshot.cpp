#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <memory>

namespace eng {

namespace {
// What headless shots make for themselves. Never destroyed: the scene graph it touches is gone by the time static
// destructors run.
struct Offscreen {
    std::unique_ptr<GLContext> context;
    std::unique_ptr<Renderer> renderer;
    Ptr<RenderTexture> target;
};
Offscreen& offscreen() {
    static auto* state = new Offscreen();
    return *state;
}
} // namespace

bool renderScenePixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Director& director = Director::getInstance();
    Size frame = director.getView().getFrameSize();
    width = static_cast<int>(std::lround(frame.width));
    height = static_cast<int>(std::lround(frame.height));
    if (width <= 0 || height <= 0)
        return false;
    Offscreen& state = offscreen();
    if (!GLContext::current()) {
        std::string error;
        state.context = GLContext::createOffscreen(width, height, error);
        if (!state.context) {
            log::error("cannot draw a frame: {}", error);
            return false;
        }
    }
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        state.renderer = std::make_unique<Renderer>();
        renderer = state.renderer.get();
    }
    if (!state.target || state.target->getPixelsWide() != width || state.target->getPixelsHigh() != height)
        state.target = RenderTexture::create(width, height);
    if (!state.target || !state.target->begin())
        return false;
    director.drawFrame(*renderer);
    state.target->end();
    rgba = state.target->readPixels();
    return !rgba.empty();
}

bool renderSceneToPng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderScenePixels(rgba, width, height))
        return false;
    // A screen shows the colour alone. Translucent layers drawn over the opaque background (a tutorial's mask, a
    // toast) lower the target's alpha, which would make the picture look washed out; the colour is already what
    // the screen shows, so the picture is made opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return writePng(path, width, height, rgba);
}

} // namespace eng
