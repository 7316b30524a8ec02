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

// The 30 value kinds of types 6 and 7 (list, int, text, float, action, ani, vec2, rect as the file numbers them).
constexpr int kHighlightKinds[30] = {5, 1, 2, 4, 8, 8, 5, 7, 8, 8, 1, 1, 5, 2, 3,
                                     7, 2, 5, 7, 7, 7, 4, 8, 8, 5, 5, 2, 7, 2, 2};

// Slots the tests set (see the step kinds' table).
constexpr int kMask = 0, kMinFrames = 10, kShowTip = 12, kTip = 13, kPassThrough = 24, kSkip = 26, kForm = 28,
              kTarget = 29;

struct StepValues {
    int type;
    std::map<int, int> ints; // ints and switches
    std::map<int, std::string> texts;
};

// A file that declares types 0 to 7 (only 6 and 7 with values) and one tutorial of the given steps.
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
    i16(8);
    for (int t = 0; t < 8; ++t) {
        str("t" + std::to_string(t));
        const bool highlight = t == 6 || t == 7;
        i16(highlight ? 30 : 0);
        for (int k = 0; highlight && k < 30; ++k)
            i16(kHighlightKinds[k]);
    }
    i16(1);
    i16(int(steps.size()));
    for (const StepValues& step : steps) {
        i16(step.type);
        i16(30);
        for (int slot = 0; slot < 30; ++slot) {
            const auto n = step.ints.find(slot);
            const int v = n == step.ints.end() ? (kHighlightKinds[slot] == 8 ? -1 : 0) : n->second;
            switch (kHighlightKinds[slot]) {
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
    void trackEvent(const std::string& name, const std::string&) override { events_->push_back(name); }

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

} // namespace
