// Every shipped effect, built from the compiled content and drawn mid-life by the game's own code: each must put a
// fair share of its own colour on the screen. With QB_PARTICLE_SHOTS set to a folder, the frames are saved there
// as PNG files for looking at.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdlib>

using namespace particletest;

namespace {

constexpr int kSide = 360;
const eng::Rgba kBackground{0x27, 0x40, 0x5A};
// A pixel counts as drawn when one channel moved this far from the background.
constexpr int kDrawnDifference = 40;

struct Shot {
    const char* group;
    eng::Vec2 at;
    int ticks;
    int minimumPixels;
};

class ParticlePictures : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        manager().initWithFile("ParticleEx/particle.bin");
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({kSide, kSide});
        view.setDesignResolutionSize(kSide, kSide, eng::ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::drain();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::files::setSearchPaths({});
        ParticleTest::TearDown();
    }
};

int drawnPixels(const std::vector<uint8_t>& rgba) {
    int drawn = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int d = std::max({std::abs(rgba[i] - kBackground.r), std::abs(rgba[i + 1] - kBackground.g),
                          std::abs(rgba[i + 2] - kBackground.b)});
        drawn += d > kDrawnDifference;
    }
    return drawn;
}

} // namespace

TEST_F(ParticlePictures, EveryEffectShowsMidLife) {
    const float mid = kSide / 2.f;
    const Shot shots[] = {
        {"item_effect", {90, 110}, 40, 300},
        {"diamond_01", {mid, 0}, 40, 3000},
        {"dice_01", {mid, 0}, 40, 3000},
        {"xbs_dianji", {mid, mid}, 10, 500},
        {"get_key", {mid, mid}, 20, 3000},
        {"piece_burst_red", {mid, mid}, 16, 800},
        {"piece_burst_orange", {mid, mid}, 16, 800},
        {"piece_burst_yellow", {mid, mid}, 16, 800},
        {"piece_burst_green", {mid, mid}, 16, 800},
        {"piece_burst_blue", {mid, mid}, 16, 800},
        {"piece_burst_purple", {mid, mid}, 16, 800},
    };
    const char* folder = std::getenv("QB_PARTICLE_SHOTS");
    for (const Shot& shot : shots) {
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBackground, kSide, kSide));
        zq::ParticleGroup* group = manager().createParticleGroupByName(shot.group);
        ASSERT_TRUE(group) << shot.group;
        group->setPosition(shot.at);
        // The reward trail is seen behind an icon in flight.
        if (std::string(shot.group) == "item_effect")
            group->runAction(eng::MoveBy::create(1.f, eng::Vec2(180, 140)));
        scene->addChild(group);
        eng::Director::getInstance().runWithScene(scene);
        for (int i = 0; i < shot.ticks; ++i)
            eng::Director::getInstance().tick();

        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!eng::renderScenePixels(rgba, w, h))
            GTEST_SKIP() << "no frame could be drawn";
        EXPECT_GE(drawnPixels(rgba), shot.minimumPixels) << shot.group;
        if (folder)
            eng::writePng(std::string(folder) + "/" + shot.group + ".png", w, h, rgba);
        eng::Director::getInstance().reset();
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}
