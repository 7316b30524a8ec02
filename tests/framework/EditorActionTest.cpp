// Editor actions: reading "gameaction.bin", building every action kind and running records on nodes in a real
// director.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/action/PlimoActionCreater.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::ActionKind;
using zq::PlimoActionDataManager;

namespace {

constexpr float kTick = eng::Director::kTickSeconds;

// Writes the low 16 bits, high byte first. A negative number comes out in two's complement, so -1
// gives ff ff.
Bytes be16(int v) {
    return {uint8_t(v >> 8), uint8_t(v)};
}
// Takes 64 bits so that signed values and a full unsigned colour such as 0xffffffff both fit. The
// low 32 bits are written: -20 gives ff ff ff ec.
Bytes be32(int64_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}
// Strings carry a 16-bit byte count and no terminator, so "Spawn" takes 2 + 5 bytes.
Bytes str(const std::string& s) {
    return cat({be16(int(s.size())), text(s)});
}

// A "gameaction.bin" written by hand from the format: kinds 0 to 6 (3 and 5 with unusual parameter kinds) and four
// records.
const Bytes kFixture = cat({
    be16(7), // seven action kinds
    str("Sequence"),
    be16(0),
    str("Spawn"),
    be16(0),
    str("RepeatForever"),
    be16(0),
    str("Repeat"),
    be16(1),
    be16(2), // times as int16
    str("MoveTo"),
    be16(2),
    be16(3),
    be16(5), // duration, point in hundredths
    str("MoveBy"),
    be16(2),
    be16(3),
    be16(4), // duration, unscaled point
    str("ScaleTo"),
    be16(3),
    be16(3),
    be16(3),
    be16(3), //
    be16(4), // four records
    // 0: nothing at all
    {0x00},
    be16(0),
    // 1: an initial state and a sequence of a move and a repeated move
    {0x01},
    be32(10),
    be32(-20),
    be32(150),
    be32(50),
    be16(0),
    be16(0),
    be16(90),
    {0x80, 0xff, 0x00, 0x10}, //
    be16(1),                  // has an action
    be16(0),
    be16(0),
    be16(2), //   sequence, no parameters, two children
    be16(4),
    be16(2),
    be32(150), //     move to, 1.5 s,
    be32(150),
    be32(150),
    be16(0), //       to (1.5, 1.5); no children
    be16(3),
    be16(2),
    be16(3), //     repeat 3 times, and a second parameter past the declared one (no bytes)
    be16(1), //       one child:
    be16(5),
    be16(2),
    be32(150), //         move by, 1.5 s (the same float: the same pool index)
    be32(3),
    be32(4),
    be16(0), //         by (3, 4) unscaled; no children
    // 2: an initial-state byte that is not 1, and an action node of type -1
    {0x02},
    be16(1),
    be16(-1),
    // 3: a has-action value that is not 1
    {0x00},
    be16(5),
});
// The number of records written into the fixture above. The cut-file test relies on it, so it must
// change together with the bytes.
constexpr int kFixtureRecords = 4;
// Record 1 moves once for 1.5 s and then repeats a 1.5 s move three times, 6 s in all.
constexpr float kFixtureSeconds = 1.5f + 3 * 1.5f;

// Builds "gameaction.bin" files for the tests: each parameter carries its kind, and section 1 declares for every
// action kind the parameter kinds of its first use.
struct P {
    // How the value is stored: 1 is an int, 3 a number in hundredths, 5 a point in hundredths, 6
    // three whole ints and 7 a text. These are the kinds the builder's helpers make.
    int kind;
    // The numbers as they go into the file, already scaled, each written as 32 bits. Empty for a
    // text.
    std::vector<int64_t> values;
    std::string text;
};
// Rounds to whole hundredths, because truncation would lose one where the product falls just
// short: 0.29 * 100 is slightly under 29 in binary.
P f(double v) {
    return {3, {int64_t(std::lround(v * 100))}, {}};
}
P i32(int v) {
    return {1, {v}, {}};
}
P pt(double x, double y) {
    return {5, {int64_t(std::lround(x * 100)), int64_t(std::lround(y * 100))}, {}};
}
// The three parts are whole numbers and, unlike those of a point, are not multiplied by 100.
P v3(int x, int y, int z) {
    return {6, {x, y, z}, {}};
}
P s(const std::string& t) {
    return {7, {}, t};
}
// An action node as it will be written: a type number, its parameters in file order and its
// children. The type is a plain int so that tests can also write numbers that build no action.
struct N {
    int type;
    std::vector<P> params;
    std::vector<N> children;
};
// A record: an optional action and an optional initial state. Without an action the has-action
// value is written as 0.
struct R {
    std::optional<N> action;
    // The fields after this one reach the file only when it is set. Scales are in hundredths, so
    // the default of 100 means 1.
    bool init = false;
    int x = 0, y = 0, scaleX = 100, scaleY = 100;
    uint32_t argb = 0xffffffff;
};

class FileBuilder {
public:
    // Works in two passes, because the list of kinds stands before the records in the file: first
    // all nodes are visited to collect the parameter kinds, then the kinds and the records are
    // written.
    Bytes build(const std::vector<R>& records) {
        for (const auto& r : records)
            if (r.action)
                declare(*r.action);
        // The reader finds a kind by its position, so the list must run without gaps from 0 to the
        // highest type used. If that is 5, six entries are written, and unused ones get a name and
        // no parameters.
        Bytes out = be16(int(kinds_.empty() ? 0 : kinds_.rbegin()->first + 1));
        for (int k = 0; !kinds_.empty() && k <= kinds_.rbegin()->first; ++k) {
            auto it = kinds_.find(k);
            const std::vector<int> none;
            const auto& list = it == kinds_.end() ? none : it->second;
            out = cat({out, str("k" + std::to_string(k)), be16(int(list.size()))});
            for (int kind : list)
                out = cat({out, be16(kind)});
        }
        out = cat({out, be16(int(records.size()))});
        for (const auto& r : records) {
            // The order must match the reader: the flag byte, offset and scales as 32 bits, three
            // rotations as 16 bits, then the colour with alpha first. Rotations are written as 0
            // because no built record needs one.
            if (r.init)
                out = cat({out,
                           {0x01},
                           be32(r.x),
                           be32(r.y),
                           be32(r.scaleX),
                           be32(r.scaleY),
                           be16(0),
                           be16(0),
                           be16(0),
                           be32(r.argb)});
            else
                out = cat({out, {0x00}});
            out = cat({out, be16(r.action ? 1 : 0)});
            if (r.action)
                out = cat({out, node(*r.action)});
        }
        return out;
    }

private:
    // The first use of a type fixes its parameter kinds, and the reader relies on them to know how
    // many bytes each parameter takes. Later uses in the same file must therefore keep to the same
    // kinds in the same order.
    void declare(const N& n) {
        if (!kinds_.count(n.type)) {
            auto& list = kinds_[n.type];
            for (const auto& p : n.params)
                list.push_back(p.kind);
        }
        // Children are visited even when this type is already declared, since they may bring types
        // not yet seen.
        for (const auto& c : n.children)
            declare(c);
    }
    // Writes the type, the parameter count, the parameters, the child count and then the children,
    // each in the same form. The counts are what tell the reader where a node ends.
    Bytes node(const N& n) {
        Bytes out = cat({be16(n.type), be16(int(n.params.size()))});
        for (const auto& p : n.params) {
            // A text has no numbers, so the loop below adds nothing to it; the other kinds skip
            // this step and write their values.
            if (p.kind == 7)
                out = cat({out, str(p.text)});
            for (auto v : p.values)
                out = cat({out, be32(v)});
        }
        out = cat({out, be16(int(n.children.size()))});
        for (const auto& c : n.children)
            out = cat({out, node(c)});
        return out;
    }
    // Parameter kinds by action type. It must stay an ordered map, because build takes the highest
    // type from its last entry.
    std::map<int, std::vector<int>> kinds_;
};

// Names the type through the enum, for nodes of known kinds. Tests that need a bare number fill in
// the node directly.
N k(ActionKind kind, std::vector<P> params = {}, std::vector<N> children = {}) {
    return {int(kind), std::move(params), std::move(children)};
}

// Every state an action can leave on a node.
struct State {
    eng::Vec2 position;
    float scaleX, scaleY, skewX, skewY;
    eng::Vec3 rotation;
    int opacity;
    eng::Rgb color;
    bool visible, attached;
};

State stateOf(const eng::Node* n) {
    return {n->getPosition(),   n->getScaleX(),  n->getScaleY(), n->getSkewX(),  n->getSkewY(),
            n->getRotation3D(), n->getOpacity(), n->getColor(),  n->isVisible(), n->getParent() != nullptr};
}

// Allows a small difference in the floats, since two separately stepped actions need not agree to
// the last bit. Opacity, colour, visibility and attachment must match exactly. The text names the
// case and tick in a failure.
void expectSame(const State& a, const State& b, const std::string& what) {
    constexpr float kNear = 1e-3f;
    EXPECT_NEAR(a.position.x, b.position.x, kNear) << what;
    EXPECT_NEAR(a.position.y, b.position.y, kNear) << what;
    EXPECT_NEAR(a.scaleX, b.scaleX, kNear) << what;
    EXPECT_NEAR(a.scaleY, b.scaleY, kNear) << what;
    EXPECT_NEAR(a.skewX, b.skewX, kNear) << what;
    EXPECT_NEAR(a.skewY, b.skewY, kNear) << what;
    EXPECT_NEAR(a.rotation.x, b.rotation.x, kNear) << what;
    EXPECT_NEAR(a.rotation.y, b.rotation.y, kNear) << what;
    EXPECT_NEAR(a.rotation.z, b.rotation.z, kNear) << what;
    EXPECT_EQ(a.opacity, b.opacity) << what;
    EXPECT_EQ(a.color, b.color) << what;
    EXPECT_EQ(a.visible, b.visible) << what;
    EXPECT_EQ(a.attached, b.attached) << what;
}

// Makes a full path into the built assets. It doubles as the audio engine's resolver, so sound
// names in records can stay relative.
std::string builtPath(const std::string& path) {
    return std::string(QB_BUILT_ASSETS) + "/" + path;
}

class EditorActionTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // The director is shared by the whole process, so the last test's scene is dropped before
        // a fresh one starts. Nodes need this running scene for their actions to be stepped.
        director().reset();
        director().runWithScene(eng::Scene::create());
        // The resolver is in place before the engine starts. The silent output lets sounds be
        // started and counted without a sound device.
        eng::AudioEngine::setPathResolver(builtPath);
        eng::AudioEngine::init(eng::AudioOutput::Silent);
        zq::SoundManager::getInstance().scheduleFrameUpdate();
        zq::PlimoActionCreater::getInstance().init();
        // The hooks and the callback below capture this fixture, while the creater is a singleton
        // that outlives it. TearDown has to take both away again.
        zq::PlimoActionCreater::getInstance().setFormHooks(recordingHooks());
        zq::PlimoActionCreater::getInstance().setCustomActionFunction(
            [this](int v) { calls_.push_back("custom " + std::to_string(v)); });
    }
    void TearDown() override {
        // Cleared first, because from here on nothing may call into a fixture that is about to be
        // destroyed.
        zq::PlimoActionCreater::getInstance().setFormHooks({});
        zq::PlimoActionCreater::getInstance().setCustomActionFunction(nullptr);
        // Sounds are stopped while the audio engine is still running, before it is ended below.
        zq::SoundManager::getInstance().setAllSoundStop();
        director().reset();
        eng::AudioEngine::end();
        eng::AudioEngine::setPathResolver(nullptr);
        ScratchTest::TearDown();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static PlimoActionDataManager& data() { return PlimoActionDataManager::getInstance(); }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            director().tick();
    }
    // Rounds up to whole ticks and adds two: the first tick only shows an action's start, and the
    // other leaves room for float rounding. With sixty ticks a second, 1.5 s gives 90 + 2 = 92.
    static int ticksFor(float seconds) { return int(std::ceil(seconds / kTick)) + 2; }

    // Copies the bytes into the fixture first, so the memory the stream points to stays valid
    // after the caller's temporary is gone. Each load replaces the data of the previous one.
    void load(const Bytes& bytes) {
        file_ = bytes;
        zq::InputStream in(file_.data(), uint32_t(file_.size()));
        data().read(in, "gameaction.bin");
    }
    void load(const std::vector<R>& records) { load(FileBuilder().build(records)); }

    // Adds a plain node to the running scene, which keeps it alive, so the returned pointer is
    // good as long as the node stays there. A form name makes the hooks treat it as a UI element
    // of that form.
    eng::Node* addNode(const std::string& uiForm = {}) {
        eng::Node* n = eng::Node::create();
        director().getRunningScene()->addChild(n);
        if (!uiForm.empty())
            uiForms_[n] = uiForm;
        return n;
    }

    // Hooks that note every call, and treat nodes given a form name as UI elements.
    zq::ActionFormHooks recordingHooks() {
        zq::ActionFormHooks h;
        auto note = [this](std::string what) { calls_.push_back(std::move(what)); };
        // Returns a pointer into the map, which stays valid while other nodes are added because
        // map entries do not move. Null means that the node is no UI element.
        h.formNameOf = [this](eng::Node* n) -> const std::string* {
            auto it = uiForms_.find(n);
            return it == uiForms_.end() ? nullptr : &it->second;
        };
        h.closeForm = [note](const std::string& f) { note("close " + f); };
        h.replaceMainForm = [note](const std::string& f) { note("main " + f); };
        h.popUpForm = [note](const std::string& f) { note("popup " + f); };
        h.removePopUpForm = [note](const std::string& f) { note("remove " + f); };
        h.removeTopPopUpForm = [note] { note("remove top"); };
        h.runPopUpOutAction = [note](const std::string& f) { note("out " + f); };
        h.runTopPopUpOutAction = [note] { note("out top"); };
        h.setElementTouchEnabled = [note](eng::Node*, bool on) { note(on ? "touch on" : "touch off"); };
        h.setFormTouchEnabled = [note](const std::string& f, bool on) {
            note("form touch " + f + (on ? " on" : " off"));
        };
        // Notes the call even when there is no target, so a test can check the arguments alone.
        // The target is looked up at the time of the call, so it may be set after the hooks are
        // installed.
        h.findFormElement = [this, note](zq::ActionFormHooks::FormKind kind, const std::string& f,
                                         const std::string& e) -> eng::Node* {
            note("find " + std::to_string(int(kind)) + " " + f + "/" + e);
            return target_;
        };
        h.findElementChild = [this, note](eng::Node*, const std::string& name) -> eng::Node* {
            note("child " + name);
            return target_;
        };
        return h;
    }

    // The bytes of the last load, kept for the stream that reads them.
    Bytes file_;
    std::map<eng::Node*, std::string> uiForms_;
    std::vector<std::string> calls_;
    // The node both find hooks return; null until a test sets it.
    eng::Node* target_ = nullptr;
};

} // namespace

TEST_F(EditorActionTest, ReadsTheFixtureKindsPoolsAndRecords) {
    load(kFixture);
    EXPECT_TRUE(errors_.empty());
    ASSERT_EQ(data().getSourceActionTypeCount(), 7);
    const auto& repeat = *data().getSourceActionType(3);
    EXPECT_EQ(repeat.name, "Repeat");
    EXPECT_EQ(repeat[0], 2);
    // Kind 3 declares one parameter. Positions outside the declared ones, 1 as well as -1, answer
    // -1.
    EXPECT_EQ(repeat[1], -1);
    EXPECT_EQ(repeat[-1], -1);
    EXPECT_EQ(data().getSourceActionType(6)->paramKinds, (std::vector<int32_t>{3, 3, 3}));

    ASSERT_EQ(data().getRecordCount(), kFixtureRecords);
    const auto& r1 = *data().getRecord(1);
    EXPECT_TRUE(r1.hasInitData);
    EXPECT_EQ(r1.offset, eng::Vec2(10, -20));
    // Scales are stored in hundredths, 150 and 50, while the offset above is taken as it stands.
    EXPECT_FLOAT_EQ(r1.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(r1.scaleY, 0.5f);
    EXPECT_EQ(r1.rotation, eng::Vec3(0, 0, 90));
    // The file gives alpha first, 80 ff 00 10, so the colour is red 255, green 0, blue 16 with
    // alpha 128.
    EXPECT_EQ(r1.color, eng::Rgba(255, 0, 16, 128));
    EXPECT_TRUE(r1.action.hasAction);
    ASSERT_EQ(r1.action.children.size(), 2u);
    // The flag belongs to the top of a record. A child has its type and parameters but leaves the
    // flag unset.
    EXPECT_FALSE(r1.action.children[0].hasAction);

    // 1.5 as a float and (1.5, 1.5) as a point land in different pools; the second 1.5 shares the first's index.
    EXPECT_EQ(data().getFloatPoolSize(), 1u);
    // One point is stored in hundredths, 150 and 150, the other as the plain 3 and 4. Both end up
    // in the same pool as finished values.
    EXPECT_EQ(data().getVec2PoolSize(), 2u);
    EXPECT_EQ(data().getVec2DataByFindIndex(0), eng::Vec2(1.5f, 1.5f));
    EXPECT_EQ(data().getVec2DataByFindIndex(1), eng::Vec2(3, 4));
    const auto& repeatNode = r1.action.children[1];
    EXPECT_EQ(repeatNode.params, (std::vector<int32_t>{0, 0})); // the undeclared position read nothing, holds 0
    // A node's parameters are indexes into the pool of their kind, not values. The repeat count of
    // 3 is reached through index 0 of the int pool.
    EXPECT_EQ(data().getIntDataByFindIndex(repeatNode.params[0]), 3);
    EXPECT_EQ(repeatNode.children[0].params[0], r1.action.children[0].params[0]);

    // Missing pool indexes give the zero values.
    EXPECT_EQ(data().getIntDataByFindIndex(7), 0);
    EXPECT_EQ(data().getFloatDataByFindIndex(-1), 0.f);
    EXPECT_EQ(data().getVec3DataByFindIndex(0), eng::Vec3(0, 0, 0));
    EXPECT_EQ(data().getStringDataByFindIndex(0), "");

    EXPECT_FALSE(data().getRecord(0)->hasInitData);
    EXPECT_EQ(data().getRecord(0)->action.type, -1);
    // Only a byte of exactly 1 announces an initial state, so the 2 here is followed by no state
    // data. The action that comes next has type -1, the same as having none.
    EXPECT_FALSE(data().getRecord(2)->hasInitData);
    EXPECT_EQ(data().getRecord(2)->action.type, -1);
    EXPECT_EQ(data().getRecord(3)->action.type, -1);
    EXPECT_EQ(data().getRecord(4), nullptr);
}

TEST_F(EditorActionTest, RunsTheFixtureFromItsInitialState) {
    load(kFixture);
    eng::Node* node = addNode();
    node->setPosition(100, 100);
    data().runActionByNode(node, 1, 7);
    // The initial state is applied at once, before any tick: (100, 100) plus the offset (10, -20)
    // gives (110, 80).
    EXPECT_EQ(node->getPosition(), eng::Vec2(110, 80));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getRotation3D(), eng::Vec3(0, 0, 90));
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getColor(), (eng::Rgb{255, 0, 16}));
    ASSERT_NE(node->getActionByTag(7), nullptr);

    tick(ticksFor(kFixtureSeconds));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The first move ends at (1.5, 1.5) wherever the node was, and three moves by (3, 4) follow,
    // which gives 10.5 and 13.5.
    EXPECT_NEAR(node->getPositionX(), 1.5f + 3 * 3, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 1.5f + 3 * 4, 1e-3f);

    // The offset adds to where the node is, each time.
    EXPECT_TRUE(data().setInitDataTo(node, 1));
    EXPECT_TRUE(data().setInitDataTo(node, 1));
    // Two calls add the x offset of 10 twice, so 10.5 becomes 30.5.
    EXPECT_NEAR(node->getPositionX(), 10.5f + 20, 1e-3f);
    // The result says whether a state was applied: records 0 and 2 have none, and a null node is
    // refused.
    EXPECT_FALSE(data().setInitDataTo(node, 0));
    EXPECT_FALSE(data().setInitDataTo(node, 2));
    EXPECT_FALSE(data().setInitDataTo(nullptr, 1));

    // Records without an action, ids out of range and a null node run nothing.
    for (int id : {0, 2, 3, 4, -1}) {
        data().runActionByNode(node, id, -1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << id;
        EXPECT_EQ(data().getGameActionBy(id), nullptr) << id;
    }
    data().runActionByNode(nullptr, 1, -1);
}

TEST_F(EditorActionTest, AnInitialStateWithoutAnActionStillApplies) {
    R r;
    r.init = true;
    r.x = 5;
    r.scaleX = r.scaleY = 200;
    // The top byte is the alpha, so this colour is white and fully transparent; the node's opacity
    // must become 0.
    r.argb = 0x00ffffff;
    load(std::vector<R>{r});
    eng::Node* node = addNode();
    bool wrapped = false;
    // The wrapper is called even though the record has no action. It gets null, and handing null
    // back means that nothing is run.
    data().runActionByNodeBy(
        node, 0,
        [&](eng::FiniteTimeAction* a) {
            wrapped = true;
            EXPECT_EQ(a, nullptr);
            return a;
        },
        -1);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(node->getPositionX(), 5.f);
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each kind against the engine action the table says it makes, compared on twin nodes tick by tick, so eases and
// parameter order show mid-way and not only at the end.
TEST_F(EditorActionTest, EveryTimedKindMakesItsEngineAction) {
    using namespace eng;
    const Vec2 a(10, 20), b(30, -40), c(-5, 7);
    // The child shared by several cases; its engine counterpart is a 0.5 s move by (30, 60).
    auto moveBy = [] { return k(ActionKind::MoveBy, {f(0.5), pt(30, 60)}); };
    // A node for the file, a function that makes the engine action it should equal, and the length
    // to watch. The action is made through a function so that it is created only when its turn
    // comes.
    struct Case {
        N node;
        std::function<FiniteTimeAction*()> expected;
        float seconds;
    };
    std::vector<Case> cases = {
        {k(ActionKind::Sequence, {}, {moveBy(), k(ActionKind::ScaleTo, {f(0.25), f(2), f(3)})}),
         [] { return Sequence::create(MoveBy::create(0.5f, Vec2(30, 60)), ScaleTo::create(0.25f, 2, 3)); }, 0.75f},
        {k(ActionKind::Spawn, {}, {moveBy(), k(ActionKind::FadeTo, {f(1), i32(100)})}),
         [] { return Spawn::create(MoveBy::create(0.5f, Vec2(30, 60)), FadeTo::create(1, 100)); }, 1},
        {k(ActionKind::Repeat, {i32(3)}, {moveBy()}),
         [] { return Repeat::create(MoveBy::create(0.5f, Vec2(30, 60)), 3); }, 1.5f},
        {k(ActionKind::MoveTo, {f(0.5), pt(a.x, a.y)}), [=] { return MoveTo::create(0.5f, a); }, 0.5f},
        {k(ActionKind::MoveBy, {f(0.5), pt(b.x, b.y)}), [=] { return MoveBy::create(0.5f, b); }, 0.5f},
        {k(ActionKind::ScaleTo, {f(0.5), f(2), f(0.25)}), [] { return ScaleTo::create(0.5f, 2, 0.25f); }, 0.5f},
        {k(ActionKind::ScaleBy, {f(0.5), f(3), f(0.5)}), [] { return ScaleBy::create(0.5f, 3, 0.5f); }, 0.5f},
        {k(ActionKind::RotateTo, {f(0.5), v3(10, 20, 30)}), [] { return RotateTo::create(0.5f, Vec3(10, 20, 30)); },
         0.5f},
        {k(ActionKind::RotateBy, {f(0.5), v3(0, 45, 90)}), [] { return RotateBy::create(0.5f, Vec3(0, 45, 90)); },
         0.5f},
        {k(ActionKind::SkewTo, {f(0.5), f(10), f(-20)}), [] { return SkewTo::create(0.5f, 10, -20); }, 0.5f},
        {k(ActionKind::SkewBy, {f(0.5), f(5), f(15)}), [] { return SkewBy::create(0.5f, 5, 15); }, 0.5f},
        {k(ActionKind::JumpTo, {f(0.5), pt(a.x, a.y), f(40), i32(2)}), [=] { return JumpTo::create(0.5f, a, 40, 2); },
         0.5f},
        {k(ActionKind::JumpBy, {f(0.5), pt(b.x, b.y), f(25), i32(3)}), [=] { return JumpBy::create(0.5f, b, 25, 3); },
         0.5f},
        {k(ActionKind::BezierTo, {f(0.5), pt(a.x, a.y), pt(b.x, b.y), pt(c.x, c.y)}),
         [=] {
             return BezierTo::create(0.5f, BezierConfig{a, b, c});
         },
         0.5f},
        {k(ActionKind::BezierBy, {f(0.5), pt(a.x, a.y), pt(b.x, b.y), pt(c.x, c.y)}),
         [=] {
             return BezierBy::create(0.5f, BezierConfig{a, b, c});
         },
         0.5f},
        {k(ActionKind::FadeIn, {f(0.5)}), [] { return FadeIn::create(0.5f); }, 0.5f},
        {k(ActionKind::FadeOut, {f(0.5)}), [] { return FadeOut::create(0.5f); }, 0.5f},
        // Integer colours keep their low 8 bits; tint-by deltas are 16-bit signed.
        {k(ActionKind::FadeTo, {f(0.5), i32(256 + 40)}), [] { return FadeTo::create(0.5f, 40); }, 0.5f},
        {k(ActionKind::TintTo, {f(0.5), i32(256 + 10), i32(20), i32(30)}),
         [] { return TintTo::create(0.5f, 10, 20, 30); }, 0.5f},
        {k(ActionKind::TintBy, {f(0.5), i32(65536 - 100), i32(-50), i32(0x10005)}),
         [] { return TintBy::create(0.5f, -100, -50, 5); }, 0.5f},
        {k(ActionKind::Blink, {f(0.5), i32(3)}), [] { return Blink::create(0.5f, 3); }, 0.5f},
        {k(ActionKind::Delay, {f(0.5)}), [] { return DelayTime::create(0.5f); }, 0.5f},
        {k(ActionKind::OrbitCamera, {f(0.5), f(1), f(0), f(0), f(90), f(0), f(45)}),
         [] { return OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 45); }, 0.5f},
        // Spline points with an x or y of -1 are left out.
        {
            k(ActionKind::CardinalSplineTo, {f(0.5), f(0.2), pt(a.x, a.y), pt(-1, 3), pt(b.x, b.y), pt(c.x, c.y)}),
            [=] {
                return CardinalSplineTo::create(0.5f, {a, b, c}, 0.2f);
            },
            0.5f},
        {k(ActionKind::CardinalSplineBy, {f(0.5), f(0.7), pt(a.x, a.y), pt(b.x, b.y), pt(4, -1)}),
         [=] { return CardinalSplineBy::create(0.5f, {a, b}, 0.7f); }, 0.5f},
        {k(ActionKind::CatmullRomTo, {f(0.5), pt(a.x, a.y), pt(b.x, b.y), pt(c.x, c.y)}),
         [=] { return CatmullRomTo::create(0.5f, {a, b, c}); }, 0.5f},
        {k(ActionKind::CatmullRomBy, {f(0.5), pt(-1, -1), pt(b.x, b.y), pt(c.x, c.y)}),
         [=] { return CatmullRomBy::create(0.5f, {b, c}); }, 0.5f},
    };
    // Listed in the order of the action kinds from BounceIn on, because the loop below pairs entry
    // i with kind BounceIn + i. A change to one order must be made to the other.
    const EaseKind eases[] = {EaseKind::BounceIn,      EaseKind::BounceOut,      EaseKind::BounceInOut,
                              EaseKind::BackIn,        EaseKind::BackOut,        EaseKind::BackInOut,
                              EaseKind::ElasticIn,     EaseKind::ElasticOut,     EaseKind::ElasticInOut,
                              EaseKind::ExponentialIn, EaseKind::ExponentialOut, EaseKind::ExponentialInOut,
                              EaseKind::SineIn,        EaseKind::SineOut,        EaseKind::SineInOut};
    for (int i = 0; i < int(std::size(eases)); ++i)
        cases.push_back({N{int(ActionKind::BounceIn) + i, {}, {moveBy()}},
                         [e = eases[i]] { return createEase(e, MoveBy::create(0.5f, Vec2(30, 60))); }, 0.5f});

    // One record per case in the same order, so that a record's id is also the index of its case.
    std::vector<R> records;
    for (const auto& c : cases)
        records.push_back({c.node});
    load(records);
    ASSERT_TRUE(errors_.empty());

    for (int id = 0; id < int(cases.size()); ++id) {
        const std::string what = "kind " + std::to_string(cases[id].node.type);
        Node* ours = addNode();
        Node* twin = addNode();
        // Both nodes start from the same uneven values. With the default position, white and full
        // opacity, a wrong tint or fade, or a "to" mixed up with a "by", could go unnoticed.
        for (Node* n : {ours, twin}) {
            n->setPosition(3, 4);
            n->setColor({200, 150, 100});
            n->setOpacity(180);
        }
        // Our action and the engine's start between the same two ticks, so each later tick steps
        // both by the same time.
        data().runActionByNode(ours, id, -1);
        twin->runAction(cases[id].expected());
        ASSERT_EQ(ours->getNumberOfRunningActions(), 1u) << what;
        const int total = ticksFor(cases[id].seconds);
        for (int t = 0; t < total; ++t) {
            tick();
            expectSame(stateOf(ours), stateOf(twin), what + " at tick " + std::to_string(t));
            // Stops at the first tick that differs; otherwise the same mismatch would be reported
            // again for all the remaining ticks.
            if (HasFailure())
                return;
        }
        EXPECT_EQ(ours->getNumberOfRunningActions(), 0u) << what;
    }
}

TEST_F(EditorActionTest, CompositesWithoutChildrenAndUnknownKindsMakeNothing) {
    // Points with a -1 in them are left out, so this spline is left with none and cannot be built.
    auto allSkipped = k(ActionKind::CardinalSplineTo, {f(0.5), f(0.2), pt(-1, -1), pt(-1, -1)});
    const std::vector<R> records = {
        {k(ActionKind::Sequence)},
        {k(ActionKind::Spawn)},
        {k(ActionKind::RepeatForever)},
        {k(ActionKind::Repeat, {i32(2)})},
        {N{int(ActionKind::BackOut), {}, {}}},
        {allSkipped},
        {N{59, {}, {}}},
        {N{62, {}, {}}},
        // A child that builds nothing is dropped; the sequence keeps the rest.
        {k(ActionKind::Sequence, {}, {allSkipped, k(ActionKind::MoveBy, {f(0.1), pt(5, 0)}), N{59, {}, {}}})},
        {k(ActionKind::Repeat, {i32(2)}, {k(ActionKind::Sequence)})},
    };
    load(records);
    for (int id = 0; id < 8; ++id)
        EXPECT_EQ(data().getGameActionBy(id), nullptr) << "record " << id;
    // An empty result is passed upwards: the inner sequence makes nothing, so the repeat around it
    // makes nothing either.
    EXPECT_EQ(data().getGameActionBy(9), nullptr);
    eng::Node* node = addNode();
    // Record 8 holds a spline without points, a move and an unknown kind. The move alone remains
    // and takes the node 5 to the right.
    data().runActionByNode(node, 8, -1);
    tick(ticksFor(0.1f));
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
}

TEST_F(EditorActionTest, EndlessAndInstantKinds) {
    const std::vector<R> records = {
        {k(ActionKind::RepeatForever, {}, {k(ActionKind::MoveBy, {f(0.1), pt(1, 0)})})},
        {k(ActionKind::Sequence, {}, {k(ActionKind::Hide), k(ActionKind::Delay, {f(0.1)}), k(ActionKind::Show)})},
        {k(ActionKind::Hide)},
        {k(ActionKind::RemoveSelf)},
        // An ease of an instant kind still runs it.
        {N{int(ActionKind::SineIn), {}, {k(ActionKind::Hide)}}},
    };
    load(records);
    eng::Node* forever = addNode();
    data().runActionByNode(forever, 0, -1);
    tick(ticksFor(2));
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);
    // Each round moves 1 in 0.1 s, so 2 s give about 20. The tolerance of about one round covers
    // the extra ticks.
    EXPECT_NEAR(forever->getPositionX(), 20, 1.01f);

    eng::Node* blink = addNode();
    data().runActionByNode(blink, 1, -1);
    // Two ticks are enough for the hide to have run, while the delay of 0.1 s still holds back the
    // show.
    tick(2);
    EXPECT_FALSE(blink->isVisible());
    tick(ticksFor(0.1f));
    EXPECT_TRUE(blink->isVisible());

    eng::Node* hidden = addNode();
    data().runActionByNode(hidden, 2, -1);
    // Held by a Ptr because the action takes the node out of the scene, and its parent is asked
    // for afterwards.
    eng::Ptr<eng::Node> removed(addNode());
    data().runActionByNode(removed, 3, -1);
    eng::Node* eased = addNode();
    data().runActionByNode(eased, 4, -1);
    tick(3);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(eased->isVisible());
}

TEST_F(EditorActionTest, CallKindsReachTheFormsTheCustomCallbackAndOtherActions) {
    const std::vector<R> records = {
        /* 0 */ {k(ActionKind::MoveBy, {f(0.1), pt(7, 0)})},
        /* 1 */ {k(ActionKind::Custom, {i32(12)})},
        /* 2 */ {k(ActionKind::RunAction, {i32(0)})},
        /* 3 */ {k(ActionKind::CloseForm, {s("shop")})},
        /* 4 */ {k(ActionKind::ReplaceMainForm, {s("map")})},
        /* 5 */ {k(ActionKind::RemoveOwnPopUp)},
        /* 6 */ {k(ActionKind::RunOwnPopUpOutAction)},
        /* 7 */ {k(ActionKind::PopUpForm, {s("quit")})},
        /* 8 */ {k(ActionKind::RemovePopUp, {s("mail")})},
        /* 9 */ {k(ActionKind::RunPopUpOutAction, {s("mail")})},
        /* 10 */ {k(ActionKind::SetTouchEnabled, {i32(0)})},
        /* 11 */ {k(ActionKind::SetTouchEnabled, {i32(2)})},
        /* 12 */ {k(ActionKind::RunActionOnFormElement, {i32(1), s("quit"), s("bt1"), i32(0)})},
        /* 13 */ {k(ActionKind::RunActionOnFormElement, {i32(2), s("quit"), s("bt1"), i32(0)})},
        /* 14 */ {k(ActionKind::RunActionOnChild, {s("or3"), i32(0)})},
        /* 15 */ {k(ActionKind::SetFormTouchEnabled, {i32(1)})},
    };
    load(records);
    // Which record to run, whether the node belongs to the form "quit", and the hook calls
    // expected in order. An empty list means that the record must do nothing on such a node.
    struct Case {
        int id;
        bool uiElement;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, false, {"custom 12"}},
        {3, false, {"close shop"}},
        {4, false, {"main map"}},
        {5, true, {"remove quit"}}, // the pop-up named like the element
        {5, false, {"remove top"}},
        {6, true, {"out quit"}},
        {6, false, {"out top"}},
        {7, false, {"popup quit"}},
        {8, false, {"remove mail"}},
        {9, false, {"out mail"}},
        {10, true, {"touch off"}},
        {10, false, {}}, // not a UI element
        {11, true, {}},  // neither 0 nor 1
        {12, false, {"find 1 quit/bt1"}},
        {13, false, {}}, // neither main nor pop-up
        {14, true, {"child or3"}},
        {14, false, {}},
        {15, true, {"form touch quit on"}},
        {15, false, {}},
    };
    for (const auto& c : cases) {
        calls_.clear();
        // Each case gets a new node, so no action from an earlier case is still running on it. The
        // target is still null here, so the find calls are noted and no further action starts.
        data().runActionByNode(addNode(c.uiElement ? "quit" : ""), c.id, -1);
        tick(2);
        EXPECT_EQ(calls_, c.calls) << "record " << c.id << (c.uiElement ? " on a UI element" : "");
    }

    // Kinds 44, 58 and 60 run the named action on their node.
    target_ = addNode();
    // All three records lead to record 0, which moves its node by 7. Record 2 moves the node it
    // runs on, while 12 and 14 move the target found through the hooks.
    for (int id : {2, 12, 14}) {
        eng::Node* self = addNode("quit");
        data().runActionByNode(self, id, -1);
        // The extra tick allows for the inner action, which is started only during a tick of the
        // outer one.
        tick(ticksFor(0.1f) + 1);
        eng::Node* moved = id == 2 ? self : target_;
        // The target is moved twice: record 12 takes it from 0 to 7, and record 14 then takes it
        // on to 14. The expected values depend on the order of the ids in the loop.
        EXPECT_NEAR(moved->getPositionX(), id == 2 ? 7 : (id == 12 ? 7 : 14), 1e-3f) << "record " << id;
    }

    // Without hooks the same records do nothing.
    zq::PlimoActionCreater::getInstance().setFormHooks({});
    calls_.clear();
    // Starts at 3 because records 0 to 2 do not go through the form hooks.
    for (int id = 3; id <= 15; ++id)
        data().runActionByNode(addNode(), id, -1);
    tick(2);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(EditorActionTest, SoundKindsPlayOnlyOnVisibleNodes) {
    constexpr auto kTap = "sounds/ui_button_tap.mp3";
    constexpr auto kMusic = "sounds/music_title.mp3";
    const std::vector<R> records = {
        {k(ActionKind::PlaySound, {s(kTap), f(0.5)})},
        {k(ActionKind::PlayMusic, {s(kMusic)})},
        {k(ActionKind::PlayMusic, {s("")})},
    };
    load(records);
    auto& sound = zq::SoundManager::getInstance();
    eng::Node* hidden = addNode();
    hidden->setVisible(false);
    data().runActionByNode(hidden, 0, -1);
    data().runActionByNode(hidden, 1, -1);
    tick(2);
    // No voice was opened, so the kinds check the node's visibility before starting a sound, not
    // afterwards.
    EXPECT_EQ(eng::AudioEngine::voiceCount(), 0);

    eng::Node* shown = addNode();
    data().runActionByNode(shown, 0, -1);
    data().runActionByNode(shown, 1, -1);
    tick(2);
    // One voice for the tap and one for the music; the tap must still be sounding after two ticks.
    EXPECT_EQ(eng::AudioEngine::voiceCount(), 2);
    EXPECT_EQ(sound.getCurrentMusicPath(), kMusic);
    const int music = sound.getCurrentMusicId();
    EXPECT_TRUE(eng::AudioEngine::isLoop(music));

    // Unforced: the running track goes on. An empty path stops it.
    data().runActionByNode(shown, 1, -1);
    tick(2);
    // The same id shows that the track was left alone. Stopping and starting it again would have
    // given a new voice.
    EXPECT_EQ(sound.getCurrentMusicId(), music);
    data().runActionByNode(shown, 2, -1);
    tick(2);
    EXPECT_EQ(eng::AudioEngine::getState(music), eng::AudioState::None);
    EXPECT_EQ(sound.getCurrentMusicPath(), "");
}

TEST_F(EditorActionTest, PrototypesAreBuiltOnceAndEveryRunGetsItsOwnCopy) {
    load(std::vector<R>{{k(ActionKind::MoveBy, {f(1), pt(60, 0)})}});
    // Reading a file only stores the records. The engine action is built on the first request and
    // then kept as the prototype.
    EXPECT_FALSE(data().hasPrototype(0));
    eng::Ptr<eng::FiniteTimeAction> one(data().getGameActionBy(0));
    EXPECT_TRUE(data().hasPrototype(0));
    eng::Ptr<eng::FiniteTimeAction> two(data().getGameActionBy(zq::GameActionIDValue(0)));
    // An action holds its own progress, so two callers must not be given the same object. Both
    // requests, by plain id and by id value, return a copy.
    EXPECT_NE(one.get(), two.get());

    eng::Node* early = addNode();
    data().runActionByNode(early, 0, -1);
    tick(30);
    eng::Node* late = addNode();
    data().runActionByNode(late, 0, -1);
    tick(31); // a run shows its start on its first tick
    // Each copy keeps its own clock.
    EXPECT_NEAR(early->getPositionX(), 60, 1e-3f);
    EXPECT_NEAR(late->getPositionX(), 30, 1e-3f);
    tick(31);
    EXPECT_NEAR(late->getPositionX(), 60, 1e-3f);

    // Reading a file drops the prototypes of the last one.
    load(std::vector<R>{{k(ActionKind::MoveBy, {f(1), pt(-60, 0)})}});
    // The ids of the new file mean other actions, so a prototype kept from the old one would run
    // the wrong move.
    EXPECT_FALSE(data().hasPrototype(0));
}

TEST_F(EditorActionTest, CutAndScrambledFilesStopAtTheEndOfTheirData) {
    // Cuts at each length short of the whole. Even with one byte missing the last record is
    // incomplete, so fewer than four may be counted.
    for (std::size_t cut = 0; cut < kFixture.size(); ++cut) {
        errors_.clear();
        load(Bytes(kFixture.begin(), kFixture.begin() + long(cut)));
        EXPECT_LT(data().getRecordCount(), kFixtureRecords) << cut;
        // A file cut short gives exactly one error, not one for each field that could not be read.
        // The empty file is left out of this check.
        if (cut > 0) {
            EXPECT_EQ(errors_.size(), 1u) << cut;
        }
    }
    // Whatever survives damage can be built and run.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        load(qbtest::scrambled(kFixture, seed));
        eng::Node* node = addNode();
        // Uses the count that was read, so any record that survived the damage is built and
        // started; there is no expected result beyond getting through it.
        for (int id = 0; id < data().getRecordCount(); ++id)
            data().runActionByNode(node, id, -1);
        tick(1);
        // Takes the node out with its running actions, so the work per tick does not grow over the
        // 300 seeds.
        node->removeFromParent();
    }
    // Nesting without end, and parameter counts of kinds that take no bytes, are refused.
    Bytes deep = cat({be16(0), be16(1), {0x00}, be16(1)});
    // Each round adds a sequence with no parameters and one child, six bytes that go one level
    // deeper. Reading 5000 levels by recursion could use up the stack, so the reader has to stop
    // at a limit.
    for (int i = 0; i < 5000; ++i)
        deep = cat({deep, be16(0), be16(0), be16(1)});
    errors_.clear();
    load(deep);
    EXPECT_EQ(data().getRecordCount(), 0);
    EXPECT_EQ(errors_.size(), 1u);
    // No kinds are declared, so parameters take no bytes. Each nine-byte record still claims 32767
    // of them, and 2000 records would ask for about 65 million entries from a file of some 18 KB.
    Bytes wide = cat({be16(0), be16(2000)});
    for (int i = 0; i < 2000; ++i)
        wide = cat({wide, {0x00}, be16(1), be16(5), be16(0x7fff), be16(0)});
    errors_.clear();
    load(wide);
    // Records before the limit may be kept, so the test asks only for fewer than 2000 and a single
    // error.
    EXPECT_LT(data().getRecordCount(), 2000);
    EXPECT_EQ(errors_.size(), 1u);

    errors_.clear();
    data().initWithFile(dir_ + "missing.bin");
    // The failed load leaves no records, not even those read from the file before it.
    EXPECT_EQ(data().getRecordCount(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("LoadFile :" + dir_ + "missing.bin Failed!"), std::string::npos);
}

// The compiler's "gameaction.bin", read and run by the game's reader.
TEST_F(EditorActionTest, BuiltActionsReadWholeAndEnterActionsResetScaleAndOpacity) {
    data().initWithFile(builtPath("gameaction.bin"));
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_GE(data().getRecordCount(), 906);
    EXPECT_EQ(data().getSourceActionTypeCount(), zq::kActionKindCount);
    // A background sprite reads its wrap mode as an action id, so the first ids do nothing.
    for (int id : {0, 1, 2, 3}) {
        EXPECT_FALSE(data().getRecord(id)->hasInitData) << id;
        EXPECT_EQ(data().getGameActionBy(id), nullptr) << id;
    }
    int built = 0, closing = 0;
    for (int id = 0; id < data().getRecordCount(); ++id) {
        const auto& record = *data().getRecord(id);
        // A record without an action has type -1; there is nothing to build, so it is not counted.
        if (record.action.type < 0)
            continue;
        eng::Ptr<eng::FiniteTimeAction> action(data().getGameActionBy(id));
        ASSERT_NE(action, nullptr) << "record " << id;
        ++built;
        const auto& top = record.action.children;
        // Looking at the last child is allowed here because the action was built, and a sequence
        // without children builds nothing. Those that end by removing their own pop-up are counted
        // as closing.
        if (record.action.type == int(ActionKind::Sequence) && top.back().type == int(ActionKind::RemoveOwnPopUp))
            ++closing;
        // Only records that set a state and come to an end are run. An endless action has no final
        // state to check.
        if (!record.hasInitData || action->isEndless())
            continue;
        // Some actions take the node out of its scene, and the Ptr keeps it alive for the checks
        // after the ticks. It is named as a UI element so that kinds acting on a form find one.
        eng::Ptr<eng::Node> node(addNode("form"));
        // Neither value is one the node should end with, so the later 1 and 255 must come from the
        // record and not from the node's defaults.
        node->setScale(3);
        node->setOpacity(9);
        data().runActionByNode(node, id, -1);
        tick(ticksFor(action->getDuration()));
        if (node->getParent() == nullptr)
            continue; // it removes itself
        EXPECT_LE(action->getDuration(), 0.3f + 1e-4f) << "an enter action springs in within 0.3 s: " << id;
        EXPECT_FLOAT_EQ(node->getScaleX(), 1) << id;
        EXPECT_FLOAT_EQ(node->getScaleY(), 1) << id;
        EXPECT_EQ(node->getOpacity(), 255) << id;
    }
    // Without these lower bounds the loop would pass on a file whose records hold no actions at
    // all.
    EXPECT_GE(built, 8);
    EXPECT_GE(closing, 1);
}
