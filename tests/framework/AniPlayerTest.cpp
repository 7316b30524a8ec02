// The animation facade and the skeleton player: which player a key gets, replacing it across kinds, play-once and
// hidden parents. Animations are addressed by id through a scene list written for the test.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <filesystem>

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::AnimationID;
using zq::AniPlayerType;
using zq::AniPlayState;

namespace {

// Animation ids: the built coin clip, the built star skeleton, a name with both kinds of file, one with none.
constexpr int kCoin = 0, kStar = 1, kBoth = 2, kNone = 3, kUnlisted = 99;
// Indexes into the star skeleton's actions; the last one lies outside its list on purpose.
constexpr int kIdle = 0, kBurst = 1, kNoSuchAction = 7;

// The length goes into a single byte, so a name may have at most 255 characters; "jinbi_xuanzhuan"
// gives 15.
Bytes sceneClass(const std::string& file) {
    return cat({{0x00, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(file.size())}, text(file)});
}

// Each test runs against a scratch folder of animation files and a hand-written scene list that
// maps ids to their names. The players come from shared managers and caches, so SetUp fills these
// and TearDown empties them again.
class AniPlayerTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        namespace fs = std::filesystem;
        std::string built = QB_BUILT_ASSETS;
        for (const char* f : {"ANIMATION/star_burst.sp", "ANIMATION/jinbi_xuanzhuan.actor"}) {
            // dir_ is joined without a slash and so must end in one. The folder has to exist
            // before copying, as copy_file does not create it.
            fs::create_directories(fs::path(dir_ + f).parent_path());
            fs::copy_file(built + "/" + f, dir_ + f);
        }
        // One name with both kinds of file, to show which kind is preferred.
        fs::copy_file(built + "/ANIMATION/jinbi_xuanzhuan.actor", dir_ + "ANIMATION/both.actor");
        fs::copy_file(built + "/ANIMATION/star_burst.sp", dir_ + "ANIMATION/both.sp");
        // The pictures and skeleton files come from the build.
        eng::files::setSearchPaths({dir_, built});
        // An entry's position is its animation id, so the order here must stay that of kCoin,
        // kStar, kBoth and kNone, and the count must match the entries.
        Bytes scene = cat({{0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x04},
                           sceneClass("jinbi_xuanzhuan"),
                           sceneClass("star_burst"),
                           sceneClass("both"),
                           sceneClass("none"),
                           {0, 0, 0, 0}});
        zq::InputStream in(scene.data(), static_cast<uint32_t>(scene.size()));
        zq::SceneCommonDataManager::getInstance().read(in);
        // Cleared after the new list is read, so that no animation cached under an earlier list
        // answers for these ids.
        zq::EditorDataManager::getInstance().clearAnimationCaches();
    }
    // The scene goes first, then the queued work, and then the caches and the scene list. The
    // autorelease pool is drained last among the engine's steps, so that objects released along
    // the way are gone before the base fixture cleans up.
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::mainQueue::drain();
        zq::EditorDataManager::getInstance().clearAnimationCaches();
        Bytes empty = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        zq::InputStream in(empty.data(), static_cast<uint32_t>(empty.size()));
        zq::SceneCommonDataManager::getInstance().read(in);
        eng::files::setSearchPaths({});
        eng::AutoreleasePool::drain();
        ScratchTest::TearDown();
    }
    // Gives null when the current player is a clip, so callers that are unsure check the result; p
    // itself must not be null.
    static zq::SpineAniPlayer* skeletonPlayer(zq::AniPlayer* p) {
        return dynamic_cast<zq::SpineAniPlayer*>(p->getPlayer());
    }
};

} // namespace

TEST_F(AniPlayerTest, TheClipFileWinsAndMissingFilesGiveNoPlayer) {
    struct Case {
        int animation;
        AniPlayerType kind;
    };
    for (Case c :
         {Case{kCoin, AniPlayerType::Clip}, Case{kStar, AniPlayerType::Skeleton}, Case{kBoth, AniPlayerType::Clip},
          Case{kNone, AniPlayerType::Base}, Case{kUnlisted, AniPlayerType::Base}}) {
        AnimationID id(c.animation, 0);
        EXPECT_EQ(zq::BaseAniPlayer::getPlayerType(id), c.kind) << c.animation;
        eng::Ptr<zq::AniPlayer> p(zq::AniPlayer::create(id));
        // create() returns null when there is no data, which this maps to Base so that one table
        // covers both outcomes.
        EXPECT_EQ(p ? p->getPlayerType() : AniPlayerType::Base, c.kind) << c.animation;
    }
    // A missing file or an unlisted id is an ordinary answer here and must not be logged as an
    // error.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AniPlayerTest, ResetAcrossKindsKeepsTheNodeAndSwapsThePlayerNextTick) {
    eng::Ptr<zq::AniPlayer> p(zq::AniPlayer::create(AnimationID(kCoin, 0)));
    ASSERT_TRUE(p);
    // Borrowed pointer: it is valid until the queue is drained below, because the swap removes the
    // old player there.
    zq::BaseAniPlayer* clip = p->getPlayer();
    p->resetAnimation(AnimationID(kStar, kBurst));
    EXPECT_EQ(p->getPlayerType(), AniPlayerType::Skeleton);
    // Both players are attached for the moment, the old one hidden. Removal waits for the main
    // queue, so code that counts children right after a reset sees two.
    EXPECT_EQ(p->getChildrenCount(), 2u);
    EXPECT_FALSE(clip->isVisible());
    eng::mainQueue::drain();
    EXPECT_EQ(p->getChildrenCount(), 1u);
    EXPECT_EQ(p->getChildren().front(), p->getPlayer());
    // A key with no data keeps what is shown.
    p->resetAnimation(AnimationID(kNone, 0));
    EXPECT_EQ(p->getPlayerType(), AniPlayerType::Skeleton);
    // The same kind resets in place.
    zq::BaseAniPlayer* skeleton = p->getPlayer();
    p->resetAnimation(AnimationID(kStar, kIdle));
    // The same pointer means that holders of the player stay valid as long as the kind does not
    // change.
    EXPECT_EQ(p->getPlayer(), skeleton);
    EXPECT_EQ(skeleton->getActionID(), kIdle);
}

TEST_F(AniPlayerTest, PlayOnceSkeletonRaisesPlayOverAndANewActionClearsIt) {
    eng::Ptr<zq::AniPlayer> p(zq::AniPlayer::create(AnimationID(kStar, kBurst)));
    auto* player = skeletonPlayer(p.get());
    ASSERT_NE(player, nullptr);
    player->setPlayState(AniPlayState::Once);
    EXPECT_FALSE(player->isPlayOver());
    // One second is enough to pass the end of the burst, so a single update raises the flag.
    player->getSkeleton()->update(1.f);
    EXPECT_TRUE(player->isPlayOver());
    player->setActionID(kIdle);
    EXPECT_FALSE(player->isPlayOver());
    // The box is centred on the skeleton's origin, from -60 to 60 on both axes, which gives the
    // content size of 120 by 120.
    EXPECT_EQ(player->getCollisionBox(), eng::Rect(-60, -60, 120, 120));
    EXPECT_EQ(player->getContentSize(), eng::Size(120, 120));
    // A caller's callback installed later wins, and hears every completion of a loop.
    int completions = 0;
    player->setPlayState(AniPlayState::Hold);
    // Has to follow setPlayState(): the callback installed last is the one that is heard.
    player->setPlayOverFunction([&](void* entry) {
        EXPECT_NE(entry, nullptr);
        ++completions;
    });
    // A single step of 6.2 seconds spans two ends of the idle loop, and the callback is raised for
    // both instead of once per update.
    player->getSkeleton()->update(3.1f * 2);
    EXPECT_EQ(completions, 2);
}

TEST_F(AniPlayerTest, AnActionWithoutANameGivesAnEmptyButValidPlayer) {
    eng::Ptr<zq::AniPlayer> p(zq::AniPlayer::create(AnimationID(kStar, kNoSuchAction)));
    ASSERT_TRUE(p);
    // The player exists but holds no skeleton, so code that reaches for getSkeleton() has to check
    // for null; the collision box falls back to an empty one.
    EXPECT_EQ(skeletonPlayer(p.get())->getSkeleton(), nullptr);
    EXPECT_EQ(skeletonPlayer(p.get())->getCollisionBox(), eng::Rect());
}

TEST_F(AniPlayerTest, HiddenParentKeepsTheSkeletonGoingUnlessPauseWhileHidden) {
    // Both settings run through the same steps, so the pause flag is the one difference between
    // the two rounds.
    for (bool pause : {false, true}) {
        auto* scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        // The facade is the player's parent.
        auto* parent = zq::AniPlayer::create(AnimationID(kStar, kIdle));
        scene->addChild(parent);
        zq::AniPlayer* p = parent;
        auto* player = skeletonPlayer(p);
        player->setPauseWhileHidden(pause);
        eng::Director::getInstance().tick();
        parent->setVisible(false);
        // One tick passes after hiding before the time is read, so the comparison starts from a
        // settled hidden state.
        eng::Director::getInstance().tick();
        float before = player->getSkeleton()->getTime();
        for (int i = 0; i < 5; ++i)
            eng::Director::getInstance().tick();
        float after = player->getSkeleton()->getTime();
        if (pause) {
            EXPECT_FLOAT_EQ(after, before);
        } else {
            EXPECT_GT(after, before);
        }
        parent->setVisible(true);
        eng::Director::getInstance().tick();
        eng::Director::getInstance().tick();
        // Showing the parent again must resume the animation in both rounds, including the one
        // that had stood still.
        EXPECT_GT(player->getSkeleton()->getTime(), after);
        // Drops this round's scene and its released nodes, so the next round starts with its own.
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::drain();
    }
}

TEST_F(AniPlayerTest, SelfUpdatingClipAdvancesEachTickWhileVisible) {
    auto* scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    // The last argument makes the clip advance itself with the director's ticks, so the test never
    // updates it by hand.
    auto* p = zq::AniPlayer::create(AnimationID(kCoin, 0, 0, true));
    scene->addChild(p);
    for (int i = 0; i < 8; ++i)
        eng::Director::getInstance().tick();
    EXPECT_EQ(p->getPlayer()->getSequenceID(), 1); // the front face shows for 8 steps
    p->setVisible(false);
    // Twenty ticks would be more than enough to leave the current frame if a hidden clip still
    // ran.
    for (int i = 0; i < 20; ++i)
        eng::Director::getInstance().tick();
    EXPECT_EQ(p->getPlayer()->getSequenceID(), 1);
}
