// Every obstacle, floor and cover of a family is drawn on a board: each has its own frame in the pieces' sheet and,
// where the rules play one, its animation. With QB_PICTURE_DIR set the board of each family is kept as a picture.
#include "GameTables.h"

#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrame.h"

#include <cstdlib>
#include <fmt/format.h>

namespace {

struct FamilyBoard {
    const char* name;
    const char* board;
};

// The families in their cells: pieces, then floors (+f) under colour pieces, then covers (+c).
const FamilyBoard kFamilies[] = {
    {"blocks_rocks_shells", "10 11 12 13 90 280\n410 415 416 417 418 150\n100 30 r g b y"},
    {"floors", "r+f20 g+f21 b+f22 y+f40 o+f151 p+f40\ng b r+f151 y+f20 o p"},
    {"covers", "r+c110 g+c111 b+c112 y+c113 o+c120 p\nr+c200 g+c201 b+c202 y+c203 o+c204 p+c205\n"
               "r+c206 g+c207 b+c208 y+c209 o+c210 p+c211\nr+c212 g+c213 b+c214 y o p"},
};

class ObstaclePicture : public boardtest::GameTablesTest {
protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({kFrame, kFrame});
        view.setDesignResolutionSize(kFrame, kFrame, eng::ResolutionPolicy::ExactFit);
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
    }
    static constexpr int kFrame = 700;
};

TEST_F(ObstaclePicture, EachKindOfAFamilyHasItsOwnFrameAndItsAnimations) {
    for (const FamilyBoard& family : kFamilies) {
        build(family.board);
        for (const Board::Pieces* list : {&board().pieces, &board().bottoms, &board().tops})
            for (const auto& p : *list) {
                const zorm::Element* element = p->getElement();
                ASSERT_TRUE(element) << family.name << ": kind " << p->getType() << " has no element";
                EXPECT_TRUE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(
                    fmt::format("bubbles/{}.png", element->name)))
                    << "kind " << p->getType() << " has no frame";
                // A look animation the element names is built, as a skeleton or an animation player.
                if (PlayEffectLogic::animationOf(element->anim1)) {
                    EXPECT_TRUE(p->getSkeletonNode() || p->getAnimation()) << "kind " << p->getType();
                }
            }
        // Centred in the frame, as the play screen centres its boards.
        board().setPosition(board().getBoardOffsetPos() + eng::Vec2{8, 8});
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        if (!eng::renderScenePixels(pixels, width, height))
            continue;
        if (const char* dir = std::getenv("QB_PICTURE_DIR"))
            eng::renderSceneToPng(fmt::format("{}/board_{}.png", dir, family.name));
    }
}

} // namespace
