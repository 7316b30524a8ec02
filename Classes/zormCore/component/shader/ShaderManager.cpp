/*
 * Looks the file name up in a map of finished states and, on a miss, pairs the file's text with
 * the engine's vertex source and stores the result before handing out a plain pointer.
 */
#include "Classes/zormCore/component/shader/ShaderManager.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ShaderSources.h"

namespace zq {

eng::ShaderState* ShaderManager::getOrCreateWithGLProgram(const std::string& fragmentFile) {
    if (fragmentFile.empty())
        return nullptr;
    if (auto found = states_.find(fragmentFile); found != states_.end())
        return found->second.get();
    std::string source = eng::files::getStringFromFile(fragmentFile);
    // Nothing is stored for a failed read, so a later request tries the file again.
    if (source.empty()) {
        if (eng::missing::note(fragmentFile))
            eng::log::error("no fragment shader {}", fragmentFile);
        return nullptr;
    }
    eng::Ptr<eng::ShaderState> state = eng::ShaderState::create(eng::Shader::create(eng::shaders::kVertex, source));
    states_[fragmentFile] = state;
    return state.get();
}

} // namespace zq
