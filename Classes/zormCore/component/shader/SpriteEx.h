#pragma once
// The framework's sprite: an engine sprite that can take its texture together with a fragment shader of the
// shader cache. The engine draws without cameras, so the visible-rectangle culling of the engine's sprites is all
// the culling there is.

#include "engine/render/Sprite.h"

#include <string>

namespace zq {

class SpriteEx : public eng::Sprite {
public:
    static SpriteEx* create() { return eng::createAutoreleased<SpriteEx>(); }

    // The texture, drawn through the named fragment shader; a shader that cannot be had leaves the sprite's program
    // as it was.
    void setTextureWithCustomGLShader(eng::Texture2D* texture, const std::string& shaderName);
};

} // namespace zq
