// The tutorial runner over a real form: the cover built from its layout, with the framework's step kinds. A tap
// step lets a tap through only inside its hole and only once its first frames are over; the end callback, the
// layer's removal and clearing with the scene follow.

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "UITestSupport.h"

#include <string>
#include <vector>

namespace {

using zq::TeachDataManager;
using zq::TeachManager;
namespace teach = zq::teach;

constexpr int kCoverTutorial = 40; // content/teach/cover.yaml

// A tutorial file written here: the step kinds tap (24 values), drag (left empty) and wait (2), and tutorials of
// tap and wait steps.
class TeachFile {
public:
    TeachFile() {
        i16(3);
        str("tap").i16(24);
        for (int kind : {3, 1, 1, 2, 4, 8, 8, 5, 7, 8, 8, 1, 1, 1, 2, 3, 2, 7, 7, 7, 4, 8, 8, 1})
            i16(kind);
        str("drag").i16(0);
        str("wait").i16(2).i16(1).i16(8);
    }
    struct Tap {
        eng::Rect rect;
        int minFrames = 0, autoFrame = 0;
        bool passThrough = false;
    };
    // The tutorials, each a list of steps; a step without a tap is a wait.
    std::vector<uint8_t> bytes(const std::vector<std::vector<const Tap*>>& teaches) {
        i16(int(teaches.size()));
        for (const auto& steps : teaches) {
            i16(int(steps.size()));
            for (const Tap* tap : steps) {
                if (!tap) {
                    i16(2).i16(2).i32(0).i16(-1);
                    continue;
                }
                i16(0).i16(24);
                i32(int(tap->rect.origin.x)).i32(int(tap->rect.origin.y));
                i32(int(tap->rect.size.width)).i32(int(tap->rect.size.height));
                i32(1).i32(200).str("").i32(50).i16(-1).i16(-1); // mask, opacity, no hole file, threshold
                i16(-1).i16(-1).i32(0).i32(0).i16(-1).i16(-1);   // no hand
                i32(tap->minFrames).i32(tap->autoFrame).i32(0).str("").i32(0).i32(0).i32(0).i32(0); // no tip
                str("").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i16(-1).i16(-1);           // no bubble
                i32(tap->passThrough ? 1 : 0);
            }
        }
        return out_;
    }

private:
    TeachFile& i16(int v) {
        out_.push_back(uint8_t((v >> 8) & 0xFF));
        out_.push_back(uint8_t(v & 0xFF));
        return *this;
    }
    TeachFile& i32(int v) { return i16(v >> 16).i16(v & 0xFFFF); }
    TeachFile& str(const std::string& s) {
        i16(int(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<uint8_t> out_;
};

class TeachRunnerTest : public qbtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto& runner = TeachManager::getInstance();
        runner.registerTeachSourceTypeCallBack(0, teach::tapStep());
        runner.registerTeachSourceTypeCallBack(2, teach::waitStep());
        runner.setTeachEndCallback([this](int t) { ended_.push_back(t); });
        ui.runWithFormByName("cover", 0);
        cover_ = ui.getFormByName("cover", 0);
        ASSERT_NE(cover_, nullptr);
        start_ = cover_->getChildByName("bt1");
        ASSERT_NE(start_, nullptr);
        start_->setVisible(true); // shown by the cover once it has preloaded
        start_->setTouchEndCallback([this](zq::UIBase*) { ++presses_; });
        tick();
    }
    void TearDown() override {
        TeachManager::getInstance().clear();
        TeachManager::getInstance().setTeachEndCallback(nullptr);
        TeachDataManager::getInstance().clear();
        UIFixture::TearDown();
    }
    void load(const std::vector<uint8_t>& bytes) {
        file_ = bytes;
        zq::InputStream in(file_.data(), uint32_t(file_.size()));
        TeachDataManager::getInstance().initWithStream(in);
    }
    zq::UITeachLayerBase* layer() const { return TeachManager::getInstance().getTeachLayer(); }
    // A point of the screen well away from the start button.
    static eng::Vec2 title() { return {360, 1000}; }

    zq::UIManager& ui = zq::UIManager::getInstance();
    TeachManager& runner = TeachManager::getInstance();
    zq::UIBase* cover_ = nullptr;
    zq::UIBase* start_ = nullptr;
    int presses_ = 0;
    std::vector<int> ended_;
    std::vector<uint8_t> file_;
};

TEST_F(TeachRunnerTest, CoverTutorialLetsOnlyTheStartButtonThrough) {
    TeachDataManager::getInstance().initWithFile("teachData.bin");
    runner.runTeachByIndex(kCoverTutorial);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->getParent(), ui.getTutorialLayer());
    EXPECT_TRUE(ui.isIgnoreScrollCheck());
    // The mask, a hole over the button, the hand and the bubble.
    eng::Node* mask = teach::findMask(layer());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), 165);
    eng::Node* hole = layer()->getStencilNode()->getChildByTag(teach::kHoleTag);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getPosition(), start_->getWorldPosition());
    EXPECT_NE(layer()->getChildByTag(teach::kHandTag), nullptr);
    EXPECT_NE(layer()->getChildByTag(teach::kTipTag), nullptr);

    tick();
    tap(start_); // too early: a player tapping on must not skip the tutorial unseen
    EXPECT_EQ(presses_, 0);
    tick(teach::kTapGuardFrames);
    tap(title()); // outside the hole: eaten
    EXPECT_EQ(presses_, 0);
    EXPECT_EQ(runner.getCurrentTeachIndex(), kCoverTutorial);

    tap(start_); // inside: the button takes it, and the tutorial goes on (here: ends)
    EXPECT_EQ(presses_, 1);
    tick();
    EXPECT_FALSE(runner.isTeachRunning());
    EXPECT_EQ(ended_, std::vector<int>{kCoverTutorial});
    EXPECT_FALSE(ui.isIgnoreScrollCheck());
    tick();
    EXPECT_EQ(ui.getTutorialLayer()->getChildrenCount(), 0u);
    tap(start_); // the game has its touches back
    EXPECT_EQ(presses_, 2);
}

TEST_F(TeachRunnerTest, StepsThroughTapAndWaitOverTheForm) {
    const eng::Rect start = ui.getBlockRect("cover", "bt1");
    const TeachFile::Tap tap1{start, 30, 0, false};
    load(TeachFile().bytes({{}, {&tap1, nullptr}}));

    // An empty tutorial is over as soon as it starts and leaves nothing over the game.
    runner.runTeachByIndex(0);
    EXPECT_FALSE(runner.isTeachRunning());
    EXPECT_EQ(ended_, std::vector<int>{0});
    tick();
    EXPECT_EQ(ui.getTutorialLayer()->getChildrenCount(), 0u);

    runner.runTeachByIndex(1);
    tick(teach::kTapGuardFrames + 1);
    tap(title());
    EXPECT_EQ(runner.getCurrentStep(), 0);
    tap(start_); // swallowed: this step keeps the tap from the button
    EXPECT_EQ(presses_, 0);
    tick();
    EXPECT_EQ(runner.getCurrentStep(), 1);
    EXPECT_EQ(layer()->getStepFrames(), 1);
    EXPECT_EQ(layer()->getStencilNode()->getChildByTag(teach::kHoleTag), nullptr);
    EXPECT_NE(teach::findMask(layer()), nullptr); // the mask stays for the whole tutorial

    tap(start_); // the wait step eats every touch until the game goes on
    EXPECT_EQ(presses_, 0);
    EXPECT_EQ(runner.getCurrentStep(), 1);
    runner.runNextTeachData();
    EXPECT_EQ(ended_, (std::vector<int>{0, 1}));
    EXPECT_FALSE(runner.isTeachRunning());
}

TEST_F(TeachRunnerTest, TapStepsCompleteByThemselvesOnlyWhenAsked) {
    const eng::Rect start = ui.getBlockRect("cover", "bt1");
    struct Case {
        int autoFrame;
        bool passThrough;
        int presses;
        bool running;
    };
    const Case cases[] = {
        {0, false, 0, true},   // never by itself
        {80, false, 0, false}, // goes on at frame 80
        {80, true, 1, false},  // taps the button at frame 80, which also completes the step
    };
    for (const Case& c : cases) {
        const TeachFile::Tap step{start, 0, c.autoFrame, c.passThrough};
        load(TeachFile().bytes({{&step}}));
        presses_ = 0;
        runner.runTeachByIndex(0);
        tick(100);
        EXPECT_EQ(presses_, c.presses) << c.autoFrame << " " << c.passThrough;
        EXPECT_EQ(runner.isTeachRunning(), c.running) << c.autoFrame << " " << c.passThrough;
    }
}

TEST_F(TeachRunnerTest, ANewSceneClearsTheTutorial) {
    TeachDataManager::getInstance().initWithFile("teachData.bin");
    runner.runTeachByIndex(kCoverTutorial);
    ASSERT_TRUE(ui.isIgnoreScrollCheck());
    setScreen(720, 1280);
    EXPECT_FALSE(runner.isTeachRunning());
    EXPECT_EQ(runner.getTeachLayer(), nullptr);
    EXPECT_FALSE(ui.isIgnoreScrollCheck());
    EXPECT_TRUE(ended_.empty()); // cleared, not ended
}

} // namespace
