// The special-piece effect: which records it reads by piece kind and type, what it builds from them, and that it
// always leaves, also when its skeleton or animation is missing.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/animation/SpineParticleEffect.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"

using particletest::be16;
using particletest::be32;
using particletest::str;
using qbtest::Bytes;
using qbtest::cat;
using zq::SpineParticleEffect;

namespace {

// Bone "b1" moves by 10 along x over the animation "go".
const char* const kLiziSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "zzz_lizi", "parent": "root", "x": 10, "y": 20 },
             { "name": "b1", "parent": "root", "x": 30 } ],
  "animations": { "go": { "bones": { "b1": { "translate": [ { "time": 0, "x": 0 }, { "time": 0.5, "x": 10 } ] } } } }
})";
const char* const kBareSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "b1", "parent": "root", "x": 30 } ],
  "animations": { "go": {} }
})";
const char* const kAtlas = "\nfx.png\nsize: 8,8\nfilter: Linear,Linear\n";

constexpr int kEffectType = 6, kNewEffectType = 12;

// A new-effect row: group, an unused integer, then skeleton, animation, particle group, bone group and bone names.
struct NewEffect {
    int32_t group;
    std::string skeleton, animation, particles, boneGroup, bones;
};

// A "gamedata.bin" with the older effects (type 6, one text column) and the new ones (type 12); the types before
// them have no columns and no rows.
Bytes gameData(const std::vector<std::string>& effects, const std::vector<NewEffect>& newEffects) {
    Bytes out = be16(kNewEffectType + 1);
    for (int type = 0; type <= kNewEffectType; ++type) {
        out = cat({out, str("t")});
        if (type == kEffectType)
            out = cat({out, be16(1), be16(0), be16(0)});
        else if (type == kNewEffectType) {
            out = cat({out, be16(7), be16(1), be16(0), be16(1), be16(0)});
            for (int i = 0; i < 5; ++i)
                out = cat({out, be16(0), be16(0)});
        } else
            out = cat({out, be16(0)});
    }
    out = cat({out, be16(0)});
    for (int type = 0; type <= kNewEffectType; ++type) {
        if (type == kEffectType) {
            out = cat({out, be16(static_cast<int>(effects.size()))});
            for (const auto& text : effects)
                out = cat({out, be16(0), be16(1), str(text)});
        } else if (type == kNewEffectType) {
            out = cat({out, be16(static_cast<int>(newEffects.size()))});
            for (const auto& e : newEffects)
                out = cat({out, be16(0), be16(7), be32(e.group), be32(0), str(e.skeleton), str(e.animation),
                           str(e.particles), str(e.boneGroup), str(e.bones)});
        } else
            out = cat({out, be16(0)});
    }
    return out;
}

const std::vector<std::string> kEffects{"ride", "", "", "", "", "lizi"};
const std::vector<NewEffect> kNewEffects{
    {0, "fx", "go", "plain", "spark", "b1"},      // (0, 0): any other kind
    {4, "fx", "go", "row0", "spark", ""},         // (4, 0)
    {4, "fx", "go", "row1", "spark", "b1"},       // (4, 1): piece 61, type 0
    {1, "fx", "go", "", "spark", "b1,nobone,b1"}, // (1, 0): piece 60, type 1
    {3, "fx", "go", "", "spark", "b1"},           // (3, 0): type 2
    {5, "none", "go", "col", "spark", ""},        // (5, 0): piece 50, type 0, no skeleton
    {2, "fx", "nothing", "bomb", "spark", ""},    // (2, 0): piece 70, type 0, no animation
};

class SpineParticleEffectTest : public particletest::ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        put("EFFECT/fx.json", qbtest::text(kLiziSkeleton));
        put("EFFECT/fx.atlas", qbtest::text(kAtlas));
        put("EFFECT/bare.json", qbtest::text(kBareSkeleton));
        put("EFFECT/bare.atlas", qbtest::text(kAtlas));
        eng::files::setSearchPaths({dir_});
        forget();
        useTables(kNewEffects);
        for (const char* name : {"plain", "row0", "row1", "ride", "lizi", "spark", "col", "bomb"}) {
            zq::ParticleGroupEditorData group;
            group.name = name;
            manager().addParticleGroupEditorData(group);
        }
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        eng::Director::getInstance().reset();
        eng::mainQueue::drain();
        forget();
        useTables({});
        eng::files::setSearchPaths({});
        eng::AutoreleasePool::drain();
        ParticleTest::TearDown();
    }
    void useTables(const std::vector<NewEffect>& newEffects) {
        tables_ = gameData(kEffects, newEffects);
        zq::InputStream in(tables_.data(), static_cast<uint32_t>(tables_.size()));
        zq::EditorDataManager::getInstance().readGameData(in, "gamedata.bin");
    }
    static void forget() {
        zq::EditorDataManager::getInstance().clearAnimationCaches();
        eng::skel::SkeletonDataCache::getInstance().clear();
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    // The names of the particle groups among the node's children.
    static std::vector<std::string> groupsIn(const eng::Node* node) {
        std::vector<std::string> names;
        for (eng::Node* child : node->getChildren())
            if (auto* group = dynamic_cast<zq::ParticleGroup*>(child))
                names.push_back(group->getGroupName());
        return names;
    }

    Bytes tables_;
    eng::Ptr<eng::Scene> scene_;
};

} // namespace

TEST_F(SpineParticleEffectTest, KindAndTypePickTheRecordsAndWhereTheGroupsGo) {
    using Names = std::vector<std::string>;
    struct Case {
        zq::CandyAndTargetID kind;
        SpineParticleEffect::SPEffectType type;
        std::string group;     // the particle group name chosen
        Names onEffect;        // groups that are children of the effect
        Names onSkeleton;      // groups that are children of the skeleton
        std::size_t boneNames; // names read, whether their bones exist or not
        std::size_t boneGroups;
    };
    const Case cases[] = {
        {61, SpineParticleEffect::GroupOnly, "row1", {"row1"}, {}, 1, 0},
        {99, SpineParticleEffect::GroupOnly, "plain", {"plain"}, {}, 1, 0},
        {60, SpineParticleEffect::GroupAndBones, "ride", {"ride"}, {"spark", "spark"}, 3, 2},
        {75, SpineParticleEffect::LiziAndBones, "lizi", {}, {"lizi", "spark"}, 1, 1},
    };
    for (const Case& c : cases) {
        eng::Ptr<SpineParticleEffect> effect = SpineParticleEffect::create(c.kind, c.type);
        ASSERT_TRUE(effect);
        ASSERT_TRUE(effect->getSkeleton()) << c.kind;
        EXPECT_EQ(effect->getParticleGroupName(), c.group) << c.kind;
        EXPECT_EQ(effect->getSkeletonName(), "fx");
        EXPECT_EQ(effect->getAnimationName(), "go");
        EXPECT_EQ(effect->getBoneNames().size(), c.boneNames) << c.kind;
        EXPECT_EQ(groupsIn(effect.get()), c.onEffect) << c.kind;
        EXPECT_EQ(groupsIn(effect->getSkeleton()), c.onSkeleton) << c.kind;
        EXPECT_EQ(effect->getBoneGroups().size(), c.boneGroups) << c.kind;
    }

    // The lizi group sits on its bone; a bone group follows its bone as the animation moves it.
    eng::Ptr<SpineParticleEffect> effect = SpineParticleEffect::create(75, SpineParticleEffect::LiziAndBones);
    zq::Spine* skeleton = effect->getSkeleton();
    for (eng::Node* child : skeleton->getChildren()) {
        auto* group = dynamic_cast<zq::ParticleGroup*>(child);
        if (group && group->getGroupName() == "lizi") {
            EXPECT_EQ(group->getPosition(), skeleton->getBonePosition("zzz_lizi"));
        }
    }
    scene_->addChild(effect);
    ticks(15);
    eng::Vec2 bone = skeleton->getBonePosition("b1");
    EXPECT_GT(bone.x, 30.f);
    ASSERT_TRUE(effect->getBoneGroups()[0]);
    EXPECT_EQ(effect->getBoneGroups()[0]->getPosition(), bone);
}

TEST_F(SpineParticleEffectTest, MissingBonesAndEmptyBoneListsLeaveGroupsOut) {
    useTables({{3, "bare", "go", "", "spark", "b1"}});
    eng::Ptr<SpineParticleEffect> effect = SpineParticleEffect::create(70, SpineParticleEffect::LiziAndBones);
    ASSERT_TRUE(effect && effect->getSkeleton());
    EXPECT_EQ(groupsIn(effect.get()), std::vector<std::string>{});
    EXPECT_EQ(groupsIn(effect->getSkeleton()), std::vector<std::string>{"spark"});

    // An empty bone list: the group at the origin and nothing on the bones.
    useTables({{1, "fx", "go", "", "spark", ""}});
    eng::Ptr<SpineParticleEffect> plain = SpineParticleEffect::create(60, SpineParticleEffect::GroupAndBones);
    ASSERT_TRUE(plain && plain->getSkeleton());
    EXPECT_TRUE(plain->getBoneNames().empty());
    EXPECT_TRUE(plain->getBoneGroups().empty());
    EXPECT_EQ(groupsIn(plain.get()), std::vector<std::string>{"ride"});
    EXPECT_EQ(groupsIn(plain->getSkeleton()), std::vector<std::string>{});

    SpineParticleEffect::NewEffectRecord none = SpineParticleEffect::getNewEffectByType(4, 0);
    EXPECT_EQ(none.skeletonName, "");
    EXPECT_EQ(SpineParticleEffect::getEffectText(9), "");
}

TEST_F(SpineParticleEffectTest, EveryEffectLeavesItsParentAfterOnePlay) {
    struct Case {
        zq::CandyAndTargetID kind;
        int ticksToStay; // ticks after entering during which it is still there
        const char* what;
    };
    // The animation lasts 0.5 s (30 ticks); a missing skeleton or animation leaves on the first tick.
    const Case cases[] = {{61, 29, "plays"}, {50, 0, "no skeleton"}, {70, 0, "no animation"}};
    for (const Case& c : cases) {
        eng::Weak<SpineParticleEffect> effect = SpineParticleEffect::create(c.kind, SpineParticleEffect::GroupOnly);
        ASSERT_TRUE(effect) << c.what;
        scene_->addChild(effect.get());
        ticks(c.ticksToStay);
        EXPECT_TRUE(effect && effect->getParent() == scene_.get()) << c.what;
        ticks(5);
        eng::AutoreleasePool::drain();
        EXPECT_FALSE(effect) << c.what;
    }
}
