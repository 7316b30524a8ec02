// The frame-clip data file and its player: the file's fields as the format gives them, damaged files, and the
// player's timing, mirroring, effects and suits.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/ClipAniPlayer.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/shader/ShaderManager.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"

#include <filesystem>

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::AnimationData;
using zq::AniPlayState;
using zq::AniPlayType;
using zq::ClipAniPlayer;

namespace {

using Base = AnimationData::KeyFrameBaseType;

// An ".actor" written by hand from the format: one image with one suit, two pieces, two frames, three elements, one
// action of three sequences, two boxes of each kind, one effect.
const Bytes kActor = cat({
    {0x05}, // header
    {0x01, 0x00, 0x05},
    text("a.png"), // one image "a.png"
    {0x01, 0x00, 0x01},
    text("s"),                                                                //   one suit "s"
    {0x00, 0x02},                                                             // two pieces:
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x14},                   // image 0, (0, 0, 10, 20)
    {0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x06, 0x00, 0x04},                   // image 0, (10, 0, 6, 4)
    {0x00, 0x01, 0xaa, 0x00, 0x00, 0x00, 0x00},                               // legacy: one byte, two int16
    {0x00, 0x01, 0x00, 0x00, 0x00, 0x00},                                     //         one int32
    {0x00, 0x02},                                                             // two frames
    {0x00, 0x00, 0x01, 0x01},                                                 //   box indices: (0, 0), (1, 1)
    {0x02, 0x01},                                                             //   element counts 2 and 1
    {0x00, 0x00, 0x00, 0x02, 0x00, 0x03},                                     //   first elements 0, 2 and the closing 3
    {0x00, 0x03},                                                             // three elements:
    {0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x07, 0, 0, 0, 0, 0xff, 0xff, 0, 0}, // kind 0, piece 0, (5, 7), no effect
    {0x01, 0x00, 0x01, 0xff, 0xfd, 0x00, 0x02, 0, 0, 0, 0, 0x00, 0x00, 0, 0}, // kind 1, piece 1, (-3, 2), effect 0
    {0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0xff, 0xff, 0, 0}, // kind 6, piece 0, (1, 1)
    {0x00, 0x01},                                                             // one action
    {0x00},                                                                   //   unused byte
    {0x03},                                                                   //   three sequences
    {0x00, 0x00, 0x00, 0x03},                                                 //   first sequences 0 and the closing 3
    {0x00, 0x03},                                                             // three sequences:
    {0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00, 0x00, 0xff, 0xff, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}, // delay 3, frame 0
    {0, 0, 0, 7, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 0x04, 0, 0, 0, 0},                         // base 1 = 7, delay 0,
    {0x00, 0x01, 0x00, 0x09, 0xff, 0xfe},                                                       //   frame 1, sound 4,
    {0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}, //   custom 9 = -2, zone 2
    {0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0xff, 0xff, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}, // delay 1, frame 0
    {0x00, 0x02, 0x00, 0x02},                         // two collision boxes, two attack boxes
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x14}, // (0, 0) to (10, 20)
    {0xff, 0xfb, 0xff, 0xfb, 0x00, 0x05, 0x00, 0x05}, // (-5, -5) to (5, 5)
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // empty
    {0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00, 0x03}, // (1, 1) to (4, 3)
    {0x00, 0x01, 1, 2, 3, 4, 5},                      // one extra entry
    {0x00, 0x01},                                     // one effect:
    {0x00, 0x1e, 0x00, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00, 0x32, 0x80, 0xff, 0x20, 0x10}, // 30°, 1.5 x 0.5, a 128
});

// Parses a file image held in memory. The stream is given a pointer into the bytes and lives only
// inside this call, so a temporary passed by the caller is still alive while it is read.
std::shared_ptr<AnimationData> read(const Bytes& bytes) {
    zq::InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto data = std::make_shared<AnimationData>();
    data->initWithStream(in);
    return data;
}

// Gives each test a scratch folder laid out like the game's assets, with the hand-written clip
// under the name "clip" and pictures for the paths its data leads to. Tests can therefore go
// through the cached, name-based loading as well as the parser.
class ClipTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        put("ANIMATION/clip.actor", kActor);
        // Any real picture serves as the clip's image and suit.
        std::filesystem::create_directories(dir_ + "vfs");
        // The names follow from the clip's strings: image "a.png" becomes "vfs/a.png" and suit "s"
        // becomes "vfs/s.png". The two files have equal content but separate paths, which lets the
        // suit test tell their textures apart.
        for (const char* name : {"vfs/a.png", "vfs/s.png"})
            std::filesystem::copy_file(std::string(QB_BUILT_ASSETS) + "/vfs/jinbi_xuanzhuan.png", dir_ + name);
        eng::files::setSearchPaths({dir_});
        // Animation data is cached by name, so an entry from an earlier test could hide the file
        // just written to this scratch folder.
        zq::EditorDataManager::getInstance().clearAnimationCaches();
    }
    // Work still queued for the main thread runs first, while the caches and search paths are in
    // place. The autorelease pool is drained before the base fixture finishes, so objects the test
    // created do not linger into the next one.
    void TearDown() override {
        eng::mainQueue::drain();
        zq::EditorDataManager::getInstance().clearAnimationCaches();
        eng::files::setSearchPaths({});
        eng::AutoreleasePool::drain();
        ScratchTest::TearDown();
    }
    // Creates a player for the hand-written clip; the defaults loop it forwards. The returned Ptr
    // holds the player for the length of the test.
    eng::Ptr<ClipAniPlayer> player(AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward) {
        return eng::Ptr<ClipAniPlayer>(ClipAniPlayer::create("clip", 0, 0, false, state, type));
    }
};

} // namespace

TEST(ClipDataTest, ReadsEveryFieldOfTheFormat) {
    auto d = read(kActor);
    ASSERT_EQ(d->getImageCount(), 1);
    EXPECT_EQ(d->getImagePath(0), "vfs/a.png");
    EXPECT_EQ(d->getSuitPath(0, 0), "vfs/s.png");
    EXPECT_TRUE(d->isSuitIDVaild(0, 0));
    // Image 0 has one suit, so 0 is the only valid suit id. An image index of -1 must be refused,
    // not used as an index.
    EXPECT_FALSE(d->isSuitIDVaild(0, 1));
    EXPECT_FALSE(d->isSuitIDVaild(-1, 0));
    ASSERT_EQ(d->getPieces().size(), 2u);
    EXPECT_EQ(d->getPieces()[1].rect, eng::Rect(10, 0, 6, 4));
    EXPECT_EQ(d->getFrameCount(), 2);
    // The frames hold 2 and 1 elements, so the maximum is 2. Frame 1 begins at element 2 and the
    // closing entry 3 ends it, which leaves it a single element.
    EXPECT_EQ(d->getMaxElementCount(), 2);
    EXPECT_EQ(d->getFirstElement(1), 2);
    ASSERT_EQ(d->getElements().size(), 3u);
    EXPECT_EQ(d->getElements()[1].kind, 1);
    EXPECT_EQ(d->getElements()[1].position, eng::Vec2(-3, -2)); // y is negated on reading
    EXPECT_EQ(d->getElements()[1].effect, 0);
    EXPECT_EQ(d->getActionCount(), 1);
    EXPECT_EQ(d->getSequenceCount(0), 3);
    // Action 1 is one past the end. Its sequence count and its frame id both come back as 0, so
    // callers can loop over an unknown action without a check of their own.
    EXPECT_EQ(d->getSequenceCount(1), 0);
    EXPECT_EQ(d->getFrameID(0, 1), 1);
    EXPECT_EQ(d->getFrameID(1, 0), 0);
    EXPECT_EQ(d->getSequence(0, 1)->sound, 4);
    EXPECT_EQ(d->getCollisionBox(0, 0), eng::Rect(0, 0, 10, 20));
    // Boxes are stored as two corners and returned as origin and size: (-5, -5) to (5, 5) gives a
    // 10 x 10 rectangle. The lookup goes from sequence 1 to frame 1, whose box index is 1.
    EXPECT_EQ(d->getCollisionBox(0, 1), eng::Rect(-5, -5, 10, 10));
    // Attack boxes are numbered from 0 again, although the file stores them after the collision
    // boxes. Box 1 runs from (1, 1) to (4, 3), so its size is 3 x 2.
    EXPECT_EQ(d->getAttackBox(0, 1), eng::Rect(1, 1, 3, 2));

    // Sequence 0 has zero base values, sound -1 and no custom entries, so it is no key frame.
    // Sequence 1 carries a base value, a sound and custom data.
    EXPECT_FALSE(d->isKeyFrame(0, 0));
    EXPECT_TRUE(d->isKeyFrame(0, 1));
    EXPECT_FALSE(d->isKeyFrame(-1, 1));
    EXPECT_EQ(d->getKeyFrameBaseData(0, 1, Base::Value1), 7);
    EXPECT_FALSE(d->isKeyFrameBaseDataExist(0, 1, Base::Value0)); // a 0 is not stored
    EXPECT_EQ(d->getKeyFrameCustomData(0, 1, 9), -2);
    // A custom id that the sequence does not carry reads as 0, so this lookup alone cannot tell a
    // missing value from a stored zero.
    EXPECT_EQ(d->getKeyFrameCustomData(0, 1, 8), 0);
    // Unlike the boxes, a custom zone is stored as origin and size: 1, 2, 3, 4 comes back
    // unchanged. Taken as two corners it would give a size of 2 x 2.
    EXPECT_EQ(d->getKeyFrameCustomZoneData(0, 1, 2), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(d->getKeyFrameCustomZoneData(0, 0, 2), AnimationData::kNoRect);

    ASSERT_EQ(d->getEffects().size(), 1u);
    const auto& e = d->getEffects()[0];
    EXPECT_EQ(e.rotation, 30);
    // Scales are stored as 32-bit hundredths: 0x96 is 150 and gives 1.5, 0x32 is 50 and gives 0.5.
    // The alpha byte precedes red, green and blue.
    EXPECT_FLOAT_EQ(e.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(e.scaleY, 0.5f);
    EXPECT_EQ(e.alpha, 128);
    EXPECT_EQ(e.color, (eng::Rgb{255, 32, 16}));
}

TEST(ClipDataTest, CutOrScrambledFilesStopAtTheirEnd) {
    // Tries each length from the empty file to one byte short of the whole, so the data ends once
    // inside every field and between every pair of fields.
    for (std::size_t n = 0; n < kActor.size(); ++n) {
        Bytes cut(kActor.begin(), kActor.begin() + static_cast<long>(n));
        auto d = read(cut);
        // The whole file declares three elements, so a shorter copy may yield fewer but not more.
        EXPECT_LE(d->getElements().size(), 3u) << n;
        // Lookups on partial data stay inside it.
        d->getCollisionBox(0, 2);
        d->getKeyFrameCustomData(0, 1, 9);
    }
    // The seed makes the damage repeatable, so a failing seed can be run again by itself.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        auto d = read(qbtest::scrambled(kActor, seed));
        // Both loops start at -1 and run up to the count itself, which puts one index before and
        // one past the valid range. The calls have no expected value; they only have to return
        // without reading outside the data.
        for (int a = -1; a <= d->getActionCount(); ++a)
            for (int s = -1; s <= d->getSequenceCount(a); ++s) {
                d->getCollisionBox(a, s);
                d->getAttackBox(a, s);
                d->isKeyFrame(a, s);
            }
    }
}

TEST_F(ClipTest, MissingDataGivesNoPlayerAndIsListedOnce) {
    EXPECT_EQ(ClipAniPlayer::create("nothing", 0), nullptr);
    EXPECT_EQ(zq::AniPlayer::create("nothing", 0), nullptr);
    EXPECT_EQ(zq::EditorDataManager::getInstance().getAnimationDataBy("nothing"), nullptr);
    auto missing = eng::missing::all();
    // Three lookups asked for the same file, two through players and one directly, yet the list of
    // missing files must name it once.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "ANIMATION/nothing.actor"), 1);
}

TEST_F(ClipTest, SequencesShowForTheirDelayAndExtraDuration) {
    auto p = player();
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        // The id is noted before the update, so entry i shows the state after i updates.
        seen.push_back(p->getSequenceID());
        if (i == 0)
            p->setExDuration(2);
        // The elapsed time passed is 0 and the clip still moves on, because delays count updates
        // and not seconds.
        p->update(0);
    }
    // Sequence 0: delay 3 plus 2 extra; sequence 1: delay 0 lasts one update; sequence 2: delay 1; then it wraps.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 0}));
}

TEST_F(ClipTest, PlayOnceCallsBackOnceWithNullAndHoldCallsEveryUpdate) {
    struct Case {
        AniPlayState state;
        AniPlayType type;
        int calls;
        int lastSequence;
    };
    // One forward pass takes 3 + 1 + 1 = 5 updates, so 20 updates are enough for several passes.
    // Once must still report a single end, at sequence 2 forwards and at sequence 0 backwards.
    // Hold reports on each update and stays at sequence 0, and Loop never reports an end. A last
    // sequence of -1 leaves the position unchecked.
    for (const Case& c :
         {Case{AniPlayState::Once, AniPlayType::Forward, 1, 2}, Case{AniPlayState::Once, AniPlayType::Backward, 1, 0},
          Case{AniPlayState::Hold, AniPlayType::Forward, 20, 0},
          Case{AniPlayState::Loop, AniPlayType::Backward, 0, -1}}) {
        auto p = player(c.state, c.type);
        int calls = 0;
        // Installed before the first update, so that Hold, which calls on all 20 updates, is
        // counted in full.
        p->setPlayOverFunction([&](void* arg) {
            EXPECT_EQ(arg, nullptr);
            ++calls;
        });
        for (int i = 0; i < 20; ++i)
            p->update(0);
        EXPECT_EQ(calls, c.calls);
        if (c.lastSequence >= 0) {
            EXPECT_EQ(p->getSequenceID(), c.lastSequence);
        }
        // A player counts as over once it has called back, which includes Hold although it goes on
        // calling.
        EXPECT_EQ(p->isPlayOver(), c.calls > 0);
    }
}

TEST_F(ClipTest, ElementsArePlacedByKindMirrorAndEffect) {
    auto p = player();
    p->setSequenceID(1); // frame 1: one element of kind 6
    p->update(0);
    const auto& sprites = p->getElementSprites();
    // The sprite count follows the largest frame of the clip, which has 2 elements, and not the
    // frame on show, which has 1.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(sprites[0]->isVisible());
    EXPECT_FALSE(sprites[1]->isVisible()); // surplus sprites hide
    // Kind 6: mirrored and turned 90°, so the 10 x 20 piece shows 20 wide and 10 high at (1, -1) from the top left.
    EXPECT_TRUE(sprites[0]->isFlippedX());
    EXPECT_FLOAT_EQ(sprites[0]->getRotation(), 90);
    // The stored position (1, 1) becomes (1, -1) on reading. Sprites are placed by their centre,
    // so half the turned size, 10 across and 5 down, is added to that corner.
    EXPECT_EQ(sprites[0]->getPosition(), eng::Vec2(1 + 10, -1 - 5));

    auto m = player();
    m->setFlippedX(true);
    m->update(0); // frame 0: kinds 0 and 1
    const auto& ms = m->getElementSprites();
    // A mirrored kind 0 becomes kind 4, at -x - width.
    EXPECT_TRUE(ms[0]->isFlippedX());
    // Element 0 sits at x 5 and is 10 wide, so its mirrored left edge is -5 - 10 = -15 and its
    // centre is -10. Its y is -7 less half the height of 20, which is -17.
    EXPECT_EQ(ms[0]->getPosition(), eng::Vec2(-5 - 10 + 5, -7 - 10));
    // Kind 1 becomes 6: placed at -x - height; the effect's scale is exchanged for the quarter turn, its rotation
    // mirrored, its alpha and colour applied.
    EXPECT_FLOAT_EQ(ms[1]->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(ms[1]->getScaleY(), 1.5f);
    // The quarter turn of 90 and the mirrored effect angle, 360 - 30, are added without being
    // brought back below 360, so the sprite reports 420.
    EXPECT_FLOAT_EQ(ms[1]->getRotation(), 90 + 360 - 30);
    // The element is at (-3, -2) with a 6 x 4 piece, shown 4 wide and 6 high after the turn. The
    // left edge is 3 - 4 = -1 and the centre is 1; the y is -2 - 3 = -5.
    EXPECT_EQ(ms[1]->getPosition(), eng::Vec2(3 - 4 + 2, -2 - 3));
    EXPECT_EQ(ms[1]->getOpacity(), 128);
    EXPECT_EQ(ms[1]->getColor(), (eng::Rgb{255, 32, 16}));
    // Element 0 has effect index -1, so it keeps full opacity and a scale of 1 and takes nothing
    // over from its neighbour's effect.
    EXPECT_EQ(ms[0]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(ms[0]->getScaleX(), 1);
}

TEST_F(ClipTest, ValidSuitsReplaceTheImage) {
    auto p = player();
    p->update(0);
    // Textures are compared by address: a change of picture shows as a different pointer, and no
    // pixels are read.
    auto* plain = p->getElementSprites()[0]->getTexture();
    p->setSuitChange(0, 5); // not a suit of image 0: the image stays
    // The player remembers the requested id even though it is not valid; validity only decides
    // which picture is drawn.
    EXPECT_EQ(p->getSuitChangeID(0), 5);
    p->update(0);
    EXPECT_EQ(p->getElementSprites()[0]->getTexture(), plain);
    p->setSuitChange(0, 0);
    // Sequence 0 lasts three updates and two have passed. Starting it again keeps frame 0 on show,
    // so the same element is compared before and after.
    p->setSequenceID(0);
    p->update(0);
    EXPECT_NE(p->getElementSprites()[0]->getTexture(), plain);
    // An id of -1 takes the suit choice back.
    p->setSuitChange(0, -1);
    EXPECT_EQ(p->getSuitChangeID(0), -1);
}

TEST_F(ClipTest, AttackFrameCountsDown) {
    auto p = player();
    // Frame 0 points to the empty attack box and frame 1 to a real one, so sequence 1 is the first
    // that attacks.
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 3); // the rest of sequence 0's delay, then sequence 1 attacks
    p->update(0);
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 2);
    p->setSequenceID(1);
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 0);
    p->setSequenceID(2);
    // The search does not wrap round: from the last sequence nothing lies ahead, even though this
    // player loops and will reach sequence 1 again.
    EXPECT_EQ(p->getGoAttackSequenceFrame(), ClipAniPlayer::kNoAttackAhead);
}

TEST_F(ClipTest, TheBuiltCoinReadsWhole) {
    // Replaces the scratch folder as the search path, so the coin comes from the compiler's
    // output; TearDown empties the paths again.
    eng::files::setSearchPaths({QB_BUILT_ASSETS});
    auto d = zq::EditorDataManager::getInstance().getAnimationDataBy("jinbi_xuanzhuan");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), "jinbi_xuanzhuan");
    EXPECT_EQ(d->getImagePath(0), "vfs/jinbi_xuanzhuan.png");
    EXPECT_EQ(d->getActionCount(), 1);
    EXPECT_EQ(d->getSequenceCount(0), 6);
    EXPECT_EQ(d->getFrameCount(), 6);
    EXPECT_EQ(d->getMaxElementCount(), 2);
    EXPECT_EQ(d->getCollisionBox(0, 3), eng::Rect(-30, -30, 60, 60));
    EXPECT_EQ(d->getElements()[0].position, eng::Vec2(-36, 36));
    EXPECT_EQ(d->getSequence(0, 0)->delay, 8);
    ASSERT_EQ(d->getEffects().size(), 1u);
    EXPECT_FLOAT_EQ(d->getEffects()[0].scaleX, 0.8f);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ClipTest, CustomShadersReachEveryElementSpriteAndStayThroughRedraws) {
    put("shaders/tint.fsh", qbtest::text("void main() { gl_FragColor = vec4(1.0); }\n"));
    // Shader states are kept by path between tests, so the manager is emptied before this folder's
    // shader is asked for.
    zq::ShaderManager::getInstance().clear();
    auto p = player();
    p->update(0);
    p->setUseCustomFSHShader("shaders/none.fsh");
    // A shader file that cannot be found leaves the player and its sprites without a custom state,
    // and drawing goes on as before.
    EXPECT_EQ(p->getBaseGLProgramState(), nullptr);
    EXPECT_EQ(p->getElementSprites()[0]->getShaderState(), nullptr);

    p->setUseCustomFSHShader("shaders/tint.fsh");
    // Asking the manager for the same path must give the very state the player uses, which is why
    // the pointers are compared below.
    eng::ShaderState* tint = zq::ShaderManager::getInstance().getOrCreateWithGLProgram("shaders/tint.fsh");
    ASSERT_TRUE(tint);
    EXPECT_EQ(p->getBaseGLProgramState(), tint);
    for (const auto& sprite : p->getElementSprites())
        EXPECT_EQ(sprite->getShaderState(), tint);
    p->setUniformInt("u_mode", 3);
    p->setUniformFloat("u_amount", 0.25f);
    p->setUniformVec2("u_at", {1, 2});
    p->setUniformMat4("u_m", eng::Mat4(2.f));
    // Uniforms set through the player land in the shared state, not in a copy held by the player,
    // so anything else that uses this path sees them too.
    EXPECT_EQ(std::get<int>(tint->uniforms().at("u_mode")), 3);
    EXPECT_EQ(std::get<float>(tint->uniforms().at("u_amount")), 0.25f);
    EXPECT_EQ(std::get<eng::Vec2>(tint->uniforms().at("u_at")), eng::Vec2(1, 2));
    EXPECT_EQ(std::get<eng::Mat4>(tint->uniforms().at("u_m"))[0][0], 2.f);

    // Drawing gives every shown sprite the shader again.
    p->getElementSprites()[0]->setShaderState(nullptr);
    // Moving to another sequence makes the next update draw a new frame, and that is when sprite 0
    // gets back the state it just lost.
    p->setSequenceID(1);
    p->update(0);
    EXPECT_EQ(p->getElementSprites()[0]->getShaderState(), tint);

    // Held by a Ptr because the test goes on using this state after handing it to the player.
    eng::Ptr<eng::ShaderState> other = eng::ShaderState::create(eng::Shader::textured());
    p->setGLProgramState(nullptr);
    // Passing null is ignored and does not clear the state, so the tint stays.
    EXPECT_EQ(p->getBaseGLProgramState(), tint);
    p->setGLProgramState(other.get());
    EXPECT_EQ(p->getBaseGLProgramState(), other.get());
    // Frame 1 has a single element, so sprite 1 is hidden at this point. It must receive the state
    // as well, or it would show the old shader when a later frame uses it.
    EXPECT_EQ(p->getElementSprites()[1]->getShaderState(), other.get());
    // The tint state came from a scratch file that goes away with the test, so it must not stay in
    // the manager for later ones.
    zq::ShaderManager::getInstance().clear();
}
