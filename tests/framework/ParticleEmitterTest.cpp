// The emitter's behaviour frame by frame: how many particles it emits, continuous and in bursts, its loops and
// finish, start values, events, deaths and the slot compaction, and that a seed fixes every draw.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"

#include <algorithm>
#include <cmath>

using namespace particletest;

namespace {

class ParticleEmitter : public ParticleTest {
protected:
    // The record must be registered before the create call, which finds it by its key alone. The
    // returned Ptr holds the system, so it stays alive when the pool is drained.
    eng::Ptr<ParticleSystemQuadExtend> make(const Record& r) {
        manager().addExtendParticleData(r);
        return ParticleSystemQuadExtend::createWithExtendParticalDataNamePath(r.emitterKey);
    }
    // Drives update directly, without a director or scene. The expected numbers below count sixty
    // ticks to a second.
    static void run(ParticleSystemExtend& s, int ticks) {
        for (int i = 0; i < ticks; ++i)
            s.update(kTick);
    }
    // Objects still waiting in the pool are released first, before the base fixture is taken down.
    void TearDown() override {
        eng::AutoreleasePool::drain();
        ParticleTest::TearDown();
    }
};

// A total of 50 leaves free slots for several bursts. An interval of 0 sets no BurstInterval line
// at all, which is how a record asks for its amount on every frame.
Record burst(const std::string& key, float amount, float life, float interval) {
    Record r = record(key, amount, life);
    r.continuousEmission = false;
    r.totalParticles = 50;
    r.duration = 10;
    if (interval > 0)
        r.timeLines[T::BurstInterval] = constant(interval);
    return r;
}

// atan2 gives -180 to 180, and negative results are moved up by a full turn: y = -1, x = 0 gives
// -90 and so 270. Rounding absorbs float error, but an angle a hair below 0 becomes 360, not 0.
float degrees(float y, float x) {
    float d = std::atan2(y, x) * 180.f / 3.14159265f;
    return std::round(d < 0 ? d + 360 : d);
}

} // namespace

// The rate is the amount, capped at the total, divided by the life. 50 over 5 seconds is 10 a
// second; 500 with a total of 20 is capped to 20, so 4 a second, and ten seconds of that would
// emit 40 while only 20 can be alive.
TEST_F(ParticleEmitter, ContinuousEmissionFollowsAmountOverLife) {
    struct Case {
        const char* what;
        float amount, life;
        int total, ticks, want;
    } cases[] = {
        {"an amount of 0 emits nothing", 0, 5, 20, 30, 0},
        {"a tiny amount still emits one on the first frame", 0.01f, 5, 20, 30, 1},
        {"ten a second for a second", 50, 5, 50, 60, 10},
        {"the amount is capped at the total", 500, 5, 20, 60, 4},
        {"never more than the total alive", 500, 5, 20, 600, 20},
        {"a life of 0 gives a rate of 0", 50, 0, 20, 30, 0},
    };
    for (const Case& c : cases) {
        // The case's text goes into the key, so each case registers a record of its own.
        Record r = record("g\\l\\" + std::string(c.what), c.amount, c.life);
        r.totalParticles = c.total;
        r.duration = 10;
        auto s = make(r);
        ASSERT_TRUE(s) << c.what;
        run(*s, c.ticks);
        // Larger counts may be off by one because emission falls on frame boundaries. Expected
        // counts of 0 and 1 are exact, or the two could not be told apart.
        EXPECT_NEAR(s->getParticleCount(), c.want, c.want >= 4 ? 1 : 0) << c.what;
    }
}

TEST_F(ParticleEmitter, BurstsComeAtOnceThenEveryInterval) {
    auto s = make(burst("g\\l\\b", 10, 5, 0.5f));
    run(*s, 1);
    EXPECT_EQ(s->getParticleCount(), 10);
    // Thirty ticks have now passed, just about the half-second interval, and the second burst is
    // not yet due. The next five ticks go clearly past it, so rounding in the summed time doesn't
    // matter. With a life of 5 nothing dies meanwhile.
    run(*s, 29);
    EXPECT_EQ(s->getParticleCount(), 10);
    run(*s, 5);
    EXPECT_EQ(s->getParticleCount(), 20);

    // Without an interval the amount comes every frame, up to the free slots.
    Record every = burst("g\\l\\every", 3, 5, 0);
    // The fourth frame wants 3 more, but 9 of 10 slots are taken, so it adds 1.
    every.totalParticles = 10;
    auto e = make(every);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        run(*e, 1);
        counts.push_back(e->getParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 6, 9, 10}));
}

TEST_F(ParticleEmitter, LoopsEmitForTheirDurationsThenTheSystemFinishes) {
    Record r = record("g\\l\\loop", 5, 0.25f); // 20 a second
    r.loopForever = false;
    r.loopCount = 2;
    r.duration = 0.5f;
    auto s = make(r);
    // The callback captures tick by reference and so records the update in progress. The three
    // loops below share the counter and carry on from each other.
    int finishedAt = -1, tick = 0;
    s->setFinishedCallback([&](ParticleSystemExtend*) { finishedAt = tick; });
    // Two loops of 0.5 seconds end at tick 60. Stopping at 58 and then at 64 checks both sides of
    // that moment without depending on the exact frame.
    for (; tick < 58; ++tick)
        s->update(kTick);
    EXPECT_FALSE(s->isPaused());
    EXPECT_EQ(s->getLoopsDone(), 1);
    for (; tick < 64; ++tick)
        s->update(kTick);
    EXPECT_TRUE(s->isPaused());
    EXPECT_EQ(s->getLoopsDone(), 2);
    // The limit of 200 ends the wait if the callback never comes; finishedAt is then still -1 and
    // the check below fails.
    for (; tick < 200 && finishedAt < 0; ++tick)
        s->update(kTick);
    // Elapsed restarts after the last loop: no sooner than (loops + 1) x duration, once the last particles died.
    EXPECT_GE(finishedAt, 89);
    // Three times 0.5 seconds is 90 ticks, and the 90th update has index 89; the few ticks above
    // that allow for rounding.
    EXPECT_LE(finishedAt, 92);
    EXPECT_EQ(s->getParticleCount(), 0);

    Record forever = record("g\\l\\forever", 5, 0.25f);
    forever.duration = 0.5f;
    auto f = make(forever);
    bool finished = false;
    f->setFinishedCallback([&](ParticleSystemExtend*) { finished = true; });
    // Five seconds cover ten durations, so a system that counted loops here would have finished.
    run(*f, 300);
    EXPECT_FALSE(finished);
    EXPECT_GT(f->getParticleCount(), 0);
}

TEST_F(ParticleEmitter, TheSeedFixesEveryDraw) {
    // With an interval of 10 seconds just one burst falls within the ten ticks, and the variance
    // lines make the positions depend on the random draws.
    Record r = burst("g\\l\\seed", 20, 1, 10);
    r.timeLines[T::Angle] = constant(90);
    r.timeLines[T::AngleVar] = constant(180);
    r.timeLines[T::Speed] = constant(100);
    r.timeLines[T::SpeedVar] = constant(50);
    r.timeLines[T::EmitWidth] = constant(40);
    auto positions = [&](uint64_t seed) {
        // Seeding must come before make, so that every draw made for the system follows from the
        // seed.
        eng::random::seedAll(seed);
        auto s = make(r);
        run(*s, 10);
        // The pair is compared after the system has gone, so it has to carry copies of the
        // positions.
        return std::make_pair(s->getParticleData().posx, s->getParticleData().posy);
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleEmitter, EvenlySpreadAnglesStepAcrossTheSpread) {
    Record r = burst("g\\l\\even", 4, 1, 10);
    r.evenlySpreadAngles = true;
    r.timeLines[T::Angle] = constant(90);
    // The spread runs from 90 - 90 = 0 to 90 + 90 = 180 degrees. Four particles divide it into
    // steps of 180 / 4 = 45 starting at the lower edge, so 180 itself is not reached.
    r.timeLines[T::SpreadHalfWidth] = constant(90);
    r.timeLines[T::Speed] = constant(100);
    auto s = make(r);
    run(*s, 1);
    const auto& p = s->getParticleData();
    std::vector<float> angles;
    for (int i = 0; i < s->getParticleCount(); ++i)
        angles.push_back(degrees(p.dirY[static_cast<std::size_t>(i)], p.dirX[static_cast<std::size_t>(i)]));
    EXPECT_EQ(angles, (std::vector<float>{0, 45, 90, 135}));
}

TEST_F(ParticleEmitter, ColourChangeModesChangeOnlyTheirChannels) {
    struct Case {
        int mode;
        bool rgbChanges, alphaChanges;
    } cases[] = {{0, true, true}, {1, false, false}, {2, false, true}, {3, true, false}};
    for (const Case& c : cases) {
        Record r = burst("g\\l\\colour" + std::to_string(c.mode), 1, 1, 10);
        r.colorChangeMode = c.mode;
        // Relies on the four channel lines being numbered consecutively from red to alpha. Red and
        // alpha go from 255 to 0, green from 0 to 255, and blue stays at 0.
        for (int i = 0; i < 4; ++i) {
            r.timeLines[T::StartRed + i] = constant(i == 0 || i == 3 ? 255 : 0);
            r.timeLines[T::EndRed + i] = constant(i == 1 ? 255 : 0);
        }
        auto s = make(r);
        // Half of the one-second life has passed, so a changing channel is near 0.5 on its 0 to 1
        // scale, far from the 0.9 and 0.1 limits below.
        run(*s, 30);
        const auto& p = s->getParticleData();
        EXPECT_EQ(p.colorR[0] < 0.9f, c.rgbChanges) << c.mode;
        EXPECT_EQ(p.colorG[0] > 0.1f, c.rgbChanges) << c.mode;
        EXPECT_EQ(p.colorA[0] < 0.9f, c.alphaChanges) << c.mode;
    }
}

TEST_F(ParticleEmitter, EventsFireOnceWhenTheirTimeIsPassed) {
    constexpr int kCounted = 5;
    int particleEvents = 0, emitterEvents = 0;
    manager().registGlobleParticleEventCallBack(
        kCounted, [&](int, const std::string& name, int, float, const std::string&, eng::Node*, eng::Node*, float,
                      float) { ++(name == "half" ? particleEvents : emitterEvents); });
    Record r = burst("g\\l\\events", 3, 1, 100);
    // Event times are percentages: 50 of a one-second life and 25 of this two-second duration both
    // fall at half a second, tick 30. The checks at 29 and 31 ticks stand on either side.
    r.duration = 2;
    r.particleEvents.push_back({kCounted, 50, "half", 0, 0, ""});
    r.emitterEvents.push_back({kCounted, 25, "quarter", 0, 0, ""});
    auto s = make(r);
    run(*s, 29);
    EXPECT_EQ(particleEvents, 0);
    run(*s, 2);
    // A particle event fires for each particle, here 3, but an emitter event once for the system.
    EXPECT_EQ(particleEvents, 3);
    EXPECT_EQ(emitterEvents, 1);
    // At 91 ticks the particles are dead and the duration has not run out, so neither event has a
    // reason to come again.
    run(*s, 60);
    EXPECT_EQ(particleEvents, 3);
    EXPECT_EQ(emitterEvents, 1);
}

TEST_F(ParticleEmitter, ADyingParticleSpawnsItsGroupAndHandsItsSlotToTheLast) {
    // A group built by hand must set the names and keys the reader would otherwise fill in. Its
    // layer has no emitters, as only the spawned node is counted.
    zq::ParticleGroupEditorData pop;
    pop.name = "pop";
    pop.layers["l"].name = "l";
    pop.layers["l"].key = "pop\\l";
    manager().addParticleGroupEditorData(pop);

    Record r = burst("g\\l\\dies", 3, 0.5f, 100);
    r.totalParticles = 3;
    r.deathGroupName = "pop";
    r.timeLines[T::LifeVar] = constant(0.3f);
    // A sub-emitter's record is found under its parent's key plus its own name, so this key must
    // extend "g\l\dies".
    Record child = record("g\\l\\dies\\sub", 1, 1);
    manager().addExtendParticleData(child);

    // A seed whose first particle dies first.
    for (uint64_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 100u);
        eng::random::seedAll(seed);
        auto s = make(r);
        // Added before the first tick, so that the burst's three particles each receive a
        // sub-emitter.
        s->addParticleSystem({"sub"}, 0);
        run(*s, 1);
        const auto& p = s->getParticleData();
        // Slot 0 must hold the shortest life. If the last slot died first, nothing would have to
        // move.
        if (!(p.lifeAtBirth[0] < p.lifeAtBirth[1] && p.lifeAtBirth[0] < p.lifeAtBirth[2]))
            continue;
        // This is a reference to the system's own list, as p is to its particle data, so both show
        // the new order after the death.
        const auto& subs = *s->getSubEmitters("sub");
        ASSERT_EQ(subs.size(), 3u);
        ParticleSystemExtend* dyingSub = subs[0].get();
        ParticleSystemExtend* lastSub = subs[2].get();
        // Copied now, because the dying particle's slot is checked against it after the
        // compaction.
        float lastLife = p.lifeAtBirth[2];
        EXPECT_FALSE(dyingSub->isPaused());
        while (s->getParticleCount() == 3)
            run(*s, 1);
        EXPECT_EQ(s->getParticleCount(), 2);
        EXPECT_EQ(p.lifeAtBirth[0], lastLife);
        // The sub-emitters trade places rather than being overwritten: the survivor's follows its
        // particle into slot 0, and the dead one's is kept, paused, behind the living ones.
        EXPECT_EQ(subs[0].get(), lastSub);
        EXPECT_EQ(subs[2].get(), dyingSub);
        EXPECT_TRUE(dyingSub->isPaused());
        int spawned = 0;
        // The tag picks out the spawned group from whatever other children the system has.
        for (eng::Node* child : s->getChildren())
            spawned += child->getTag() == zq::ExtendParticleDataManager::kSpawnedGroupTag;
        EXPECT_EQ(spawned, 1);
        break;
    }
}

TEST_F(ParticleEmitter, AMissingRecordMakesNoSystem) {
    EXPECT_FALSE(ParticleSystemQuadExtend::createWithExtendParticalDataNamePath("no\\such\\key"));
    // A plain system keeps its settings and does not update.
    auto plain = eng::Ptr<ParticleSystemQuadExtend>(ParticleSystemQuadExtend::createWithTotalParticles(5));
    ASSERT_TRUE(plain);
    run(*plain, 10);
    EXPECT_EQ(plain->getParticleCount(), 0);
    EXPECT_EQ(plain->getDescription(), "<ParticleSystemQuadExtend | Tag = -1, Total Particles = 5>");

    // However many particles a list or a caller asks for, no system is sized past the ceiling.
    constexpr int kMost = Record::kMostParticles;
    // Forgets anything reported so far, so the count below covers just the two create calls.
    errors_.clear();
    EXPECT_TRUE(ParticleSystemQuadExtend::createWithTotalParticles(kMost));
    EXPECT_FALSE(ParticleSystemQuadExtend::createWithTotalParticles(kMost + 1));
    EXPECT_EQ(errors_.size(), 1u);
    // The setter refuses a number above the ceiling and keeps the old total instead of clamping
    // it.
    plain->setTotalParticles(0x7FFFFFFF);
    EXPECT_EQ(plain->getTotalParticles(), 5);
}

TEST_F(ParticleEmitter, CreateZonesPlaceTheStartPositions) {
    // An ellipse's rim: every particle on (x / a)^2 + (y / b)^2 = 1.
    Record rim = burst("g\\l\\rim", 40, 5, 100);
    rim.createZoneType = 1;
    rim.ellipseEdgeOnly = true;
    // Width and height are full extents, so the half axes are 50 and 20, the divisors used below.
    rim.timeLines[T::EmitWidth] = constant(100);
    rim.timeLines[T::EmitHeight] = constant(40);
    auto e = make(rim);
    // A step of zero time emits the burst but moves nothing, so the positions read are the start
    // positions.
    e->update(0);
    ASSERT_EQ(e->getParticleCount(), 40);
    const auto& p = e->getParticleData();
    for (int i = 0; i < 40; ++i) {
        float x = p.posx[static_cast<std::size_t>(i)] / 50, y = p.posy[static_cast<std::size_t>(i)] / 20;
        EXPECT_NEAR(x * x + y * y, 1.f, 1e-3f) << i;
    }

    // A custom zone's pixel, measured from its anchor with y turned up.
    Record custom = burst("g\\l\\custom", 1, 5, 100);
    custom.createZoneType = 2;
    custom.createZoneName = "zone";
    zq::ParticleCustomCreateZoneData zone;
    zone.name = "zone";
    zone.anchorX = 2;
    zone.anchorY = 1;
    zone.points = {(5 << 16) | 3};
    manager().addParticleCustomCreateZoneData(zone);
    auto c = make(custom);
    c->update(0);
    // x is 5 - 2 = 3; y is turned up, so it is 1 - 3 = -2.
    EXPECT_EQ(c->getParticleData().posx[0], 3.f);
    EXPECT_EQ(c->getParticleData().posy[0], -2.f);
}

TEST_F(ParticleEmitter, PlainSystemsReadTheirPropertyList) {
    std::string path = put("fx/spark.plist", qbtest::text(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><real>12</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>1</integer>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>loop</key><true/>
</dict></plist>)"));
    auto& lists = zq::ParticleDataManager::getInstance();
    const auto& dict = lists.getParticleValueMapBy(path);
    EXPECT_EQ(dict.at("maxParticles"), "12");
    EXPECT_EQ(dict.at("loop"), "true");
    // The same address shows that the second request returns the stored map rather than a new one.
    EXPECT_EQ(&lists.getParticleValueMapBy(path), &dict);
    auto plain = eng::Ptr<ParticleSystemQuadExtend>(ParticleSystemQuadExtend::create(path));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getTotalParticles(), 12);
    EXPECT_EQ(plain->getEmitterMode(), ParticleSystemExtend::Mode::Radius);
    EXPECT_TRUE(plain->isBlendAdditive());

    EXPECT_TRUE(lists.getParticleValueMapBy(dir_ + "none.plist").empty());
    EXPECT_EQ(errors_.size(), 1u);
    // The miss is remembered too: asking again for the missing list reports no second error.
    lists.getParticleValueMapBy(dir_ + "none.plist");
    EXPECT_EQ(errors_.size(), 1u);
}
