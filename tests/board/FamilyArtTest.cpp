// With the game's own art loaded, the rules of the counting and lighting pieces wait on their clips: a battery hits
// the cells around it at its blast's event, a step bomb goes when its "dead" ends, a lamp lights as "show_01" ends.
// With QB_PICTURE_DIR set, a board of each family is kept as a picture.
#include "BoardObjects.h"
#include "GameTables.h"

#include "Classes/board/BatterySprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/ExploreGirlSprite.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrame.h"

#include <cstdlib>

namespace {

using boardtest::area;
using boardtest::normalised;
using State = BoxSprite::State;

// Adds only a clip-length helper to the game-tables fixture, so that waits can be given in lengths
// of the loaded clips and not in fixed seconds.
class FamilyArt : public boardtest::GameTablesTest {
protected:
    float clipLength(BoxSprite* piece, const char* clip) {
        zq::Spine* look = piece->getSkeletonNode();
        // A piece without a skeleton gives 0, which would shrink a wait built on it to its bare
        // margin. The checks that a clip is longer than 0.1 s or 0.3 s catch this before the
        // timing is relied on.
        return look ? look->getAnimationDuration(clip) : 0.0f;
    }
};

TEST_F(FamilyArt, ABatteryHitsItsNeighboursAtItsBlastsEventAndRestsAfterTheClip) {
    // The last line of the text is row 0, so at(0, 1) is the 180 between g and b. The r stands
    // diagonally above it and must be cleared as well.
    build("r . .\ng 180 b");
    auto* battery = dynamic_cast<BatterySprite*>(at(0, 1));
    ASSERT_TRUE(battery && battery->getSkeletonNode()) << "the battery has its skeleton look";
    ASSERT_GT(clipLength(battery, BatterySprite::kBlastClip), 0.3f);
    battery->recover(1);
    battery->destroy(1);
    run(clipLength(battery, BatterySprite::kCollectClip) + 0.1f);
    board().bombBattery();
    EXPECT_EQ(battery->getState(), State::Exploding);
    // The two runs lie on either side of the event: 0.2 s is short of 0.3 s, and 0.2 + 0.3 = 0.5 s
    // is past it.
    run(0.2f);
    EXPECT_EQ(area(board(), 2, 3), normalised("r . .\ng 180 b")) << "nothing is hit before the event";
    run(0.3f);
    EXPECT_EQ(area(board(), 2, 3), normalised(". . .\n. 180 .")) << "the event at 0.3 s hits them";
    // A whole clip length on top of the 0.5 s already run is certain to be past the end of the
    // blast.
    run(clipLength(battery, BatterySprite::kBlastClip));
    EXPECT_EQ(battery->getState(), State::Idle);
}

TEST_F(FamilyArt, AStepBombGoesAndALampLightsWhenTheirClipsEnd) {
    build("220 250");
    BoxSprite* bomb = at(0, 0);
    auto* lamp = dynamic_cast<DeskLampBoxSprite*>(at(0, 1));
    ASSERT_TRUE(bomb && lamp);
    float dead = clipLength(bomb, "dead"), light = clipLength(lamp, DeskLampBoxSprite::kLightClip);
    ASSERT_GT(dead, 0.1f);
    ASSERT_GT(light, 0.1f);
    board().deleteBoxSprite(bomb);
    board().changeIsCanBeTrigger(0, 1, false);
    board().deleteBoxSprite(lamp);
    EXPECT_NE(board().getBoardState(), State::Idle) << "the board waits";
    // Both clips run side by side, so the longer one sets the wait. Afterwards the bomb's cell is
    // empty and its pointer is not read again, while the lamp keeps its cell.
    run(std::max(dead, light) + 0.1f);
    EXPECT_EQ(area(board(), 1, 2), normalised(". 250"));
    EXPECT_TRUE(lamp->isLit());
    EXPECT_EQ(board().getBoardState(), State::Idle);
}

TEST_F(FamilyArt, TheExplorersWalkPlaysHerClipsAndEndsWhenTheyDo) {
    build("440+f463 11+f463 g+f463 b+f480");
    ExploreGirlSprite* girl = board().getExploreGirl();
    ASSERT_TRUE(girl && girl->getSkeletonNode()) << "the explorer has her skeleton look";
    for (const char* clip : {"idle_ce_pao_you", "zhuangji_you", "pao_ce_you", "idle_pao_ce_you", "idle_ce03_zuo"})
        EXPECT_GT(clipLength(girl, clip), 0.1f) << clip;
    // The -1 tells a callback that has not come yet from one that reports 0 steps.
    int spent = -1;
    girl->run(3, [&spent](int used) { spent = used; });
    run(clipLength(girl, "idle_ce_pao_you") + 0.05f);
    EXPECT_EQ(area(board(), 1, 4), normalised("440 11 g b")) << "the bump has not hit yet";
    // Together with the run before, this ends 0.05 s after the bump clip. The hit takes one layer,
    // so 11 becomes 10.
    run(clipLength(girl, "zhuangji_you"));
    EXPECT_EQ(area(board(), 1, 4), normalised("440 10 g b")) << "it hits as the bump ends";
    EXPECT_TRUE(board().isRunning()) << "the board waits for her";
    run(3.0f);
    EXPECT_EQ(spent, 3);
    EXPECT_FALSE(board().isRunning());
    EXPECT_EQ(girl->getState(), State::Idle);
}

// Boards of each family, drawn with the pieces' own sheet, for looking at.
TEST_F(FamilyArt, PicturesOfEachFamily) {
    const char* dir = std::getenv("QB_PICTURE_DIR");
    if (!dir)
        GTEST_SKIP() << "QB_PICTURE_DIR is not set";
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
    const std::pair<const char*, const char*> boards[] = {
        {"counting", "180 r 181 g\n220 b 92 y\nr+c430 g 223 o\np 185 b+c430 224"},
        {"hatching", "240 r 241 g\n250 b 250 y\n190 g 193 o\np 244 195 250"},
        {"climbing", "g b y r\n300 r 302 g\nb 301 y 305\n304 p 303 o"},
        {"explore", "r 450 g 441+f480\n455 b 452 y+f460\n440+f463 g+f463 b+f463 o+f467"},
    };
    for (auto [name, text] : boards) {
        build(text);
        board().setPosition(20, 20);
        run(0.5f);
        // The first string of each pair names the picture, so with the directory "out" the first
        // board goes to out/counting.png. The names must differ to keep the pictures apart.
        eng::renderSceneToPng(std::string(dir) + "/" + name + ".png");
    }
}

} // namespace
