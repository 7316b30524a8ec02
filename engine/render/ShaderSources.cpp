#include "engine/render/ShaderSources.h"

namespace eng::shaders {

// Texture coordinates of large atlases need high precision where the fragment stage has it.
#define QB_FRAGMENT_PRECISION                                                                                          \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"                                                                              \
    "precision highp float;\n"                                                                                         \
    "#else\n"                                                                                                          \
    "precision mediump float;\n"                                                                                       \
    "#endif\n"

const char* const kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTexturedFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The batcher's program for a batch over several pictures: each vertex names the texture unit it samples, so quads
// of up to eight pictures in a row draw in one call. A unit is the same for the three corners of a triangle.
const char* const kVertexUnits = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_unit;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_unit;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_unit = a_unit;
}
)";

// GLSL ES 1.00 indexes samplers by constants only, hence the chain.
const char* const kTexturedUnitsFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_unit;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_texture4;
uniform sampler2D u_texture5;
uniform sampler2D u_texture6;
uniform sampler2D u_texture7;
void main() {
    vec4 texel;
    if (v_unit < 0.5)
        texel = texture2D(u_texture, v_texCoord);
    else if (v_unit < 1.5)
        texel = texture2D(u_texture1, v_texCoord);
    else if (v_unit < 2.5)
        texel = texture2D(u_texture2, v_texCoord);
    else if (v_unit < 3.5)
        texel = texture2D(u_texture3, v_texCoord);
    else if (v_unit < 4.5)
        texel = texture2D(u_texture4, v_texCoord);
    else if (v_unit < 5.5)
        texel = texture2D(u_texture5, v_texCoord);
    else if (v_unit < 6.5)
        texel = texture2D(u_texture6, v_texCoord);
    else
        texel = texture2D(u_texture7, v_texCoord);
    gl_FragColor = v_color * texel;
}
)";

const char* const kColorFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color;
}
)";

// Only the texture's alpha is tested: a stencil's shape counts however transparent its vertex colour is, so a colour
// layer of opacity 0 still cuts its hole.
const char* const kAlphaTestFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold)
        discard;
    gl_FragColor = v_color * texel;
}
)";

const char* const kGrayscaleFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// GLSL ES 1.00 loops need constant bounds, so the grid is capped at 16 taps a side (8 samples) and cut short by break.
const char* const kBlurFragment = QB_FRAGMENT_PRECISION R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 u_resolution;
uniform float u_blurRadius;
uniform float u_sampleNum;
const int kMaxTapsPerAxis = 16;
void main() {
    if (u_blurRadius <= 0.0 || u_sampleNum <= 1.0) {
        gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
        return;
    }
    float stepSize = u_blurRadius / u_sampleNum;
    vec2 texel = 1.0 / u_resolution;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 0; i < kMaxTapsPerAxis; ++i) {
        float x = -u_blurRadius + float(i) * stepSize;
        if (x >= u_blurRadius)
            break;
        for (int j = 0; j < kMaxTapsPerAxis; ++j) {
            float y = -u_blurRadius + float(j) * stepSize;
            if (y >= u_blurRadius)
                break;
            float weight = (u_blurRadius - abs(x)) * (u_blurRadius - abs(y));
            sum += texture2D(u_texture, v_texCoord + vec2(x, y) * texel) * weight;
            total += weight;
        }
    }
    gl_FragColor = v_color * (total > 0.0 ? sum / total : texture2D(u_texture, v_texCoord));
}
)";

#undef QB_FRAGMENT_PRECISION

} // namespace eng::shaders
