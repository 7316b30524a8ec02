// The in-level step kinds over the cover built from its layout: an element highlight (6) gates touches on its
// element and its skip button ends the tutorial; a cell highlight (7) makes one hole per cell and takes them all
// away together.

#include "Classes/play/InLevelTeach.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/NeutralHost.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "UITestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace {

using zq::TeachManager;
namespace teach = zq::teach;

// The value kinds of types 6 and 7 (30) and 8 (31), as the file numbers them.
const std::vector<int> kHighlightKinds = {5, 1, 2, 4, 8, 8, 5, 7, 8, 8, 1, 1, 5, 2, 3,
                                          7, 2, 5, 7, 7, 7, 4, 8, 8, 5, 5, 2, 7, 2, 2};
const std::vector<int> kSwapKinds = {5, 1, 2, 4, 8, 8, 5, 5, 4, 7, 8, 8, 1, 1, 5, 2,
                                     3, 7, 2, 5, 7, 7, 7, 4, 8, 8, 2, 7, 2, 2, 2};
const std::vector<int>& kindsOf(int type) {
    static const std::vector<int> none;
    return type == 8 ? kSwapKinds : type >= 6 ? kHighlightKinds : none;
}

// Slots the tests set (see the step kinds' table).
constexpr int kMask = 0, kMinFrames = 10, kShowTip = 12, kTip = 13, kPassThrough = 24, kSkip = 26, kForm = 28,
              kTarget = 29, kSwapCells = 30;

struct StepValues {
    int type;
    std::map<int, int> ints; // ints and switches
    std::map<int, std::string> texts;
};

// A file that declares types 0 to 8 (only 6, 7 and 8 with values) and one tutorial of the given steps.
std::vector<uint8_t> teachFile(const std::vector<StepValues>& steps) {
    std::vector<uint8_t> out;
    auto i16 = [&](int v) {
        out.push_back(uint8_t((v >> 8) & 0xFF));
        out.push_back(uint8_t(v & 0xFF));
    };
    auto i32 = [&](int v) {
        i16(v >> 16);
        i16(v & 0xFFFF);
    };
    auto str = [&](const std::string& s) {
        i16(int(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    };
    i16(9);
    for (int t = 0; t < 9; ++t) {
        str("t" + std::to_string(t));
        i16(int(kindsOf(t).size()));
        for (int kind : kindsOf(t))
            i16(kind);
    }
    i16(1);
    i16(int(steps.size()));
    for (const StepValues& step : steps) {
        const std::vector<int>& kinds = kindsOf(step.type);
        i16(step.type);
        i16(int(kinds.size()));
        for (int slot = 0; slot < int(kinds.size()); ++slot) {
            const auto n = step.ints.find(slot);
            const int v = n == step.ints.end() ? (kinds[std::size_t(slot)] == 8 ? -1 : 0) : n->second;
            switch (kinds[std::size_t(slot)]) {
            case 1: i32(v); break;
            case 2: str(step.texts.count(slot) ? step.texts.at(slot) : ""); break;
            case 3: i32(0), i32(0), i32(400), i32(100); break;
            case 4: i32(50); break;
            case 5: i16(v), i16(0); break;
            case 7: i32(0), i32(0); break;
            case 8: i16(v); break;
            }
        }
    }
    return out;
}

class RecordingHost : public bridge::NeutralHost {
public:
    explicit RecordingHost(std::vector<std::string>* events) : events_(events) {}
    // Only the tutorials' own events: the cover under the tutorial sends its own when it completes.
    void trackEvent(const std::string& name, const std::string&) override {
        if (name.rfind("teach_", 0) == 0)
            events_->push_back(name);
    }

private:
    std::vector<std::string>* events_;
};

class InLevelTeachTest : public qbtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        bridge::setHost(std::make_unique<RecordingHost>(&events_));
        runner.registerTeachSourceTypeCallBack(6, zorm::elementTeachStep());
        runner.registerTeachSourceTypeCallBack(7, zorm::cellsTeachStep());
        runner.registerTeachSourceTypeCallBack(8, zorm::swapTeachStep());
        ui.runWithFormByName("cover", 0);
        start_ = ui.getFormByName("cover", 0)->getChildByName("bt1");
        start_->setVisible(true);
        start_->setTouchEndCallback([this](zq::UIBase*) { ++presses_; });
        tick();
    }
    void TearDown() override {
        runner.clear();
        zq::TeachDataManager::getInstance().clear();
        zorm::boardTeachHooks() = {};
        bridge::setHost(nullptr);
        UIFixture::TearDown();
    }
    void run(const std::vector<StepValues>& steps) {
        file_ = teachFile(steps);
        zq::InputStream in(file_.data(), uint32_t(file_.size()));
        zq::TeachDataManager::getInstance().initWithStream(in);
        runner.runTeachByIndex(0);
    }
    zq::UITeachLayerBase* layer() const { return runner.getTeachLayer(); }

    zq::UIManager& ui = zq::UIManager::getInstance();
    TeachManager& runner = TeachManager::getInstance();
    zq::UIBase* start_ = nullptr;
    int presses_ = 0;
    std::vector<std::string> events_;
    std::vector<uint8_t> file_;
};

TEST_F(InLevelTeachTest, ElementStepGatesTouchesOnItsElement) {
    const StepValues pointAtStart{
        6, {{kMask, 1}, {kPassThrough, 1}, {kMinFrames, 40}}, {{kForm, "cover"}, {kTarget, "bt1"}}};
    run({pointAtStart, pointAtStart});
    eng::Node* hole = layer()->getStencilNode()->getChildByTag(teach::kHoleTag);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getPosition(), start_->getWorldPosition());

    tick();
    tap(start_); // the first frames: refused, the button never hears of it
    EXPECT_EQ(presses_, 0);
    tick(25);
    tap(eng::Vec2(360, 1000)); // off target: locked and swallowed
    EXPECT_EQ(presses_, 0);
    EXPECT_TRUE(layer()->isTouchCallBackLocked());
    tap(start_); // on target but too early to finish: the button gets it, the step stays
    EXPECT_EQ(presses_, 1);
    tick();
    EXPECT_EQ(runner.getCurrentStep(), 0);
    tick(20);
    tap(start_); // on target: the button gets it and the step is done
    EXPECT_EQ(presses_, 2);
    tick();
    EXPECT_EQ(runner.getCurrentStep(), 1);
}

TEST_F(InLevelTeachTest, SkipButtonEndsTheTutorial) {
    struct Case {
        int steps;
        std::size_t events; // the skip of the last step is not worth counting
    };
    for (const Case c : {Case{2, 1}, Case{1, 0}}) {
        events_.clear();
        const StepValues withSkip{
            6,
            {{kShowTip, 1}},
            {{kTip, "Tap here"}, {kSkip, "img/teach_hole.png"}, {kForm, "cover"}, {kTarget, "bt1"}}};
        run(std::vector<StepValues>(std::size_t(c.steps), withSkip));
        eng::Node* skip = layer()->getChildByTag(teach::kTipTag)->getChildByName("skip");
        ASSERT_NE(skip, nullptr);
        tick(25);
        tap(skip->convertToWorldSpace({10, 10}));
        EXPECT_FALSE(runner.isTeachRunning()) << c.steps;
        EXPECT_EQ(events_.size(), c.events) << c.steps;
        if (!events_.empty()) {
            EXPECT_EQ(events_[0], "teach_skip_00");
        }
        tick();
    }
}

TEST_F(InLevelTeachTest, CellStepMakesAHolePerCellAndRemovesThemTogether) {
    auto& hooks = zorm::boardTeachHooks();
    hooks.cellPosition = [](int x, int y) { return eng::Vec2(100 + 76 * x, 300 + 76 * y); };
    hooks.boardScale = [] { return 1.0f; };
    run({{7, {{kMask, 1}}, {{kTarget, "1_1,2_1,3_1"}}}});
    EXPECT_EQ(layer()->getStencilNode()->getChildrenCount(), 3u);
    tick(25);
    tap(eng::Vec2(100, 1200)); // off every cell
    EXPECT_EQ(layer()->getStencilNode()->getChildrenCount(), 3u);
    tap(eng::Vec2(100 + 76 * 2, 300 + 76)); // on the second cell
    EXPECT_EQ(layer()->getStencilNode()->getChildrenCount(), 0u);
    tick();
    EXPECT_FALSE(runner.isTeachRunning());
}

TEST_F(InLevelTeachTest, SwapStepHandsTheDragToTheBoardEitherWay) {
    // A board of 100-unit cells from the origin; the HUD's touch handling only records what it is given.
    std::vector<eng::Vec2> began, moved;
    auto& hooks = zorm::boardTeachHooks();
    hooks.cellPosition = [](int x, int y) { return eng::Vec2(50 + 100 * x, 50 + 100 * y); };
    hooks.cellAt = [](eng::Vec2 p) { return std::pair<int, int>(int(p.x) / 100, int(p.y) / 100); };
    hooks.touchBegin = [&](eng::Vec2 p) { began.push_back(p); };
    hooks.touchMove = [&](eng::Vec2 p) { moved.push_back(p); };
    const StepValues swap{8, {{kMask, 1}}, {{kTarget, "2_3,3_3"}, {kSwapCells, "2_3,3_3"}}};
    auto& events = eng::Director::getInstance().getEventDispatcher();
    using Phase = eng::EventTouch::Phase;
    for (const bool reversed : {false, true}) {
        began.clear();
        moved.clear();
        run({swap});
        tick();
        EXPECT_EQ(layer()->getStencilNode()->getChildrenCount(), 2u);
        const eng::Vec2 first(250, 350), second(350, 350);
        const eng::Vec2 from = reversed ? second : first, to = reversed ? first : second;
        events.injectTouch(Phase::Began, 7, from);
        events.injectTouch(Phase::Moved, 7, from + eng::Vec2(10, 0)); // still on its cell: nothing yet
        EXPECT_TRUE(began.empty());
        events.injectTouch(Phase::Moved, 7, to);
        events.injectTouch(Phase::Ended, 7, to);
        EXPECT_EQ(began, std::vector<eng::Vec2>{from}) << reversed;
        EXPECT_EQ(moved, std::vector<eng::Vec2>{to}) << reversed;
        EXPECT_EQ(layer()->getStencilNode()->getChildrenCount(), 0u); // the holes go at once
        tick();
        EXPECT_FALSE(runner.isTeachRunning());
        tick();
    }
}

} // namespace
