/*
 * Reads skeleton JSON into the shared data model and checks both outcomes of SkeletonJson::read:
 * data, or null with a message in the error string. The hero fixture covers bones, slots, skins,
 * events, animations and scaling; a table of tiny documents covers the refusals. The reader is
 * called directly with an atlas parsed for that call, so the skeleton cache plays no part and no
 * test depends on what another one loaded.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace eng;
using namespace eng::skel;

namespace {

const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";

std::string readFixture(const std::string& name) {
    std::ifstream in(kDir + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::shared_ptr<Atlas> sharedAtlas() {
    std::string error;
    return Atlas::parse(readFixture("shared.atlas"), kDir, error);
}

// Loads at scale 1, so the lengths the tests compare are those written in the file. On failure the
// reader's message is reported here and null is returned, which is why callers assert the pointer
// before using it.
std::shared_ptr<SkeletonData> loadHero() {
    std::string error;
    auto data = SkeletonJson::read(readFixture("hero.json"), sharedAtlas(), error, 1.f, kDir + "hero.json");
    EXPECT_TRUE(data) << error;
    return data;
}

} // namespace

TEST(SkeletonData, ReadsBonesSlotsSkinsAndEvents) {
    auto data = loadHero();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getName(), "hero");
    EXPECT_EQ(data->getWidth(), 60);
    ASSERT_EQ(data->getBones().size(), 4u);
    const BoneData* arm = data->findBone("arm");
    ASSERT_TRUE(arm);
    // Bones refer to their parent by index, not by pointer, so the expected value comes from
    // findBoneIndex.
    EXPECT_EQ(arm->parent, data->findBoneIndex("hip"));
    EXPECT_EQ(arm->setup.rotation, -90);
    EXPECT_EQ(arm->setup.scaleX, 2);
    EXPECT_EQ(arm->setup.scaleY, 1);

    const SlotData* head = data->findSlot("head");
    ASSERT_TRUE(head);
    // Colour bytes become fractions of 255: a green byte of hex 80 is 128, so about 0.502.
    EXPECT_FLOAT_EQ(head->color.g, 128 / 255.f);
    EXPECT_EQ(data->findSlot("glow")->blend, BlendMode::Additive);
    EXPECT_EQ(data->findSlot("anchor")->attachmentName, "");

    ASSERT_TRUE(data->getDefaultSkin());
    EXPECT_EQ(data->getSkins().size(), 4u);
    // An attachment is looked up by slot index plus name. The cast gives null both when nothing is
    // found and when the attachment is of another type, so the assertion below covers both.
    const auto* clip = dynamic_cast<const ClippingAttachment*>(
        data->getDefaultSkin()->getAttachment(data->findSlotIndex("mask"), "mask"));
    ASSERT_TRUE(clip);
    // The end slot is kept as an index as well; clipping runs from "mask" through "glow" in the
    // slot order.
    EXPECT_EQ(clip->getEndSlot(), data->findSlotIndex("glow"));
    EXPECT_EQ(clip->getVertices().size(), 4u);

    const EventData* boom = data->findEvent("boom");
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->audioPath, "sounds/boom.mp3");
    EXPECT_FLOAT_EQ(boom->volume, 0.8f);
    EXPECT_EQ(data->findEvent("hit")->intValue, 1);
    EXPECT_EQ(data->findAnimation("missing"), nullptr);
}

TEST(SkeletonData, AnimationsHaveDurationsAndClassifiedTimelines) {
    struct Case {
        const char* animation;
        float duration;
        // A set, so several timelines of one kind count once: the test fixes which kinds an
        // animation has, not how many timelines.
        std::set<int> kinds;
    };
    // The kind numbers are fixed: 0 rotate, 1 translate, 2 scale, 3 shear, 4 attachment, 5 colour, 7 event, 8 order.
    const Case cases[] = {
        {"idle", 1, {0, 7}}, {"wave", 1, {0, 1}},     {"grow", 1, {1, 2, 3}}, {"tint", 1, {4, 5}},
        {"swap", 0.8f, {8}}, {"burst", 0.5f, {1, 7}}, {"blink", 0, {7}},      {"lean", 0, {0}},
    };
    auto data = loadHero();
    ASSERT_TRUE(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        const Animation* a = data->findAnimation(c.animation);
        ASSERT_TRUE(a);
        // An animation may last 0 seconds, as "blink" and "lean" do, and still carry timelines.
        EXPECT_FLOAT_EQ(a->getDuration(), c.duration);
        std::set<int> kinds;
        for (const auto& t : a->getTimelines())
            kinds.insert(t->getKindNumber());
        EXPECT_EQ(kinds, c.kinds);
    }
    const Event* step = data->findAnimation("idle")->findEvent("step");
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->time, 0.75f);
    EXPECT_EQ(step->stringValue, "right"); // the key overrides the declared "left"
    // Pins the number of a kind that none of the animations above contains, so that renumbering
    // the enum is noticed here too.
    EXPECT_EQ(static_cast<int>(TimelineKind::TwoColor), 14);
}

TEST(SkeletonData, ScaleMultipliesLengthsButNotAngles) {
    std::string error;
    auto data = SkeletonJson::read(readFixture("hero.json"), sharedAtlas(), error, 2.f);
    ASSERT_TRUE(data) << error;
    // At scale 2 the bone's y of 30 becomes 60 and the body's height of 32 becomes 64, while the
    // rotation stays at 90 degrees.
    EXPECT_EQ(data->findBone("head")->setup.y, 60);
    EXPECT_EQ(data->findBone("head")->setup.rotation, 90);
    const auto* body = static_cast<const RegionAttachment*>(
        data->getDefaultSkin()->getAttachment(data->findSlotIndex("body"), "body"));
    EXPECT_EQ(body->getPlacement().height, 64);
}

TEST(SkeletonData, MalformedOrUnsupportedFilesGiveAClearError) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Most entries are sound but for one detail, so the message can be tied to it. List positions
    // in messages start at 0: "rotate[1]" is the second key, whose time 0.5 lies before the first
    // key's 1. In the bounding box, 3 plain vertices would take 6 numbers; the 10 given mark the
    // weighted form. In the draw order case, slot "s" at index 0 moved by 5 would land at 5, while
    // the two slots only fill 0 and 1.
    const Case cases[] = {
        {"{\"bones\": [", "not JSON"},
        {"[]", "top level"},
        {"{}", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "must come before"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "named twice"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0] 'a': 'x' must be a number"},
        {R"({"bones": [{"name": "a", "transform": "noScale"}]})", "transform inheritance"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "bone 'b' does not exist"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "rrggbbaa"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "blend": "glow"}]})", "unknown blend"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "dark": "000000"}]})", "two-colour"},
        {R"({"bones": [{"name": "a"}], "ik": [{"name": "k"}]})", "IK constraints are not supported"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"m": {"type": "mesh"}}}}})",
         "skins.default.s.m: meshes are not supported"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"r": {}}}}})",
         "region 'r' is not in the atlas"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"b": {"type": "boundingbox", "vertexCount": 3,
                                               "vertices": [3, 0, 1, 1, 0, 1, 1, 1, 0, 1]}}}}})",
         "weighted vertices"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"nope": {}}}})", "no such slot"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})",
         "animations.x.bones.a.rotate[1]: keys must be in time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"bend": []}}}}})",
         "'bend' keys are not supported"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "no such bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"deform": {"default": {}}}}})",
         "deform keys are not supported"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"name": "e"}]}}})",
         "event 'e' is not declared"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"curve": "wobbly"}]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
            "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 5}]}]}}})",
         "leaves the slots"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "animations": {"x": {"slots": {"s": {"twoColor": []}}}}})",
         "two-colour keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // A real atlas is passed each time, so the missing region "r" is refused for its name and
        // not for want of an atlas.
        EXPECT_EQ(SkeletonJson::read(c.json, sharedAtlas(), error), nullptr);
        // Only a fragment is matched, so a message may gain context around it, but the fragments
        // themselves must stay.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SkeletonData, EmptyConstraintListsAreAccepted) {
    std::string error;
    // A constraint section is refused for what it holds, not for being there: the "ik" list with
    // one entry in the table above is an error, these empty ones are not. The null atlas is
    // accepted too, as no attachment here needs a region.
    auto data =
        SkeletonJson::read(R"({"bones": [{"name": "a"}], "ik": [], "transform": [], "path": []})", nullptr, error);
    EXPECT_TRUE(data) << error;
}
