// Skeleton data as the players share it (companion table, atlas map), the game's skeleton node (sound events, nodes
// on slots, track control) and the Spine wrapper's deferred listeners.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <filesystem>

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::SpineAnimationData;

namespace qbtest {

// A skeleton whose arm bone carries a slot inside a clipping range, a sound event and a plain one.
const char* const kSkeletonJson = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 10, "y": 5, "rotation": 90, "scaleX": 2 } ],
  "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
             { "name": "hand", "bone": "arm", "attachment": "dot", "color": "ffffff80" },
             { "name": "top", "bone": "root" } ],
  "skins": { "default": {
      "mask": { "mask": { "type": "clipping", "end": "hand", "vertexCount": 3, "vertices": [ 0, 0, 10, 0, 0, 10 ] } },
      "hand": { "dot": { "width": 4, "height": 4 } } } },
  "events": { "boom": { "audio": "sounds/boom.mp3" }, "tick": {} },
  "animations": {
    "pop": { "events": [ { "time": 0.1, "name": "tick" }, { "time": 0.2, "name": "boom" },
                         { "time": 0.3, "name": "boom", "volume": 0 } ],
             "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 10 } ] } } },
    "idle": { "bones": { "arm": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 5 } ] } } }
  }
})";

// The region "dot" carries the name of the hand slot's attachment. The page image burst.png is
// never written to the scratch folder; the data loads without it and without a message.
const char* const kAtlas = "\nburst.png\nsize: 8,8\nfilter: Linear,Linear\ndot\n  xy: 0, 0\n  size: 4, 4\n";

// An ".sp" written by hand from the format: one unused record with one pair, then two actions.
const Bytes kCompanion = cat({
    {0x00, 0x01, 0x00, 0x01},
    text("x"),
    {0x00, 0x01, 0x00, 0x01},
    text("y"),
    {0x00, 0x03},
    {0x00, 0x02},
    {0x00, 0x03},
    text("pop"),
    {0xff, 0xf6, 0xff, 0xf6, 0x00, 0x0a, 0x00, 0x0a}, // collision (-10, -10) to (10, 10)
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x05}, // attack (0, 0) to (5, 5)
    {0x00, 0x04},
    text("idle"),
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
});

// Skeleton files in the scratch folder, found through the packaged-file search.
class SkeletonFilesTest : public ScratchTest {
protected:
    // The caches are shared by the whole process and looked up by name, so data for "burst" left
    // by an earlier test has to be dropped before this folder's files are read.
    void SetUp() override {
        ScratchTest::SetUp();
        putSkeleton("burst", true);
        put("ANIMATION/burst.sp", kCompanion);
        eng::files::setSearchPaths({dir_});
        forget();
    }
    // The main queue is drained first, so that no deferred listener call is carried over into the
    // next test.
    void TearDown() override {
        eng::mainQueue::drain();
        forget();
        eng::files::setSearchPaths({});
        eng::AutoreleasePool::drain();
        ScratchTest::TearDown();
    }
    void putSkeleton(const std::string& name, bool withAtlas) {
        put("EFFECT/" + name + ".json", text(kSkeletonJson));
        if (withAtlas)
            put("EFFECT/" + name + ".atlas", text(kAtlas));
    }
    // All three stores have to go together: the manager's animation data, the engine's skeleton
    // data and the parsed atlas map each outlive a test and could answer with an earlier folder's
    // content.
    static void forget() {
        zq::EditorDataManager::getInstance().clearAnimationCaches();
        eng::skel::SkeletonDataCache::getInstance().clear();
        SpineAnimationData::forgetAtlasMap();
    }
};

} // namespace qbtest

namespace {

using qbtest::kCompanion;

// Fills a data object from companion bytes alone, with no skeleton or atlas behind it, so the
// tests can cut and damage the file in memory.
std::shared_ptr<SpineAnimationData> readCompanion(const Bytes& bytes) {
    zq::InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto data = std::make_shared<SpineAnimationData>();
    data->readCompanion(in);
    return data;
}

class SpineDataTest : public qbtest::SkeletonFilesTest {};
class SkeletonNodeTest : public qbtest::SkeletonFilesTest {
protected:
    eng::Ptr<zq::Spine> spine() { return eng::Ptr<zq::Spine>(zq::Spine::create("burst")); }
};

} // namespace

// Boxes are stored as two corners in signed 16-bit values and come back as origin and size: 0xfff6
// is -10, so (-10, -10) to (10, 10) gives a 20 by 20 box. Indices past the two actions answer an
// empty name or an empty box.
TEST(SpineCompanionTest, ReadsActionNamesAndBoxes) {
    auto d = readCompanion(kCompanion);
    EXPECT_EQ(d->getActionCount(), 2);
    EXPECT_EQ(d->getActionNameByIndex(0), "pop");
    EXPECT_EQ(d->getActionNameByIndex(1), "idle");
    EXPECT_EQ(d->getActionNameByIndex(2), "");
    EXPECT_EQ(d->getActionIndexByName("idle"), 1);
    EXPECT_EQ(d->getCollisionBox(0), eng::Rect(-10, -10, 20, 20));
    EXPECT_EQ(d->getAttackBox(0), eng::Rect(0, 0, 5, 5));
    EXPECT_EQ(d->getCollisionBox(5), eng::Rect());
}

TEST(SpineCompanionTest, CutOrScrambledFilesKeepWholeActionsOnly) {
    for (std::size_t n = 0; n < kCompanion.size(); ++n) {
        // The file has 57 bytes, and "pop" with both its boxes ends at byte 35. A shorter cut can
        // hold no whole action and a longer one only "pop", as "idle" is dropped while any byte of
        // it is missing.
        auto d = readCompanion(Bytes(kCompanion.begin(), kCompanion.begin() + static_cast<long>(n)));
        EXPECT_LE(d->getActionCount(), 1) << n;
        if (d->getActionCount() == 1) {
            EXPECT_EQ(d->getActionNameByIndex(0), "pop");
        }
    }
    for (uint32_t seed = 0; seed < 300; ++seed)
        EXPECT_LE(readCompanion(qbtest::scrambled(kCompanion, seed))->getActionCount(), 0x7fff);
}

TEST(SpineAtlasMapTest, MapsEveryListedNameToItsAtlas) {
    SpineAnimationData::forgetAtlasMap();
    // A line reads atlas:name,name. The trailing comma and the carriage returns do not spoil the
    // names, lines without a colon are skipped, and ":d" gives d no atlas, so it answers the same
    // empty string as the unlisted e.
    SpineAnimationData::parseAtlasMap("shared:a,b,\r\nother:c\r\n\nno colon here\n:d\n");
    EXPECT_EQ(SpineAnimationData::findAtlas("a"), "shared");
    EXPECT_EQ(SpineAnimationData::findAtlas("b"), "shared");
    EXPECT_EQ(SpineAnimationData::findAtlas("c"), "other");
    EXPECT_EQ(SpineAnimationData::findAtlas("d"), "");
    EXPECT_EQ(SpineAnimationData::findAtlas("e"), "");
    SpineAnimationData::forgetAtlasMap();
}

TEST_F(SpineDataTest, SkeletonsFindTheirAtlasByNameOrThroughTheMap) {
    putSkeleton("borrower", false);
    putSkeleton("stray", false);
    // Lends burst's atlas to borrower. It is in place before the first lookup because the parsed
    // map stays in memory until forgetAtlasMap is called.
    put("EFFECT/atlas.map", text("burst:borrower\n"));
    auto& cache = zq::EditorDataManager::getInstance();
    auto own = cache.getSpineAnimationDataBy("burst");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getActionNameByIndex(0), "pop");
    EXPECT_TRUE(own->hasAnimation("idle"));
    EXPECT_EQ(cache.getSpineAnimationDataBy("burst"), own); // cached
    auto borrowed = cache.getSpineAnimationDataBy("borrower");
    ASSERT_NE(borrowed, nullptr);
    EXPECT_EQ(borrowed->getAtlas(), own->getAtlas());
    EXPECT_EQ(borrowed->getActionCount(), 0); // no companion
    // No atlas of its own and none mapped; nothing at all: no data and no message.
    EXPECT_EQ(cache.getSpineAnimationDataBy("stray"), nullptr);
    EXPECT_EQ(cache.getSpineAnimationDataBy("nothing"), nullptr);
    EXPECT_EQ(zq::Spine::create("nothing"), nullptr);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SpineDataTest, TheBuiltStarBurstReadsWithItsCompanion) {
    eng::files::setSearchPaths({QB_BUILT_ASSETS});
    auto data = zq::EditorDataManager::getInstance().getSpineAnimationDataBy("star_burst");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionNameByIndex(0), "idle");
    EXPECT_EQ(data->getActionNameByIndex(1), "burst");
    EXPECT_EQ(data->getCollisionBox(1), eng::Rect(-60, -60, 120, 120));
    EXPECT_NE(data->getSkeletonData()->findBone("zzz_lizi"), nullptr);
    EXPECT_NE(data->getAtlas()->findRegion("ray"), nullptr);
    EXPECT_TRUE(errors_.empty());
}

// The runtime refuses whatever it does not read, so a skeleton the compiler accepts may still not load.
TEST_F(SpineDataTest, EveryBuiltSkeletonReads) {
    eng::files::setSearchPaths({QB_BUILT_ASSETS});
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QB_BUILT_ASSETS) + "/EFFECT"))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto data = zq::EditorDataManager::getInstance().getSpineAnimationDataBy(name);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->getSkeletonData(), nullptr);
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SkeletonNodeTest, SoundEventsPlayAndStopAndListenersNeverHearThem) {
    eng::AudioEngine::init(eng::AudioOutput::Silent);
    auto s = spine();
    ASSERT_TRUE(s);
    std::vector<std::string> heard;
    s->setEventNameListener([&](const std::string& name) { heard.push_back(name); });
    s->setAnimation(0, "pop", false);
    auto* node = s->getSkeletonAnimation();
    // 0.25 s into "pop" has passed tick at 0.1 and the first boom at 0.2; the next step, to 0.35,
    // passes the boom at 0.3. Events with an audio path are handled by the node, so the listener
    // gets only tick.
    node->update(0.25f);
    EXPECT_EQ(node->getPlayingSoundEvents().count("sounds/boom.mp3"), 1u);
    node->update(0.1f); // the same path at volume 0 stops it
    EXPECT_TRUE(node->getPlayingSoundEvents().empty());
    EXPECT_EQ(heard, std::vector<std::string>{"tick"});
    EXPECT_EQ(node->findSoundEventData()->name, "boom");
    EXPECT_EQ(node->findSoundEventData("tick"), nullptr);
    EXPECT_FLOAT_EQ(node->findSoundEvent(node->getCurrent(0))->time, 0.2f);
    eng::AudioEngine::end();
}

TEST_F(SkeletonNodeTest, SlotNodesFollowTheirBoneAndSlotColour) {
    auto s = spine();
    auto* node = s->getSkeletonAnimation();
    // The holder is handed out again on later requests. Because hand lies in the mask's clipping
    // range, it has a clipping node as well, and that node carries the bone's transform and the
    // slot's opacity.
    eng::Node* holder = node->getSlotNode("hand");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(node->getSlotNode("hand"), holder);
    EXPECT_EQ(node->getSlotNode("nope"), nullptr);
    zq::ClippingNode* clip = node->findClipNode("hand");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), eng::Vec2(10, 5));
    // Bone angles grow counter-clockwise and node rotation clockwise, hence 90 becomes -90. The
    // last byte of the slot colour, 80 in hex, gives the opacity of 128 below.
    EXPECT_NEAR(clip->getRotation(), -90, 1e-3);
    EXPECT_NEAR(clip->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(clip->getScaleY(), 1, 1e-5);
    EXPECT_EQ(clip->getOpacity(), 128);
    s->setAnimation(0, "idle", true);
    node->update(0.5f);
    EXPECT_NEAR(clip->getPositionX(), 12.5f, 1e-4); // half of the 5-unit move
    // Lookups of what is not there answer their neutral values.
    EXPECT_EQ(node->findSlotNode("top"), nullptr);
    // A missing slot answers a position of zero but a scale of one, so a caller that multiplies by
    // the scale does not shrink its node to nothing.
    EXPECT_EQ(s->getSlotPosition("nope"), eng::Vec2(0, 0));
    EXPECT_EQ(s->getSlotScale("nope"), eng::Vec2(1, 1));
    EXPECT_FALSE(s->setSkin("nope"));
}

TEST_F(SkeletonNodeTest, ShiftedSlotChildStaysAliveForAnotherParent) {
    auto s = spine();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    s->addSlotChild("hand", a);
    s->addSlotChild("hand", b);
    EXPECT_EQ(s->getSlotChild("hand"), a);
    EXPECT_EQ(s->getSlotChildren("hand").size(), 2u);
    // Takes the oldest child off the slot. The returned pointer must be held: once the pool is
    // drained, it alone keeps the node alive until another parent takes it.
    eng::Ptr<eng::Node> shifted = s->shiftSlotChild("hand", false);
    eng::AutoreleasePool::drain();
    ASSERT_EQ(shifted.get(), a);
    EXPECT_EQ(shifted->getParent(), nullptr);
    EXPECT_EQ(s->getSlotChild("hand"), b);
    s->addSlotChild("top", shifted.get());
    EXPECT_EQ(s->getSlotChild("top"), a);
    s->removeSlotAllChildren("hand");
    EXPECT_EQ(s->getSlotChild("hand"), nullptr);
}

TEST_F(SkeletonNodeTest, ReverseTwiceRestoresTheDirectionFromTheStart) {
    auto s = spine();
    auto entry = s->setAnimation(0, "pop", true);
    s->getSkeletonAnimation()->update(0.2f);
    s->reverseAnimation(0);
    // Reversing does not turn round at 0.2: the track jumps to its end at 0.5 and runs backwards,
    // and a second reverse jumps to 0 and runs forwards. A track without an entry answers null.
    EXPECT_FLOAT_EQ(entry->getTimeScale(), -1);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), entry->getDuration());
    s->reverseAnimation(0);
    EXPECT_FLOAT_EQ(entry->getTimeScale(), 1);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    EXPECT_EQ(s->reverseAnimation(3), nullptr);
}

TEST_F(SkeletonNodeTest, NextAnimationStartsTheQueuedEntry) {
    auto s = spine();
    s->setAnimation(0, "idle", true);
    EXPECT_EQ(s->nextAnimation(0), nullptr);
    auto queued = s->addAnimation(0, "pop", false);
    // Moves on to the queued entry instead of waiting for the looping idle to finish a pass; a
    // very small update is enough to make it current. With nothing queued, the call above answered
    // null.
    EXPECT_EQ(s->nextAnimation(0), queued);
    s->getSkeletonAnimation()->update(0.01f);
    EXPECT_EQ(s->getAnimationName(), "pop");
}

TEST_F(SkeletonNodeTest, CompleteListenersRunNowAndOnTheNextTickWhileTheNodeLives) {
    for (bool removeFirst : {false, true}) {
        auto s = spine();
        int now = 0, later = 0;
        // The first listener waits on the main queue and the second is called within update. A
        // step of 0.6 passes the end of "pop" at 0.5, so only the second has run until the queue
        // is drained.
        s->setCompleteListener([&](const auto&) { ++later; }, [&](const auto&) { ++now; });
        s->setAnimation(0, "pop", false);
        s->getSkeletonAnimation()->update(0.6f);
        EXPECT_EQ(now, 1);
        EXPECT_EQ(later, 0);
        if (removeFirst) {
            // Dropping the reference and draining the pool destroys the node while its deferred
            // call is still queued; that call must then do nothing.
            s.reset();
            eng::AutoreleasePool::drain();
        }
        eng::mainQueue::drain();
        EXPECT_EQ(later, removeFirst ? 0 : 1);
    }
}

TEST_F(SkeletonNodeTest, BreakTrackEndsALoopAtTheEndOfItsPass) {
    auto s = spine();
    int completes = 0;
    s->setCompleteListener([](const auto&) {}, [&](const auto&) { ++completes; });
    s->setAnimation(0, "pop", true);
    s->getSkeletonAnimation()->update(0.2f);
    s->breakTrack(0);
    // From 0.2, a step of 2 s would pass the loop's end four times (0.5, 1, 1.5 and 2). After
    // breakTrack the entry finishes its current pass and stops, so one completion is counted.
    s->getSkeletonAnimation()->update(2.f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(s->getSkeletonAnimation()->getCurrent(0)->isComplete());
}

// Timelines edited through one node live in the cached skeleton data, so the edits outlast that
// node; the fixture's cache clearing keeps them out of later tests.
TEST_F(SkeletonNodeTest, RunTimeTimelinesChangeTheSharedAnimation) {
    auto s = spine();
    zq::SkeletonAnimation* node = s->getSkeletonAnimation();
    auto entry = s->setAnimation(0, "idle", false);
    ASSERT_TRUE(entry);
    const eng::skel::Animation& idle = entry->getAnimation();
    ASSERT_EQ(idle.getTimelines().size(), 1u); // the arm's translation

    s->addRotateTimeline(entry, "nothing", {{0, 0}, {2, 40}});
    EXPECT_EQ(idle.getTimelines().size(), 1u);
    // The hand rides the arm, whose rotation is 90: each key adds that, and the runtime adds the setup's 90 again.
    s->addRotateTimeline(entry, "hand", {{0, 0}, {2, 40}});
    // Still one timeline, but now of type 0, a rotation: it has taken the place of the arm's
    // translation, and the animation's length follows its last key, from 1 s to 2 s.
    ASSERT_EQ(idle.getTimelines().size(), 1u);
    EXPECT_EQ(zq::SkeletonAnimation::timelineType(idle.getTimelines()[0].get()), 0);
    EXPECT_FLOAT_EQ(zq::SkeletonAnimation::getTimelineDuration(idle.getTimelines()[0].get()), 2.f);
    EXPECT_FLOAT_EQ(entry->getDuration(), 2.f);
    node->update(1.f);
    // Half way between the keys 0 + 90 and 40 + 90 is 110, and the setup's 90 on top makes 200.
    EXPECT_NEAR(node->findBone("arm")->pose().rotation, 200.f, 1e-3);
    // Another node on the same data plays the changed animation.
    auto other = spine();
    EXPECT_FLOAT_EQ(other->getAnimationDuration("idle"), 2.f);
    // An empty key list takes the rotation away and puts nothing in its place.
    s->addRotateTimeline(entry, "hand", {});
    EXPECT_TRUE(idle.getTimelines().empty());
    EXPECT_EQ(node->removeTimeline(entry, 1), 0);

    struct Case {
        const char* name;
        const char* source;
        float duration;
        std::size_t timelines;
    };
    // Copying "pop" takes its length and both timelines, and an unknown source gives an empty
    // animation. A name that already exists answers the existing animation, so the last row still
    // has 0.5 s and two timelines rather than blank's none. The rows must run in this order, as
    // the third names what the second made.
    const Case cases[] = {{"pop2", "pop", 0.5f, 2}, {"blank", "none", 0.f, 0}, {"pop", "blank", 0.5f, 2}};
    for (const Case& c : cases) {
        const eng::skel::Animation* made = s->createAnimation(c.name, c.source);
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(s->findAnimation(c.name), made) << c.name;
        EXPECT_FLOAT_EQ(made->getDuration(), c.duration) << c.name;
        EXPECT_EQ(made->getTimelines().size(), c.timelines) << c.name;
    }
    EXPECT_TRUE(s->setAnimation(0, "pop2", false));
}
