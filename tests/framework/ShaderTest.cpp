// Fragment shaders of the shader cache on the framework's sprites, with uniforms of every kind.

#include "PictureFixture.h"

#include "Classes/zormCore/component/shader/ShaderManager.h"
#include "Classes/zormCore/component/shader/SpriteEx.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

// Red from a second texture scaled by a matrix entry, green from a float, chosen by an integer.
const char* const kPick = R"(precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_extra;
uniform int u_mode;
uniform mat4 u_scale;
uniform float u_green;
void main() {
    vec4 extra = texture2D(u_extra, vec2(0.5, 0.5));
    gl_FragColor = u_mode == 2 ? vec4(extra.r * u_scale[1][1], u_green, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0);
}
)";

// Writes the shader source to a temporary folder and makes that the search path, so the shader
// cache loads it by relative name like any other file. The cache is cleared before and after each
// test, because it keeps shaders by name and would outlive the folder.
class ShaderTest : public qbtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-shader-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        std::filesystem::create_directories(dir_ + "shaders");
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before anything tries to read it.
        std::ofstream(dir_ + "shaders/pick.fsh") << kPick;
        eng::files::setSearchPaths({dir_});
        zq::ShaderManager::getInstance().clear();
    }
    void TearDown() override {
        zq::ShaderManager::getInstance().clear();
        eng::files::setSearchPaths({});
        std::filesystem::remove_all(dir_);
        PictureTest::TearDown();
    }
    // A single opaque pixel, so sampling it gives the same colour wherever the shader reads.
    static eng::Texture2D* plain(uint8_t r, uint8_t g, uint8_t b) {
        return eng::Texture2D::createWithPixels(1, 1, {r, g, b, 255}, true);
    }
    std::string dir_;
};

} // namespace

TEST_F(ShaderTest, SpritesDrawThroughCachedShadersWithTheirUniforms) {
    zq::ShaderManager& shaders = zq::ShaderManager::getInstance();
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shaders/none.fsh"), nullptr);
    eng::ShaderState* state = shaders.getOrCreateWithGLProgram("shaders/pick.fsh");
    ASSERT_TRUE(state);
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shaders/pick.fsh"), state); // kept by name

    eng::Ptr<zq::SpriteEx> sprite = zq::SpriteEx::create();
    sprite->setTextureWithCustomGLShader(plain(255, 255, 255), "shaders/none.fsh");
    EXPECT_EQ(sprite->getShaderState(), nullptr); // no such shader: the sprite keeps its program
    sprite->setTextureWithCustomGLShader(plain(255, 255, 255), "shaders/pick.fsh");
    EXPECT_EQ(sprite->getShaderState(), state);
    // Drawn before the sprite joins the scene, just to learn whether GL is there. The lookups
    // above are checked even without it.
    if (!draw())
        GTEST_SKIP() << "no GL context";

    // One unit scaled by 40 and centred at (80, 80) covers 60 to 100 on both axes, well around the
    // pixel that is read back.
    sprite->setTextureRect({0, 0, 1, 1}, false, {1, 1});
    sprite->setScale(40);
    sprite->setPosition({kFrame / 2.f, kFrame / 2.f});
    scene_->addChild(sprite);
    // The sprite holds this same state object, so a uniform set here shows in the next draw
    // without touching the sprite.
    state->setUniform("u_mode", 2);
    // The shader multiplies red by entry [1][1], which is 1 in the identity matrix, so red arrives
    // as 255.
    state->setUniform("u_scale", eng::Mat4(1.f));
    state->setUniform("u_green", 0.5f);
    state->setUniformTexture("u_extra", plain(255, 0, 0));
    ASSERT_TRUE(draw());
    eng::Rgba shown = at(kFrame / 2, kFrame / 2);
    EXPECT_EQ(shown.r, 255);
    // 0.5 * 255 is 127.5, and the tolerance allows for rounding either way.
    EXPECT_NEAR(shown.g, 128, 2);
    EXPECT_EQ(shown.b, 0);
    // Any mode other than 2 takes the shader's blue branch, which proves that the integer reaches
    // it and that a changed value is sent again.
    state->setUniform("u_mode", 1);
    ASSERT_TRUE(draw());
    EXPECT_EQ(at(kFrame / 2, kFrame / 2), (eng::Rgba{0, 0, 255, 255}));
}
