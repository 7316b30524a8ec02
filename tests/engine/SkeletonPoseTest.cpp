/*
 * Checks posed skeletons against numbers worked out by hand: bone transforms, region quads,
 * timelines, skins, replaced images and bounding polygons. The data comes from a shared cache, and
 * each Skeleton built on it holds what may change. For animated cases a temporary AnimationState
 * writes local poses into the skeleton, and updateWorldTransform() then turns them into world
 * transforms. World values follow a changed pose, scale or position once that update has run.
 */
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonDrawing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;
using namespace eng::skel;

namespace {

const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";

// Uses EXPECT because ASSERT_* cannot stand in a function that returns a value; a failed load is
// recorded here and the null pointer still goes back to the caller.
std::shared_ptr<const SkeletonData> hero() {
    auto data = SkeletonDataCache::getInstance().get(kDir + "hero.json", kDir + "shared.atlas");
    EXPECT_TRUE(data);
    return data;
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Shows the skeleton posed by one animation at one time.
void poseAt(Skeleton& skeleton, const std::string& animation, float time) {
    // The state lives only for this call, so no track carries over to the next pose. The time is
    // set directly instead of stepped with update(), and a failed ASSERT leaves this helper, not
    // the calling test.
    AnimationState state(skeleton.getDataPtr());
    ASSERT_TRUE(state.setAnimation(0, animation, false));
    state.getCurrent(0)->setTrackTime(time);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
}

// The cast gives null both for an empty slot and for an attachment that is no region, so both read
// as "(none)". The slot must exist, as the result of findSlot() is dereferenced directly.
std::string attachmentPath(const Skeleton& skeleton, const std::string& slot) {
    const auto* a = dynamic_cast<const RegionAttachment*>(skeleton.findSlot(slot)->getAttachment());
    return a ? a->getPath() : "(none)";
}

} // namespace

TEST(SkeletonPose, WorldTransformsFollowTheHierarchyFromTheStart) {
    Skeleton skeleton(hero());
    // head: hip (0, 10) then (0, 30) up, turned 90 degrees; arm: (10, 20) from hip, turned -90, stretched 2 along x.
    const Bone* head = skeleton.findBone("head");
    const Bone* arm = skeleton.findBone("arm");
    // No updateWorldTransform() call has been made yet, so these values show that the constructor
    // already computes the world transforms.
    expectNear(head->getWorldPosition(), {0, 40});
    EXPECT_NEAR(head->getWorldRotationX(), 90, 1e-3);
    expectNear(arm->getWorldPosition(), {10, 30});
    EXPECT_NEAR(arm->getWorldRotationX(), -90, 1e-3);
    EXPECT_NEAR(arm->getWorldScaleX(), 2, 1e-4);
    EXPECT_NEAR(arm->getWorldScaleY(), 1, 1e-4);
    // A point one unit along the arm's x lies two units down in the world.
    expectNear(arm->localToWorld({1, 0}), {10, 28});
    expectNear(arm->worldToLocal({10, 28}), {1, 0});

    skeleton.setScaleX(-1);
    skeleton.setPosition(100, 0);
    skeleton.updateWorldTransform();
    // Mirroring turns the arm's x of 10 into -10 and the position adds 100, which makes 90. The
    // world scale stays 2 and takes no minus sign from the mirroring.
    expectNear(arm->getWorldPosition(), {90, 30});
    EXPECT_NEAR(arm->getWorldScaleX(), 2, 1e-4);
}

TEST(SkeletonPose, RegionsAreTrimmedPlacedAndMappedOntoTheirPage) {
    Skeleton skeleton(hero());
    RegionDraw d;
    // The head picture keeps 16 of its 20 pixels, 2 in from the bottom left; the head bone is turned 90 degrees.
    ASSERT_TRUE(makeRegionDraw(skeleton, *skeleton.findSlot("head"), RgbaF(), d));
    // The kept pixels span -8 to 8 around the bone. A quarter turn takes the corner (-8, -8) to
    // (8, -8), and the bone's place at (0, 40) moves it to (8, 32).
    expectNear(Vec2(d.quad.bl.pos), {8, 32});
    expectNear(Vec2(d.quad.tr.pos), {-8, 48});
    expectNear(d.quad.tl.uv, {16 / 64.f, 0});
    expectNear(d.quad.br.uv, {32 / 64.f, 16 / 64.f});
    EXPECT_EQ(d.quad.bl.color, Rgba(255, 128, 128, 255));
    EXPECT_EQ(d.blend, BlendFunc::kAlphaNonPremultiplied);

    // Additive on a premultiplied page; the attachment's half alpha darkens the colour too.
    ASSERT_TRUE(makeRegionDraw(skeleton, *skeleton.findSlot("glow"), RgbaF(), d));
    EXPECT_EQ(d.blend, (BlendFunc{1, 1}));
    EXPECT_EQ(d.quad.bl.color, Rgba(128, 128, 128, 128));

    auto spark = SkeletonDataCache::getInstance().get(kDir + "spark.json", kDir + "shared.atlas");
    ASSERT_TRUE(spark);
    Skeleton sparkSkeleton(spark);
    ASSERT_TRUE(makeRegionDraw(sparkSkeleton, sparkSkeleton.getSlots()[0], RgbaF(), d));
    // Stored turned clockwise: the picture's top left is the footprint's top right.
    expectNear(d.quad.tl.uv, {48 / 64.f, 0});
    // On the page the picture's height runs along x, from 32 to 48, and its width along y, from 0
    // to 8. Going from bottom left to top left therefore changes u and leaves v at 0.
    expectNear(d.quad.bl.uv, {32 / 64.f, 0});
    expectNear(d.quad.br.uv, {32 / 64.f, 8 / 64.f});
    expectNear(Vec2(d.quad.bl.pos), {1, -8});
    EXPECT_EQ(d.blend, BlendFunc::kAdditive);
}

TEST(SkeletonPose, TimelinesKeyTheirPropertyBetweenKeys) {
    struct Case {
        const char* animation;
        float time;
        const char* what;
        std::function<float(const Skeleton&)> get;
        float expected;
    };
    auto pose = [](const char* bone, float BonePose::*field) {
        return [=](const Skeleton& s) { return s.findBone(bone)->pose().*field; };
    };
    auto slotColor = [](const char* slot, float RgbaF::*channel) {
        return [=](const Skeleton& s) { return s.findSlot(slot)->getColor().*channel; };
    };
    // Expected values are local poses with the setup included. The arm's setup is (10, 20) turned
    // -90, so -70 means a keyed offset of 20, and (15, 30) an offset of (5, 10). The hip is at 45
    // halfway through idle's one second and stays at 90 at 3 s, as poseAt() does not loop.
    const Case cases[] = {
        {"idle", 0.5f, "linear rotation", pose("hip", &BonePose::rotation), 45},
        {"idle", 3.f, "held after the last key", pose("hip", &BonePose::rotation), 90},
        {"wave", 0.25f, "stepped rotation adds to setup", pose("arm", &BonePose::rotation), -90},
        {"wave", 0.75f, "rotation back", pose("arm", &BonePose::rotation), -70},
        {"wave", 0.5f, "translation adds to setup x", pose("arm", &BonePose::x), 15},
        {"wave", 0.5f, "translation adds to setup y", pose("arm", &BonePose::y), 30},
        {"grow", 0.5f, "scale multiplies", pose("hip", &BonePose::scaleY), 2},
        {"grow", 0.5f, "shear adds", pose("hip", &BonePose::shearX), 5},
        {"grow", 0.25f, "bezier eases in", pose("hip", &BonePose::x), 10.589f},
        {"grow", 0.5f, "symmetric bezier at half", pose("hip", &BonePose::x), 50},
        {"spin", 0.25f, "rotation takes the short way round", pose("head", &BonePose::rotation), 265},
        {"tint", 0.5f, "colour is absolute", slotColor("head", &RgbaF::g), 0.5f},
        {"tint", 0.5f, "alpha too", slotColor("head", &RgbaF::a), 0.5f},
        {"lean", 0.f, "untouched bones stay in setup", pose("arm", &BonePose::rotation), -90},
    };
    auto data = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + ": " + c.what);
        Skeleton skeleton(data);
        poseAt(skeleton, c.animation, c.time);
        EXPECT_NEAR(c.get(skeleton), c.expected, 1e-3f);
    }
}

TEST(SkeletonPose, AttachmentAndDrawOrderKeysHoldUntilTheNextKey) {
    auto data = hero();
    Skeleton skeleton(data);
    poseAt(skeleton, "tint", 0.4f);
    EXPECT_EQ(attachmentPath(skeleton, "gem"), "gem_plain");
    poseAt(skeleton, "tint", 0.5f);
    EXPECT_EQ(attachmentPath(skeleton, "gem"), "(none)");

    auto order = [&] {
        std::string names;
        for (const Slot* s : skeleton.getDrawOrder())
            names += s->getName() + " ";
        return names;
    };
    const std::string setup = "body mask head glow gem hitbox anchor ";
    poseAt(skeleton, "swap", 0.4f);
    EXPECT_EQ(order(), setup);
    // A key counts from exactly its own time. This one moves body from first to third place, so it
    // is drawn after mask and head; by 0.9 a later key has restored the setup order.
    poseAt(skeleton, "swap", 0.5f);
    EXPECT_EQ(order(), "mask head body glow gem hitbox anchor ");
    poseAt(skeleton, "swap", 0.9f);
    EXPECT_EQ(order(), setup);
}

TEST(SkeletonPose, SkinsFallBackToTheDefaultSkinAndUnknownOnesChangeNothing) {
    Skeleton skeleton(hero());
    struct Case {
        const char* skin;
        bool exists;
        const char* gem;
    };
    // The order of the rows matters, as they share one skeleton: "9" follows "1" to show that an
    // unknown skin returns false and leaves gem_red in place.
    const Case cases[] = {
        {"1", true, "gem_red"},
        {"9", false, "gem_red"},
        {"0", true, "gem_plain"},
        {"2", true, "gem_blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(skeleton.setSkin(c.skin), c.exists);
        EXPECT_EQ(attachmentPath(skeleton, "gem"), c.gem);
        EXPECT_EQ(attachmentPath(skeleton, "body"), "body"); // only in the default skin
    }
}

TEST(SkeletonPose, InstancesShareDataButNotPoseAttachmentsOrReplacements) {
    auto data = hero();
    Skeleton a(data), b(data);
    poseAt(a, "idle", 0.5f);
    EXPECT_NEAR(a.findBone("hip")->pose().rotation, 45, 1e-3);
    EXPECT_EQ(b.findBone("hip")->pose().rotation, 0);

    EXPECT_TRUE(a.setAttachment("gem", ""));
    EXPECT_FALSE(a.setAttachment("gem", "no such attachment"));
    EXPECT_FALSE(a.setAttachment("no such slot", "gem"));
    EXPECT_EQ(attachmentPath(a, "gem"), "(none)");
    EXPECT_EQ(attachmentPath(b, "gem"), "gem_plain");
    // What code set is the base the animations start from, so it survives a frame that does not key the slot.
    poseAt(a, "idle", 0.6f);
    EXPECT_EQ(attachmentPath(a, "gem"), "(none)");

    RegionImage image;
    image.width = image.originalWidth = 4;
    image.height = image.originalHeight = 4;
    EXPECT_TRUE(b.replaceRegion("body", "", image));
    EXPECT_FALSE(b.replaceRegion("hitbox", "", image)); // a bounding box, not a region
    const auto* replaced = static_cast<const RegionAttachment*>(b.findSlot("body")->getAttachment());
    EXPECT_EQ(replaced->getImage().width, 4);
    EXPECT_EQ(replaced->getPlacement().height, 32); // placement stays the authored one
    // The width of 16 shows that b got an attachment of its own and that the one a still uses was
    // left alone.
    const auto* original = static_cast<const RegionAttachment*>(a.findSlot("body")->getAttachment());
    EXPECT_EQ(original->getImage().width, 16);
}

TEST(SkeletonPose, BoundingBoxesGiveWorldPolygons) {
    Skeleton skeleton(hero());
    skeleton.setPosition(5, 0);
    skeleton.updateWorldTransform();
    auto polygons = skeleton.getBoundingPolygons("hitbox");
    ASSERT_EQ(polygons.size(), 1u);
    // Both sizes are asserted because the next check indexes into them. That vertex is at (10, 0)
    // before the skeleton is moved by 5, hence (15, 0).
    ASSERT_EQ(polygons[0].size(), 3u);
    expectNear(polygons[0][1], {15, 0});
    EXPECT_EQ(skeleton.getBoundingPolygons("").size(), 1u);
    EXPECT_TRUE(skeleton.getBoundingPolygons("other").empty());
}
