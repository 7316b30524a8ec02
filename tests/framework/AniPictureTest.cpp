// The built coin clip and star skeleton, drawn by the game's readers and players: what a player would see.

#include "PictureFixture.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace {

// The backdrop must never pass golden(): its red of 159 is under 200 and its blue of 255 is over
// 140, so a bare sky pixel cannot be taken for the picture.
const eng::Rgba kSky{159, 224, 255};

// Judges by ranges because shading and blending shift the exact colour.
bool golden(eng::Rgba c) {
    return c.r > 200 && c.g > 140 && c.b < 140;
}

class AniPictureTest : public qbtest::PictureTest {
protected:
    // The sky layer goes in before the test's own node, so it is drawn behind it and covers the
    // whole frame.
    void SetUp() override {
        PictureTest::SetUp();
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        scene_->addChild(eng::LayerColor::create(kSky, kFrame, kFrame));
    }
    // The caches belong to shared singletons and would carry loaded data into the next test if
    // they were left filled.
    void TearDown() override {
        eng::mainQueue::drain();
        zq::EditorDataManager::getInstance().clearAnimationCaches();
        eng::skel::SkeletonDataCache::getInstance().clear();
        PictureTest::TearDown();
        eng::files::setSearchPaths({});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
};

} // namespace

TEST_F(AniPictureTest, CoinSpinsThroughItsPhases) {
    auto* coin = zq::AniPlayer::create("jinbi_xuanzhuan", 0);
    ASSERT_NE(coin, nullptr);
    coin->setPosition(80, 80);
    // At this scale the pixel tested at x = 40 lies 40 / 1.6 = 25 unscaled units left of the
    // coin's centre: inside the front face, outside the narrow rim view.
    coin->setScale(1.6f);
    scene_->addChild(coin);
    ticks(1);
    // The first draw() finds out whether this machine can draw offscreen at all and skips the test
    // if not. The later one is asserted, since drawing has worked by then.
    if (!draw())
        GTEST_SKIP() << "no offscreen drawing here";
    save("coin_front");
    EXPECT_TRUE(golden(at(80, 80))) << int(at(80, 80).r) << "," << int(at(80, 80).g) << "," << int(at(80, 80).b);
    EXPECT_TRUE(golden(at(40, 80)));
    EXPECT_EQ(at(5, 5).rgb(), kSky.rgb());
    // Sixteen more steps after the first one take the clip beyond its front face.
    ticks(8 + 4 + 4); // on to the rim: the coin is narrow now
    ASSERT_TRUE(draw());
    save("coin_edge");
    EXPECT_TRUE(golden(at(80, 80)));
    EXPECT_FALSE(golden(at(40, 80)));
}

TEST_F(AniPictureTest, StarBurstsOutOfItsGlow) {
    auto* star = zq::Spine::create("star_burst");
    ASSERT_NE(star, nullptr);
    star->setPosition(80, 80);
    star->setAnimation(0, "burst", false);
    scene_->addChild(star);
    ticks(20);
    if (!draw())
        GTEST_SKIP() << "no offscreen drawing here";
    save("star_burst");
    EXPECT_TRUE(golden(at(80, 80)));
    // This point is 70 pixels above the star's centre. It only has to differ from the sky, as the
    // beam need not be golden there.
    EXPECT_NE(at(80, 150).rgb(), kSky.rgb()); // the upward beam reaches far
    EXPECT_EQ(at(3, 3).rgb(), kSky.rgb());
}
