#pragma once
// Shader programs and their per-node uniform values.
//
// Programs are compiled on first use in the render thread. Every program gets the attributes a_position, a_color and
// a_texCoord, and the uniforms u_mvp and u_texture (unit 0). The batcher transforms vertices on the CPU all the way to
// clip space, so u_mvp is the identity for batched draws; it stays for shaders that draw on their own. A
// `ShaderState` is a program plus uniform values; nodes that share one state can share a batch.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>
#include <variant>

namespace eng {

class Shader : public Ref {
public:
    // Built-in programs.
    static Shader* textured(); // texture times vertex colour
    // textured() over up to kMaxUnits pictures, each vertex naming its unit (the batcher's own).
    static Shader* texturedUnits();
    static constexpr int kMaxUnits = 8;
    static Shader* colorOnly(); // vertex colour
    static Shader* alphaTest(); // textured, discards alpha at or below u_alphaThreshold (stencils)
    static Shader* grayscale(); // textured, in grey
    // Weighted box blur: a square grid of taps from -u_blurRadius up to (not including) +u_blurRadius in steps of
    // u_blurRadius / u_sampleNum texels, each weighted by (r - |x|)(r - |y|); u_resolution is the texture size in
    // pixels. A radius of 0 or less, or at most one sample, gives the plain texel. At most 8 samples are honoured.
    static Shader* blur();
    static Shader* create(const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    // Compiles on first call; 0 when it does not compile (logged once).
    uint32_t program();
    int uniformLocation(const std::string& name);

private:
    std::string vertex_, fragment_;
    uint32_t program_ = 0;
    uint32_t generation_ = 0; // context generation the program was made in
    bool failed_ = false;
    std::map<std::string, int> locations_;
};

class Texture2D;

class ShaderState : public Ref {
public:
    using Value = std::variant<float, Vec2, Vec3, Vec4, int, Mat4>;
    static ShaderState* create(Shader* shader);
    // One shared state per built-in program, for nodes that set no uniforms.
    static ShaderState* shared(Shader* shader);

    Shader* getShader() const { return shader_.get(); }
    void setUniform(const std::string& name, Value value);
    const std::map<std::string, Value>& uniforms() const { return uniforms_; }
    // A sampler uniform: the texture is bound to a unit of its own from unit 1 up (unit 0 is the node's texture),
    // in name order, while the state is applied.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // Applies the uniform values to the bound program.
    void apply();

private:
    Ptr<Shader> shader_;
    std::map<std::string, Value> uniforms_;
    std::map<std::string, Ptr<Texture2D>> textures_;
};

} // namespace eng
