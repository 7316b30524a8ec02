// Movement paths of effect nodes: the editor's ease numbers, steps dropped with an unknown ease, and forever paths
// drawn afresh on every pass.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace particletest;

namespace {

// The end is a displacement, not a target: each pass adds it to where the node stands. An ease of
// 0 leaves the step without one.
zq::PathPointData move(float duration, eng::Vec3 by, int ease = 0) {
    zq::PathPointData p;
    p.kind = 0;
    p.duration = duration;
    p.end = by;
    p.moveEase = ease;
    return p;
}

class ParticlePath : public ParticleTest {
protected:
    // The director lets go of its scene first, then the pool is drained of what that leaves
    // waiting, and the base fixture goes last.
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::drain();
        ParticleTest::TearDown();
    }
};

} // namespace

TEST_F(ParticlePath, EditorEasesWrapTheActionAndUnknownOnesDropIt) {
    auto* inner = eng::MoveBy::create(1, eng::Vec2(1, 0));
    // Ease 0 returns the very action passed in, unwrapped. Numbers 1 to 30 give a wrapper, while
    // anything outside 0 to 30, or a null action, gives null.
    EXPECT_EQ(zq::ExtendParticleDataManager::createEaseAction(0, inner), inner);
    for (int ease = 1; ease <= 30; ++ease)
        EXPECT_TRUE(zq::ExtendParticleDataManager::createEaseAction(ease, inner)) << ease;
    EXPECT_FALSE(zq::ExtendParticleDataManager::createEaseAction(31, inner));
    EXPECT_FALSE(zq::ExtendParticleDataManager::createEaseAction(-1, inner));
    EXPECT_FALSE(zq::ExtendParticleDataManager::createEaseAction(1, nullptr));

    zq::PathData path;
    path.name = "two";
    path.points = {move(0.5f, {10, 0, 0}), move(2, {0, 10, 0}, 31)};
    manager().addPathData(path);
    eng::Ptr<eng::Node> node = eng::Node::create();
    eng::Ptr<eng::FiniteTimeAction> pass = manager().getPathAction("two", node);
    ASSERT_TRUE(pass);
    // Only the first step counts: with the second included, the duration would be 2.5.
    EXPECT_FLOAT_EQ(pass->getDuration(), 0.5f);
    EXPECT_FALSE(manager().getPathAction("none", node));
}

TEST_F(ParticlePath, FreshPassesRunTheirCountOneAfterAnother) {
    // Each pass takes 0.1 seconds and moves 10. Three passes end at 100 + 30 = 130; the huge count
    // has done ten after a second, at 200, and is still running.
    struct Case {
        int repeats;
        float x; // after a second
        bool running;
    };
    // A count no effect would use is one a damaged file may hold: it must not be built up front.
    for (Case c : {Case{3, 130, false}, Case{0x7FFFFFFF, 200, true}}) {
        zq::PathData path;
        path.name = "steps";
        path.freshEachPass = true;
        path.repeatCount = c.repeats;
        path.points = {move(0.1f, {10, 0, 0})};
        // Both cases use the name "steps", so the second must replace the first one's path.
        manager().addPathData(path);
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        eng::Ptr<zq::ParticleGroup> group = zq::ParticleGroup::create();
        group->setEditorPosition({100, 100, 0});
        scene->addChild(group);
        manager().runPathToNode("steps", group);
        // Sixty ticks make the second; the expected positions allow for one further tick that adds
        // no movement.
        for (int i = 0; i < 61; ++i)
            eng::Director::getInstance().tick();
        EXPECT_NEAR(group->getPositionX(), c.x, 1e-3f) << c.repeats;
        EXPECT_EQ(group->getActionByTag(zq::ExtendParticleDataManager::kPathActionTag) != nullptr, c.running)
            << c.repeats;
        // Drops this case's scene, so that the next case can start its own.
        eng::Director::getInstance().reset();
    }
}

TEST_F(ParticlePath, AFreshForeverPathStartsEachPassFromANewOffset) {
    zq::PathData path;
    path.name = "wander";
    path.forever = true;
    path.freshEachPass = true;
    path.offsetVar = {50, 50, 0};
    // The step moves nowhere, so any change of position comes from the offset drawn for a pass.
    path.points = {move(0.1f, {0, 0, 0})};
    manager().addPathData(path);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    eng::Ptr<zq::ParticleGroup> group = zq::ParticleGroup::create();
    group->setEditorPosition({100, 100, 0});
    scene->addChild(group);
    manager().runPathToNode("wander", group);
    ASSERT_TRUE(group->getActionByTag(zq::ExtendParticleDataManager::kPathActionTag));
    std::vector<eng::Vec2> starts{group->getPosition()};
    for (int pass = 0; pass < 3; ++pass) {
        // Seven ticks are longer than a pass of 0.1 seconds, or six ticks, so each sample falls in
        // a later pass than the one before.
        for (int i = 0; i < 7; ++i)
            eng::Director::getInstance().tick();
        starts.push_back(group->getPosition());
    }
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NE(starts[i], starts[i - 1]);
        // The variance of 50 is taken around the editor position of 100, which puts every start
        // between 50 and 150. Were offsets added on top of each other, the node could drift out of
        // that range.
        EXPECT_NEAR(starts[i].x, 100, 50);
        EXPECT_NEAR(starts[i].y, 100, 50);
    }
}
