#pragma once
// Shader programs and their per-node uniform values.
//
// Programs are compiled on first use in the render thread. Every program gets the attributes a_position, a_color and
// a_texCoord, and the uniforms u_mvp (projection) and u_texture. A `ShaderState` is a program plus uniform values;
// nodes that share one state can share a batch.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <map>
#include <string>
#include <variant>

namespace eng {

class Shader : public Ref {
public:
    // Built-in programs.
    static Shader* textured();  // texture times vertex colour
    static Shader* colorOnly(); // vertex colour
    static Shader* alphaTest(); // textured, discards alpha at or below u_alphaThreshold (stencils)
    static Shader* grayscale(); // textured, in grey
    static Shader* blur();      // nine-tap Gaussian, u_resolution and u_blurRadius
    static Shader* create(const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    // Compiles on first call; 0 when it does not compile (logged once).
    uint32_t program();
    int uniformLocation(const std::string& name);

private:
    std::string vertex_, fragment_;
    uint32_t program_ = 0;
    bool failed_ = false;
    std::map<std::string, int> locations_;
};

class ShaderState : public Ref {
public:
    using Value = std::variant<float, Vec2, Vec3, Vec4>;
    static ShaderState* create(Shader* shader);
    // One shared state per built-in program, for nodes that set no uniforms.
    static ShaderState* shared(Shader* shader);

    Shader* getShader() const { return shader_.get(); }
    void setUniform(const std::string& name, Value value);
    const std::map<std::string, Value>& uniforms() const { return uniforms_; }
    // Applies the uniform values to the bound program.
    void apply();

private:
    Ptr<Shader> shader_;
    std::map<std::string, Value> uniforms_;
};

} // namespace eng
