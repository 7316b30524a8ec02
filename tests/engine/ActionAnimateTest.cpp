// Frame animations: which frame shows when, and (once sprites are built) playing them and flipping on a sprite.

#include "ActionTestSupport.h"

namespace eng::test {
namespace {

// Frames that only need to be told apart by identity.
SpriteFrame* blankFrame() {
    auto* f = new SpriteFrame();
    f->autorelease();
    return f;
}

Ptr<Animation> threeFrames(unsigned loops) {
    // Units 1, 2 and 1: the middle frame shows for half of each loop.
    return Animation::create(std::vector<AnimationFrame>{{blankFrame(), 1}, {blankFrame(), 2}, {blankFrame(), 1}}, 0.1f,
                             loops);
}

TEST(Animation, FramesFollowTheirDelayUnitsOverEveryLoop) {
    Ptr<Animation> once = threeFrames(1), twice = threeFrames(2);
    EXPECT_FLOAT_EQ(once->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(once->getDuration(), 0.4f);
    struct Case {
        float t;
        int once, twice;
    } cases[] = {{0, 0, 0},     {0.2f, 0, 1}, {0.25f, 1, 1}, {0.4f, 1, 2}, {0.6f, 1, 0},
                 {0.74f, 1, 1}, {0.8f, 2, 1}, {0.99f, 2, 2}, {1, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(once->frameIndexAt(c.t), c.once) << c.t;
        EXPECT_EQ(twice->frameIndexAt(c.t), c.twice) << c.t;
    }
    EXPECT_EQ(Animation::create()->frameIndexAt(0.5f), -1);
}

} // namespace
} // namespace eng::test

// Animate and the flips drive real sprites.
#include "engine/render/Sprite.h"

namespace eng::test {
namespace {

TEST(AnimateSprite, AnimateTakesEveryLoopsTimeAndClonesDeeply) {
    Ptr<Animation> animation = threeFrames(3);
    animation->setRestoreOriginalFrame(true);
    Ptr<Animate> animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    Ptr<Animate> copy = animate->clone();
    EXPECT_NE(copy->getAnimation(), animation.get());
    EXPECT_EQ(copy->getAnimation()->getFrames()[1].frame, animation->getFrames()[1].frame);
    EXPECT_TRUE(copy->getAnimation()->getRestoreOriginalFrame());
    Ptr<Animate> back = animate->reverse();
    EXPECT_EQ(back->getAnimation()->getFrames()[0].frame, animation->getFrames()[2].frame);

    // On a node that is not a sprite it just takes its time.
    auto node = makeNode();
    Player play(animate, node);
    EXPECT_EQ(play.toEnd(), 1 + 72);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// A sprite shows a frame only with the frame's own texture, so the frames share a real one.
Texture2D* sheet() {
    static Ptr<Texture2D> texture = Texture2D::createWithPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255), true);
    return texture.get();
}

Ptr<Animation> distinctFrames(int count) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(SpriteFrame::create(sheet(), Rect(static_cast<float>(i) * 10, 0, 10, 10)));
    return Animation::create(frames, 0.1f);
}

TEST(AnimateSprite, ShowsEachFrameInTurnAndRestoresTheOriginal) {
    Ptr<Sprite> sprite = Sprite::create();
    Ptr<SpriteFrame> original = SpriteFrame::create(sheet(), Rect(0, 50, 10, 10));
    sprite->setSpriteFrame(original);
    Ptr<Animation> animation = distinctFrames(3);
    animation->setRestoreOriginalFrame(true);
    Player play(Animate::create(animation), sprite);
    for (int i = 0; i < 3; ++i) {
        play.ticks(i == 0 ? 1 : 6);
        EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames()[static_cast<std::size_t>(i)].frame)) << i;
    }
    play.toEnd();
    EXPECT_TRUE(sprite->isFrameDisplayed(original));

    // Without restoring, the last frame stays.
    animation->setRestoreOriginalFrame(false);
    Player(Animate::create(animation), sprite).toEnd();
    EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames().back().frame));
}

TEST(AnimateSprite, FlipsMirrorTheSpriteAndReverse) {
    Ptr<Sprite> sprite = Sprite::create();
    Player(FlipX::create(true), sprite).toEnd();
    Player(FlipY::create(true), sprite).toEnd();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    Player(Ptr<FlipX>(FlipX::create(true))->reverse(), sprite).toEnd();
    EXPECT_FALSE(sprite->isFlippedX());
    // On a plain node a flip does nothing.
    Player(FlipX::create(true), makeNode()).toEnd();
}

} // namespace
} // namespace eng::test
