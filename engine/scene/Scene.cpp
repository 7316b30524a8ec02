/*
 * Sizes scenes and layers to the director's window size and draws a colour layer as one untextured
 * quad. The size is read in init, and nothing here follows a later change of it.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

bool LayerColor::init(const Rgba& color) {
    Size s = Director::getInstance().getWinSize();
    return init(color, s.width, s.height);
}

bool LayerColor::init(const Rgba& color, float width, float height) {
    // Must come first: it sets the full window size, which the next line replaces with the
    // requested one.
    Layer::init();
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    Rgba c(displayedColor_, displayedOpacity_);
    float w = contentSize_.width, h = contentSize_.height;
    Quad q{{{0, 0, 0}, c, {0, 1}}, {{w, 0, 0}, c, {1, 1}}, {{0, h, 0}, c, {0, 0}}, {{w, h, 0}, c, {1, 0}}};
    // The vertex colour is not multiplied by its alpha, hence this blend.
    renderer.drawQuads(nullptr, nullptr, BlendFunc::kAlphaNonPremultiplied, &q, 1, transform);
}

} // namespace eng
