// The quads of an emitter: drawn size by the particle's size lines, texture cells of clip and dynamic textures,
// the turn that follows a radius-mode movement, and one draw call for all live particles.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "tests/engine/RenderTestSupport.h"

using namespace particletest;

namespace {

// The fixture steps an emitter by calling update() directly, with no scene running, and then reads
// its quads and particle arrays. A test fills a Record, and make() registers it and creates the
// emitter from its key, so the record must be complete before make() is called.
class ParticleQuads : public ParticleTest {
protected:
    // Autoreleased emitters go first, while the manager still holds the records they were made
    // from; the base class clears the manager afterwards.
    void TearDown() override {
        eng::AutoreleasePool::drain();
        ParticleTest::TearDown();
    }
    // Takes the record by value, so the caller's copy keeps its settings. The burst interval of
    // 100 lies far beyond the duration of 10, which leaves a single burst for a test to look at.
    eng::Ptr<ParticleSystemQuadExtend> make(Record r) {
        r.continuousEmission = false;
        r.duration = 10;
        r.timeLines[T::BurstInterval] = constant(100);
        manager().addExtendParticleData(r);
        return ParticleSystemQuadExtend::createWithExtendParticalDataNamePath(r.emitterKey);
    }
};

// Texture corners of a quad: top left in u0, v0 and bottom right in u1, v1. Equality is exact,
// which works because quarters and halves have exact float values.
struct Uv {
    float u0, v0, u1, v1;
    bool operator==(const Uv&) const = default;
};
// Lets a failed comparison print the cells as readable ranges.
std::ostream& operator<<(std::ostream& os, const Uv& uv) {
    return os << "u " << uv.u0 << ".." << uv.u1 << " v " << uv.v0 << ".." << uv.v1;
}
Uv uvOf(const eng::Quad& q) {
    return {q.tl.uv.x, q.tl.uv.y, q.br.uv.x, q.br.uv.y};
}

} // namespace

TEST_F(ParticleQuads, TheSizeLineScalesTheDrawnSizeOnly) {
    Record r = record("g\\l\\size", 1, 1);
    r.timeLines[T::StartSize] = constant(20);
    r.timeLines[T::EndSize] = constant(20);
    r.timeLines[T::SizePercent] = keys({{0, 100}, {50, 50}, {100, 100}});
    auto s = make(r);
    // 30 ticks of 1/60 s are half of the 1 s life, where the size line reads 50 %: 20 * 50 / 100 =
    // 10.
    for (int i = 0; i < 30; ++i)
        s->update(kTick);
    const eng::Quad& q = s->getQuads()[0];
    EXPECT_NEAR(q.tr.pos.x - q.tl.pos.x, 10.f, 0.01f);
    EXPECT_NEAR(q.tl.pos.y - q.bl.pos.y, 10.f, 0.01f);
    // The percentage goes into the quad and must not be written back to the particle's own size.
    EXPECT_EQ(s->getParticleData().size[0], 20.f);
}

TEST_F(ParticleQuads, DynamicCellsStepThroughTheClipGrid) {
    manager().addParticleClipTextureData({"clip", "", 4, 2});
    zq::ParticleDynamicTextrueData anim;
    anim.name = "anim";
    anim.clipTextureName = "clip";
    anim.playMode = 1;
    // Pairs of a cell and the number of updates it is shown for. They add up to 5 updates while
    // the loop runs 8, so the last three show that this play mode holds the final cell instead of
    // starting over.
    anim.frames = {{5, 3}, {1, 2}};
    manager().addParticleDynamicTextrueData(anim);
    Record r = record("g\\l\\cells", 1, 10);
    r.dynamicTextureName = "anim";
    auto s = make(r);
    std::vector<Uv> shown;
    for (int i = 0; i < 8; ++i) {
        s->update(kTick);
        shown.push_back(uvOf(s->getQuads()[0]));
    }
    // Cell 5 of 4 x 2 for three updates, then cell 1 for the rest of the life.
    const Uv cell5{0.25f, 0.5f, 0.5f, 1.f}, cell1{0.25f, 0.f, 0.5f, 0.5f};
    // With 4 columns and 2 rows, cell 5 is column 5 % 4 = 1 in row 5 / 4 = 1, hence u 0.25..0.5
    // and v 0.5..1. Cell 1 is the same column in row 0.
    EXPECT_EQ(shown, (std::vector<Uv>{cell5, cell5, cell5, cell1, cell1, cell1, cell1, cell1}));
}

TEST_F(ParticleQuads, ARadiusParticleMovingUpIsTurnedHalfWay) {
    Record r = record("g\\l\\up", 1, 10);
    r.emitterMode = 1;
    r.rotationFollowsDirection = true;
    r.positionType = 2;
    // At angle 270 a growing radius carries the particle straight up: x stays 0 while y rises. The
    // radius gains 100 over a life of 10 s, about 0.17 per tick, so the turn has to work from a
    // very small movement.
    r.timeLines[T::Angle] = constant(270);
    r.timeLines[T::StartRadius] = constant(10);
    r.timeLines[T::EndRadius] = constant(110);
    r.timeLines[T::StartSize] = constant(20);
    r.timeLines[T::EndSize] = constant(20);
    auto s = make(r);
    s->update(kTick);
    s->update(kTick);
    const eng::Quad& q = s->getQuads()[0];
    const auto& p = s->getParticleData();
    EXPECT_NEAR(p.posx[0], 0.f, 1e-3f);
    EXPECT_GT(p.posy[0], p.prevPosY[0]);
    // Turned by about 180 degrees: the top-left corner lies to the lower right of the centre.
    EXPECT_NEAR(q.tl.pos.x - p.posx[0], 10.f, 0.1f);
    EXPECT_NEAR(q.tl.pos.y - p.posy[0], -10.f, 0.1f);
}

TEST_F(ParticleQuads, AllLiveParticlesAreOneDrawCall) {
    std::string error;
    eng::GLContext* gl = rendertest::sharedContext(error);
    if (!gl)
        GTEST_SKIP() << "no offscreen GL context: " << error;
    Record r = record("g\\l\\many", 20, 10);
    r.totalParticles = 20;
    r.timeLines[T::EmitWidth] = constant(40);
    auto s = make(r);
    s->update(kTick);
    // The quad count below means something only if the whole burst is alive, so the test stops
    // here otherwise.
    ASSERT_EQ(s->getParticleCount(), 20);
    eng::View view;
    view.setFrameSize({rendertest::kFrame, rendertest::kFrame});
    view.setDesignResolutionSize(rendertest::kFrame, rendertest::kFrame, eng::ResolutionPolicy::ExactFit);
    eng::Renderer renderer;
    // The emitter is visited by hand between beginFrame and endFrame, and the counters are read
    // once the frame has ended.
    renderer.beginFrame(view);
    s->visit(renderer, renderer.projection(), eng::kTransformDirty);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrame().quads, 20);
}
