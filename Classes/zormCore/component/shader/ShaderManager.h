#pragma once
// Program states made from fragment shader files, one per file name, compiled on first use and kept for the life
// of the process. Every program uses the engine's own vertex stage, so a fragment shader sees the same inputs as
// the built-in ones (v_color, v_texCoord, u_texture).

#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"

#include <map>
#include <string>

namespace zq {

class ShaderManager : public SingletonT<ShaderManager> {
    friend class SingletonT<ShaderManager>;

public:
    // The state of the named fragment shader file; null, noted once as missing, when the file is absent or empty.
    eng::ShaderState* getOrCreateWithGLProgram(const std::string& fragmentFile);
    void clear() { states_.clear(); }

private:
    ShaderManager() = default;
    std::map<std::string, eng::Ptr<eng::ShaderState>> states_;
};

} // namespace zq
