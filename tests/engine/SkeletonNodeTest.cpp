/*
 * Exercises the skeleton node as a scene member: creation through the cache, posing, animation
 * tracks, events, and the way its slots are drawn. Nodes share immutable data but each has its own
 * skeleton. Animation time comes from update(), called by the test or by the director's ticks, and
 * changes made through the node refresh the pose at once. Drawing is checked without pixels, by
 * comparing the collected draw steps or the order in which slot hooks and child nodes report. Two
 * tests at the end cover nodes that ride on a slot and must be drawn and numbered with it.
 */
#include "engine/skeleton/SkeletonNode.h"
#include "engine/core/Missing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/Triangulator.h"

#include <gtest/gtest.h>

#include <map>

using namespace eng;
using namespace eng::skel;

namespace {

const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";
const std::string kHero = kDir + "hero.json";
const std::string kAtlas = kDir + "shared.atlas";

class SkeletonNodeTest : public ::testing::Test {
protected:
    // The director and the autorelease pool outlive a test. Nodes made with create() are left to
    // the pool, so the raw pointers in the tests hold only as long as the pool or a parent keeps
    // them.
    void TearDown() override {
        Director::getInstance().reset();
        AutoreleasePool::drain();
    }
    // Tells which picture the current skin and pose show in the gem slot. "(none)" stands for an
    // empty slot as well as for an attachment that is not a region.
    static std::string gemPath(SkeletonNode* node) {
        const auto* a = dynamic_cast<const RegionAttachment*>(node->findSlot("gem")->getAttachment());
        return a ? a->getPath() : "(none)";
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

std::string stepName(const DrawStep& s) {
    // Indexed by the numeric value of the step's kind, so the entries must keep the order of that
    // enum: before slot, draw, clip, unclip, after slot.
    static const char* kinds[] = {"<", "draw", "clip", "unclip", ">"};
    return std::string(kinds[static_cast<int>(s.kind)]) + (s.slot ? " " + s.slot->getName() : "");
}

// Records the slot hooks and draws the child that rides on a slot right after that slot.
class HookedNode : public SkeletonNode {
public:
    static HookedNode* create(std::shared_ptr<const SkeletonData> data) {
        return createAutoreleased<HookedNode>(std::move(data));
    }
    std::vector<std::string> calls;
    Node* rider = nullptr;
    std::string riderSlot;

protected:
    void beforeSlot(Renderer&, const Mat4&, uint32_t, const Slot& slot) override {
        calls.push_back("<" + slot.getName());
    }
    void afterSlot(Renderer& renderer, const Mat4& transform, uint32_t flags, const Slot& slot) override {
        calls.push_back(">" + slot.getName());
        // The rider gets the transform and flags passed to the hook. Drawing it here, before the
        // next slot begins, is what puts it between two slots.
        if (rider && slot.getName() == riderSlot)
            rider->visit(renderer, transform, flags);
    }
    // Claims the rider so that the ordinary child walk leaves it out; otherwise it would be drawn
    // a second time after the skeleton.
    bool isDrawnBySlot(const Node* child) const override { return child == rider; }
};

// Writes its draws into the list that the slot hooks also use, so one sequence shows how children
// and slots interleave. The list is borrowed and must outlive the node.
class CountingNode : public Node {
public:
    static CountingNode* create(std::vector<std::string>* calls, std::string name) {
        auto* n = createAutoreleased<CountingNode>();
        n->calls_ = calls;
        n->name_ = std::move(name);
        return n;
    }
    void draw(Renderer&, const Mat4&, uint32_t) override { calls_->push_back("child " + name_); }

private:
    std::vector<std::string>* calls_ = nullptr;
};

} // namespace

TEST_F(SkeletonNodeTest, NodesShareCachedDataAndMissingOrBrokenFilesGiveNone) {
    auto* a = SkeletonNode::create(kHero, kAtlas);
    auto* b = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
    EXPECT_NE(&a->getSkeleton(), &b->getSkeleton());

    // The record of missing files is global; emptied first, it can be compared whole with the one
    // path expected.
    missing::clear();
    EXPECT_EQ(SkeletonNode::create(kDir + "absent.json", kAtlas), nullptr);
    EXPECT_EQ(missing::all(), std::vector<std::string>{kDir + "absent.json"});
    EXPECT_EQ(SkeletonNode::create(kHero, kDir + "absent.atlas"), nullptr);
    EXPECT_EQ(SkeletonNode::create(kDir + "shared.atlas", kAtlas), nullptr); // not JSON
    // A load that failed leaves no cache entry behind.
    EXPECT_FALSE(SkeletonDataCache::getInstance().contains(kDir + "shared.atlas", kAtlas));
}

TEST_F(SkeletonNodeTest, ThePoseIsValidAtOnceAndChangesThroughTheNodeShowAtOnce) {
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(node);
    // No update has run yet: creation alone must have computed the world positions.
    expectNear(node->getBonePosition("head"), {0, 40});
    expectNear(node->getSlotPosition("glow"), {10, 30});
    EXPECT_NEAR(node->getSlotScale("glow").x, 2, 1e-4);
    // Unknown names give neutral values instead of failing: the origin for a position, 1 for a
    // scale.
    EXPECT_EQ(node->getBonePosition("nope"), Vec2(0, 0));
    EXPECT_EQ(node->getSlotScale("nope"), Vec2(1, 1));

    // The skin comes after the animation and shows without an update.
    node->setAnimation(0, "idle", true);
    node->update(0.5f);
    EXPECT_TRUE(node->setSkin("2"));
    EXPECT_EQ(gemPath(node), "gem_blue");
    // An unknown skin is refused and the one in use stays.
    EXPECT_FALSE(node->setSkin("7"));
    EXPECT_EQ(gemPath(node), "gem_blue");
    // The animation's pose survives the skin change.
    EXPECT_NEAR(node->findBone("hip")->pose().rotation, 45, 1e-3);

    node->setAnimation(1, "tint", false);
    // This goes to the track entry, past the node, so the pose waits for the next node call. At
    // 0.6 s "tint" has emptied the gem slot; "lean" only rotates, so the "(none)" below comes from
    // track 1.
    node->getCurrent(1)->setTrackTime(0.6f);
    node->setAnimation(0, "lean", false); // any change through the node poses the skeleton
    EXPECT_EQ(gemPath(node), "(none)");
    // With its track gone, "tint" no longer holds the slot and the attachment of skin "2" returns.
    node->clearTrack(1);
    EXPECT_EQ(gemPath(node), "gem_blue");

    node->clearTracks();
    node->setFlipX(true);
    EXPECT_TRUE(node->getFlipX());
    // The unflipped x is 10, as checked at the start, so mirroring gives -10.
    EXPECT_NEAR(node->getSlotPosition("glow").x, -10, 1e-4);
}

TEST_F(SkeletonNodeTest, QueriesAnswerForKnownNamesOnly) {
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->findAnimation("idle"));
    // Names are matched with their case.
    EXPECT_FALSE(node->findAnimation("Idle"));
    EXPECT_TRUE(node->findEventData("boom"));
    EXPECT_FALSE(node->findEventData("bang"));
    EXPECT_TRUE(node->findSlot("anchor"));
    EXPECT_FALSE(node->findBone("tail"));
    EXPECT_FLOAT_EQ(node->getAnimationDuration("swap"), 0.8f);
    EXPECT_EQ(node->getAnimationDuration("nope"), 0);
    auto entry = node->setAnimation(0, "burst", false);
    EXPECT_FLOAT_EQ(node->getEventTime(entry, "boom"), 0.3f);
    EXPECT_EQ(node->getEventTime(entry, "nope"), 0);
    // An unknown animation returns null and leaves the track as it was, so "burst" is still
    // current.
    EXPECT_EQ(node->setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(node->getCurrent(0), entry);
    EXPECT_TRUE(node->getAttachment("hitbox", "hitbox"));

    node->setTimeScale(2);
    // The node's own time is unscaled while the tracks move by time times scale: 0.1 at scale 2
    // puts the entry at 0.2 and leaves getTime() at 0.1.
    node->setTime(0.1f);
    EXPECT_NEAR(entry->getTrackTime(), 0.2f, 1e-5);
    EXPECT_NEAR(node->getTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonNodeTest, ItAdvancesItselfOnlyInTheRunningScene) {
    // Held by a Ptr because the first tick comes before the director has been given the scene;
    // until then the autorelease pool would be its only other owner.
    Ptr<Scene> scene = Scene::create();
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(scene && node);
    scene->addChild(node);
    auto entry = node->setAnimation(0, "idle", true);
    Director::getInstance().tick();
    EXPECT_EQ(entry->getTrackTime(), 0) << "its scene is not running yet";
    Director::getInstance().runWithScene(scene);
    for (int i = 0; i < 30; ++i)
        Director::getInstance().tick();
    // 30 ticks make half a second, so a tick is 1/60 s. Half a second of "idle" turns the hip by
    // 45 degrees, the same as a single update(0.5f).
    EXPECT_NEAR(entry->getTrackTime(), 0.5f, 1e-4);
    EXPECT_NEAR(node->findBone("hip")->pose().rotation, 45, 1e-2);
}

TEST_F(SkeletonNodeTest, ACompleteListenerMayRemoveTheNodeAndSetAnimations) {
    auto* scene = Scene::create();
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(scene && node);
    scene->addChild(node);
    Director::getInstance().runWithScene(scene);
    Weak<SkeletonNode> weak(node);
    int completes = 0;
    node->setAnimation(0, "burst", false);
    // Runs twice. The first call, at the end of "burst", starts the zero-length "blink" from
    // inside the update; the second removes the node and still sets an animation on it. Both are
    // allowed only because the running update keeps the node alive and copes with tracks changing
    // under it.
    node->setCompleteListener([&](const TrackEntryPtr&) {
        SkeletonNode* self = weak.get();
        if (++completes == 1) {
            self->setAnimation(0, "blink", false); // completes on the next update
            return;
        }
        self->removeFromParent(); // drops the last reference
        EXPECT_TRUE(weak.get()) << "alive until its update returns";
        self->setAnimation(0, "idle", true);
    });
    // 40 ticks are about 0.67 s, enough for the 0.5 s "burst" and the update that completes
    // "blink". The loop stops early once the node is gone.
    for (int i = 0; i < 40 && weak.get(); ++i)
        Director::getInstance().tick();
    EXPECT_FALSE(weak.get());
    EXPECT_EQ(completes, 2); // burst, then blink
}

TEST_F(SkeletonNodeTest, SoundEventsCanBeTakenBeforeTheListeners) {
    struct SoundNode : SkeletonNode {
        std::vector<std::string> played;
        // Returning true keeps the event from the listeners, false lets it through. Events with an
        // audio path are taken, with a volume of 0 read as a stop.
        bool consumeEvent(const TrackEntryPtr&, const Event& e) override {
            if (e.getAudioPath().empty())
                return false;
            played.push_back(e.volume > 0 ? "play" : "stop");
            return true;
        }
    };
    auto* node = createAutoreleased<SoundNode>(SkeletonDataCache::getInstance().get(kHero, kAtlas));
    ASSERT_TRUE(node);
    std::vector<std::string> heard;
    node->setEventListener([&](const TrackEntryPtr&, const Event& e) { heard.push_back(e.getName()); });
    node->setAnimation(0, "burst", false);
    // One step of 1 s passes the 0.5 s end of "burst", so its events all fire in this call, each
    // list keeping its own order.
    node->update(1.f);
    EXPECT_EQ(node->played, (std::vector<std::string>{"play", "stop"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "step"}));
}

TEST_F(SkeletonNodeTest, DrawingWalksEverySlotAndClipsUpToTheEndSlot) {
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(node);
    std::vector<std::string> steps;
    for (const DrawStep& s : collectDrawSteps(node->getSkeleton(), RgbaF()))
        steps.push_back(stepName(s));
    // Slots with nothing to draw, such as "hitbox" and "anchor", still get their before and after
    // steps. The unclip follows the after step of the end slot, so whatever the hooks of "glow"
    // draw is clipped as well.
    EXPECT_EQ(steps, (std::vector<std::string>{"< body",    "draw body", "> body",      "< mask",   "clip mask",
                                               "> mask",    "< head",    "draw head",   "> head",   "< glow",
                                               "draw glow", "> glow",    "unclip glow", "< gem",    "draw gem",
                                               "> gem",     "< hitbox",  "> hitbox",    "< anchor", "> anchor"}));
    // Counting from 0, step 4 is "clip mask". Its four corners are filled by two triangles, hence
    // 6 indices.
    auto clip = collectDrawSteps(node->getSkeleton(), RgbaF())[4];
    EXPECT_EQ(clip.polygon.size(), 4u);
    EXPECT_EQ(clip.fill.size(), 6u);
}

TEST(SkeletonClipShape, AConcaveShapeIsCutIntoTrianglesCoveringExactlyIt) {
    // A square less its top right quarter, starting at the inner corner where a fan would spill outside.
    const std::vector<Vec2> shape = {{16, 0}, {0, 0}, {0, 16}, {-16, 16}, {-16, -16}, {16, -16}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::vector<Vec2> polygon = shape;
        if (reversed)
            std::reverse(polygon.begin(), polygon.end());
        std::vector<uint16_t> triangles = triangulatePolygon(polygon);
        // A simple polygon with n corners splits into n - 2 triangles: 6 corners give 4 triangles
        // and 12 indices.
        ASSERT_EQ(triangles.size(), 3 * (polygon.size() - 2));
        float area = 0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            Vec2 a = polygon[triangles[i]], b = polygon[triangles[i + 1]], c = polygon[triangles[i + 2]];
            // The cross product is twice the signed area, positive for a counter-clockwise
            // triangle. The sign must hold for the reversed input too, so the output winding does
            // not depend on the input's.
            float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(twice, 0) << "every triangle turns the same way";
            area += twice / 2;
        }
        // The 32 x 32 square has 1024 units; less a quarter, 768 remain. Together with the sign
        // check above, this rules out triangles that spill over and are cancelled by negative
        // ones.
        EXPECT_FLOAT_EQ(area, 32 * 32 * 3 / 4.f);
    }
}

TEST_F(SkeletonNodeTest, ColourAndOpacityCascadeIntoTheSlots) {
    auto* parent = Node::create();
    auto* node = SkeletonNode::create(kHero, kAtlas);
    ASSERT_TRUE(parent && node);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->addChild(node);
    parent->setOpacity(128);
    node->setColor({255, 0, 255});
    Rgb c = node->getDisplayedColor();
    RgbaF tint(c.r / 255.f, c.g / 255.f, c.b / 255.f, node->getDisplayedOpacity() / 255.f);
    RegionDraw d;
    ASSERT_TRUE(makeRegionDraw(node->getSkeleton(), *node->findSlot("head"), tint, d));
    // Red stays 255 beside an alpha of 128, so these colours are not multiplied by alpha.
    EXPECT_EQ(d.quad.tr.color, Rgba(255, 0, 128, 128)); // slot ff8080 times node ff00ff, half opacity

    // And on into the node's own children.
    auto* child = Node::create();
    node->addChild(child);
    // The test switches cascading on for the parent only; the skeleton node has to pass opacity on
    // by itself.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(SkeletonNodeTest, SlotHooksRunForEverySlotAndDrawTheRiderInDrawOrder) {
    auto* node = HookedNode::create(SkeletonDataCache::getInstance().get(kHero, kAtlas));
    ASSERT_TRUE(node);
    auto* rider = CountingNode::create(&node->calls, "rider");
    auto* plain = CountingNode::create(&node->calls, "plain");
    node->addChild(rider);
    node->addChild(plain);
    node->rider = rider;
    node->riderSlot = "head";
    // Without its clipping shape nothing here needs a GL context.
    ASSERT_TRUE(node->setAttachment("mask", ""));
    Renderer renderer;
    node->visit(renderer, Mat4(1.f), kTransformDirty);
    // The rider shows up once, between "head" and "glow", and the plain child follows the last
    // slot.
    EXPECT_EQ(node->calls, (std::vector<std::string>{"<body", ">body", "<mask", ">mask", "<head", ">head",
                                                     "child rider", "<glow", ">glow", "<gem", ">gem", "<hitbox",
                                                     ">hitbox", "<anchor", ">anchor", "child plain"}));
}

namespace {
// Holds one rider node per slot name, drawn after its slot.
class RiddenSkeleton : public SkeletonRenderer {
public:
    std::map<std::string, Ptr<Node>> riders;
    // Lends the rider without passing ownership; null means the slot has none. It reads the same
    // map as isDrawnBySlot, so the two agree on which children belong to slots.
    Node* slotRider(const Slot& slot) const override {
        auto it = riders.find(slot.getData().name);
        return it == riders.end() ? nullptr : it->second.get();
    }
    bool isDrawnBySlot(const Node* child) const override {
        for (const auto& [name, rider] : riders)
            if (rider.get() == child)
                return true;
        return false;
    }
};
} // namespace

TEST_F(SkeletonNodeTest, RidersOfSlotsAreNumberedInTheSkeletonsDrawOrder) {
    auto data = SkeletonDataCache::getInstance().get(kHero, kAtlas);
    ASSERT_TRUE(data);
    Ptr<RiddenSkeleton> skeleton(new RiddenSkeleton());
    // The new object starts with a reference of its own and the Ptr adds another; giving back the
    // first leaves the Ptr as sole owner.
    skeleton->release();
    ASSERT_TRUE(skeleton->init(data));
    Ptr<Node> plain = Node::create();
    // Added first, so a plain child walk would number "gem"'s rider before "body"'s.
    for (const char* name : {"gem", "body"}) {
        skeleton->riders[name] = Node::create();
        skeleton->addChild(skeleton->riders[name]);
    }
    skeleton->addChild(plain);
    uint64_t order = 0;
    // The counter is passed by reference and carried through the whole walk, so a higher number
    // means visited later.
    skeleton->tickVisit(order);
    // "body" is drawn before "gem", and plain children after the skeleton and its riders.
    EXPECT_LT(skeleton->getVisitOrder(), skeleton->riders["body"]->getVisitOrder());
    EXPECT_LT(skeleton->riders["body"]->getVisitOrder(), skeleton->riders["gem"]->getVisitOrder());
    EXPECT_LT(skeleton->riders["gem"]->getVisitOrder(), plain->getVisitOrder());
}
