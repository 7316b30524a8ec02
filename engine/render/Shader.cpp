/*
 * Holds GLSL sources until a program is first needed, then compiles and links them and remembers
 * the result for as long as the GL context lasts. Everything leads back to Shader::program():
 * uniformLocation() calls it before looking up a name, and ShaderState::apply() reaches it that
 * way. A ShaderState stores values by name and sends nothing to GL until apply(), which needs its
 * shader's program to be the one in use.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/ShaderSources.h"

#include <vector>

namespace eng {

namespace {
// Fixed attribute slots, bound before linking, so the batcher never asks a program where they are.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kColorSlot = 1;
constexpr GLuint kTexCoordSlot = 2;
constexpr GLuint kUnitSlot = 3;
constexpr int kFirstExtraTextureUnit = 1; // unit 0 holds the node's own texture

Shader* builtIn(const char* fragment) {
    // Built-ins live for the whole process; GL objects are remade per context.
    Shader* s = Shader::create(shaders::kVertex, fragment);
    // create() leaves the shader to the autorelease pool; this extra reference keeps the static
    // pointers valid after the pool lets go.
    s->retain();
    return s;
}

// Returns 0 on failure, with the driver's log in error and the shader object already deleted, so
// the caller has nothing to free.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the reported log length is 0.
    std::vector<char> message(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    error = message.data();
    glDeleteShader(shader);
    return 0;
}
} // namespace

Shader* Shader::textured() {
    static Shader* s = builtIn(shaders::kTexturedFragment);
    return s;
}
Shader* Shader::texturedUnits() {
    // builtIn() pairs its fragment source with kVertex, which passes no unit on, so this program
    // is made with kVertexUnits instead.
    static Shader* s = [] {
        Shader* made = Shader::create(shaders::kVertexUnits, shaders::kTexturedUnitsFragment);
        made->retain();
        return made;
    }();
    return s;
}
Shader* Shader::colorOnly() {
    static Shader* s = builtIn(shaders::kColorFragment);
    return s;
}
Shader* Shader::alphaTest() {
    static Shader* s = builtIn(shaders::kAlphaTestFragment);
    return s;
}
Shader* Shader::grayscale() {
    static Shader* s = builtIn(shaders::kGrayscaleFragment);
    return s;
}
Shader* Shader::blur() {
    static Shader* s = builtIn(shaders::kBlurFragment);
    return s;
}

// Makes no GL call, so it works before a context exists; a mistake in the sources shows up only
// when program() runs.
Shader* Shader::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* s = new Shader();
    s->vertex_ = vertexSource;
    s->fragment_ = fragmentSource;
    s->autorelease();
    return s;
}

uint32_t Shader::program() {
    if (generation_ != GLContext::generation()) {
        // Made in a context that is gone: the name means nothing now.
        program_ = 0;
        // A failure belongs to the old context too, so the sources get another try in the new one.
        failed_ = false;
        locations_.clear();
        generation_ = GLContext::generation();
    }
    if (program_ || failed_)
        return program_;
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_, error);
    // The fragment stage is skipped after a vertex failure, so error still holds the vertex log
    // when it is reported.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_, error) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        log::error("shader does not compile: {}", error);
        failed_ = true;
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at the next link, so they are bound before it. Binding a name the program
    // lacks, such as a_unit with kVertex, is allowed.
    glBindAttribLocation(program, kPositionSlot, "a_position");
    glBindAttribLocation(program, kColorSlot, "a_color");
    glBindAttribLocation(program, kTexCoordSlot, "a_texCoord");
    glBindAttribLocation(program, kUnitSlot, "a_unit");
    glLinkProgram(program);
    // GL only marks an attached shader for deletion; it goes when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(program, length, nullptr, text.data());
        log::error("shader does not link: {}", text.data());
        glDeleteProgram(program);
        failed_ = true;
        return 0;
    }
    program_ = program;
    return program_;
}

int Shader::uniformLocation(const std::string& name) {
    // Comes before the cache lookup because program() clears locations_ after a context change.
    if (!program())
        return -1;
    auto it = locations_.find(name);
    if (it != locations_.end())
        return it->second;
    // The -1 for a name the program does not use is cached as well.
    int location = glGetUniformLocation(program_, name.c_str());
    locations_.emplace(name, location);
    return location;
}

ShaderState* ShaderState::create(Shader* shader) {
    if (!shader)
        return nullptr;
    auto* state = new ShaderState();
    state->shader_ = shader;
    state->autorelease();
    return state;
}

ShaderState* ShaderState::shared(Shader* shader) {
    // Kept for the whole process, like the built-in programs they go with.
    static auto* states = new std::map<Shader*, ShaderState*>();
    auto it = states->find(shader);
    if (it != states->end())
        return it->second;
    // The state refers to its shader for good, so the key's address cannot pass to another shader.
    // A null shader is stored with a null state.
    ShaderState* state = create(shader);
    if (state)
        state->retain();
    states->emplace(shader, state);
    return state;
}

void ShaderState::setUniform(const std::string& name, Value value) {
    uniforms_[name] = value;
}

void ShaderState::apply() {
    for (const auto& [name, value] : uniforms_) {
        int location = shader_->uniformLocation(name);
        if (location < 0)
            continue;
        if (auto* f = std::get_if<float>(&value))
            glUniform1f(location, *f);
        else if (auto* v2 = std::get_if<Vec2>(&value))
            glUniform2f(location, v2->x, v2->y);
        else if (auto* v3 = std::get_if<Vec3>(&value))
            glUniform3f(location, v3->x, v3->y, v3->z);
        else if (auto* v4 = std::get_if<Vec4>(&value))
            glUniform4f(location, v4->x, v4->y, v4->z, v4->w);
        else if (auto* i = std::get_if<int>(&value))
            glUniform1i(location, *i);
        else if (auto* m = std::get_if<Mat4>(&value))
            glUniformMatrix4fv(location, 1, GL_FALSE, &(*m)[0][0]);
    }
    if (textures_.empty())
        return;
    // The unit advances only for textures that get bound: with three names of which the program
    // lacks the second, the first gets unit 1 and the third unit 2.
    int unit = kFirstExtraTextureUnit;
    for (const auto& [name, texture] : textures_) {
        int location = shader_->uniformLocation(name);
        if (location < 0 || !texture)
            continue;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        texture->bind();
        glUniform1i(location, unit);
        ++unit;
    }
    // Leaves unit 0 active, so a later bind that chooses no unit does not replace an extra
    // texture.
    glActiveTexture(GL_TEXTURE0);
}

void ShaderState::setUniformTexture(const std::string& name, Texture2D* texture) {
    textures_[name] = texture;
}

} // namespace eng
