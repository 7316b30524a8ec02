// Effect trees in a running scene: a one-shot effect removes itself a tick after its last emitter, one that keeps
// an emitter stays, showing a group restarts it, and a group made at a position never reports running.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleLayer.h"
#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace particletest;

namespace {

// Runs whole effects in a live scene. addEmitter fills a group's layers and registers a matching
// record, the test hands the group to the manager, and createParticleGroupByName builds the nodes
// from both, so all data must be registered before a group is created. Director ticks then drive
// emission, finishing and removal, which the tests follow through Weak pointers.
class ParticleTree : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
    }
    // The scene and its nodes are released before the base class clears the manager's data.
    void TearDown() override {
        scene_.reset();
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::drain();
        ParticleTest::TearDown();
    }
    // Goes through the director instead of calling update() on an emitter, so that nodes which
    // remove themselves are also released; the checks on Weak pointers depend on that.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    // A one-shot emitter of a quarter second: particles live 0.2 s.
    void addEmitter(zq::ParticleGroupEditorData& group, const std::string& layer, const std::string& name,
                    bool removes) {
        // The subscript creates the layer on first use and finds it again for a further emitter.
        // The group's name must already be set, since it becomes the start of the key.
        auto& l = group.layers[layer];
        l.name = layer;
        l.key = group.name + "\\" + layer;
        auto& e = l.emitters[name];
        e.name = name;
        e.key = l.key + "\\" + name;
        // Emission ends at 0.25 s and the last particle dies about 0.2 s later, so the effect is
        // over after roughly 27 ticks.
        Record r = record(e.key, 4, 0.2f);
        r.loopForever = false;
        r.duration = 0.25f;
        r.removeWhenFinished = removes;
        // The record is filed under the same key as the emitter entry, group\layer\emitter, which
        // ties the two together.
        manager().addExtendParticleData(r);
    }
    eng::Ptr<eng::Scene> scene_;
};

} // namespace

TEST_F(ParticleTree, AOneShotEffectRemovesItselfOnlyWhenEveryEmitterDid) {
    zq::ParticleGroupEditorData shot;
    shot.name = "shot";
    addEmitter(shot, "a", "e1", true);
    addEmitter(shot, "b", "e2", true);
    manager().addParticleGroupEditorData(shot);
    zq::ParticleGroupEditorData stays = shot;
    stays.name = "stays";
    // The copied layers still carry keys that begin with "shot", so they are dropped and built
    // again under the new name.
    stays.layers.clear();
    addEmitter(stays, "a", "e1", true);
    addEmitter(stays, "b", "e2", false);
    manager().addParticleGroupEditorData(stays);

    // Weak pointers do not keep the groups alive: once added, the scene owns them, and a group
    // that removes itself turns its pointer null.
    eng::Weak<zq::ParticleGroup> one = manager().createParticleGroupByName("shot");
    eng::Weak<zq::ParticleGroup> two = manager().createParticleGroupByName("stays");
    ASSERT_TRUE(one && two);
    int finished = 0, stopped = 0;
    one->setFinishedCallback([&](eng::Node*) { ++finished; });
    two->setStoppedCallback([&] { ++stopped; });
    scene_->addChild(one.get());
    scene_->addChild(two.get());
    EXPECT_TRUE(one->isRunning());
    // 20 ticks are 0.33 s: emission has stopped, but particles born in its last part are still
    // alive.
    ticks(20);
    EXPECT_GT(one->getParticleLayer("a")->getEmitter("e1")->getParticleCount(), 0);

    ticks(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(one);
    ASSERT_TRUE(two);
    // The group with a lasting emitter reports that it stopped, yet stays in the scene with that
    // one emitter counted as alive.
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(two->isRunning());
    EXPECT_EQ(two->getAliveCount(), 1);
    // Two more seconds show that the remaining group does not remove itself later on.
    ticks(120);
    EXPECT_TRUE(two && two->getParent() == scene_.get());
}

TEST_F(ParticleTree, ShowingAGroupRestartsItAndPausingTwiceWalksOnce) {
    zq::ParticleGroupEditorData keep;
    keep.name = "keep";
    addEmitter(keep, "a", "e", false);
    manager().addParticleGroupEditorData(keep);
    eng::Ptr<zq::ParticleGroup> group = manager().createParticleGroupByName("keep");
    scene_->addChild(group);
    ticks(80);
    // The raw pointer stays valid because this emitter is not removed when it finishes and the
    // test holds the group.
    ParticleSystemExtend* emitter = group->getParticleLayer("a")->getEmitter("e");
    ASSERT_FALSE(group->isRunning());
    EXPECT_EQ(emitter->getParticleCount(), 0);

    group->setVisible(true);
    EXPECT_TRUE(group->isRunning());
    ticks(5);
    EXPECT_GT(emitter->getParticleCount(), 0);

    group->setPauseEmissions(true);
    EXPECT_TRUE(emitter->isPaused());
    // The emitter is resumed behind the group's back. The group already counts as paused, so the
    // second call does not walk its emitters again and this one stays resumed.
    emitter->resumeEmissions();
    group->setPauseEmissions(true);
    EXPECT_FALSE(emitter->isPaused());
}

TEST_F(ParticleTree, AGroupMadeAtAPositionNeverReportsRunning) {
    zq::ParticleGroupEditorData shot;
    shot.name = "at";
    addEmitter(shot, "a", "e", true);
    manager().addParticleGroupEditorData(shot);
    eng::Weak<zq::ParticleGroup> group = manager().createParticleGroupByName("at", {100, 50});
    scene_->addChild(group.get());
    EXPECT_EQ(group->getPosition(), eng::Vec2(100, 50));
    ticks(5);
    EXPECT_GT(group->getParticleLayer("a")->getEmitter("e")->getParticleCount(), 0);
    // Not running even while particles are alive; the group still removes itself once its emitter
    // has finished.
    EXPECT_FALSE(group->isRunning());
    ticks(80);
    EXPECT_FALSE(group);
}

TEST_F(ParticleTree, AnEventSpawnsItsGroupBesideTheEmitter) {
    manager().initWithFile(dir_ + "none.bin"); // no file, but the default event callbacks
    // Drops whatever loading the missing file reported, as that is expected here.
    errors_.clear();
    zq::ParticleGroupEditorData spark;
    spark.name = "spark";
    addEmitter(spark, "a", "e", true);
    manager().addParticleGroupEditorData(spark);
    zq::ParticleGroupEditorData host;
    host.name = "host";
    addEmitter(host, "a", "e", true);
    manager().addParticleGroupEditorData(host);
    // This is a copy, so the event takes effect only once the record is registered again under its
    // key, and that must happen before the group is created.
    Record r = *manager().getParticleDataByNamePath("host\\a\\e");
    constexpr auto kSpawn = static_cast<float>(zq::ExtendParticleDataManager::EventType::SpawnGroup);
    r.emitterEvents.push_back({kSpawn, 50, "spark", 3, 0, ""});
    manager().addExtendParticleData(r);

    eng::Ptr<zq::ParticleGroup> group = manager().createParticleGroupByName("host");
    // Moved off the origin to tell the coordinates apart: the spawned group is a child of this
    // one, so its own position is expected to be (0, 0) and not (200, 100).
    group->setPosition(200, 100);
    scene_->addChild(group);
    // 12 ticks are 0.2 s, within the host emitter's 0.25 s, so the host has not yet finished and
    // removed itself.
    ticks(12);
    eng::Node* spawned = group->getChildByTag(zq::ExtendParticleDataManager::kSpawnedGroupTag);
    ASSERT_TRUE(spawned);
    // Beside the emitter in its group, one above the emitter's order by the event's value.
    EXPECT_EQ(spawned->getLocalZOrder(), 3);
    EXPECT_EQ(spawned->getPosition(), eng::Vec2(0, 0));
}
