/*
 * Gives a sprite its texture first, then replaces its shader state only when the shader cache
 * returns one.
 */
#include "Classes/zormCore/component/shader/SpriteEx.h"

#include "Classes/zormCore/component/shader/ShaderManager.h"

namespace zq {

void SpriteEx::setTextureWithCustomGLShader(eng::Texture2D* texture, const std::string& shaderName) {
    setTexture(texture);
    if (eng::ShaderState* state = ShaderManager::getInstance().getOrCreateWithGLProgram(shaderName))
        setShaderState(state);
}

} // namespace zq
