/*
 * Sends console lines to the engine commands and checks both the text answer and what reached the
 * engine. Taps, drags and the back key arrive at listeners on the director's event dispatcher,
 * which record them, while lifecycle, quit and statistics go to hooks held by the fixture.
 * Commands that answer inside the call go through run; drag and a step of one or more answer only
 * after the commands object has been ticked, so they need runTicked.
 */
#include "engine/app/AppHooks.h"
#include "engine/console/Console.h"
#include "engine/console/EngineCommands.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <vector>

using eng::Console;
using eng::Director;
using eng::EngineCommands;
using eng::EventTouch;
using eng::Vec2;

namespace {

struct Seen {
    EventTouch::Phase phase;
    Vec2 design, frame;
};

class ConsoleCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& view = Director::getInstance().getView();
        // Half of the 720 x 1280 design each way, so one frame pixel is two design units.
        view.setFrameSize({360, 640});
        view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        commands_.registerAll(Console::getInstance());

        auto* listener = eng::EventListenerTouchOneByOne::create();
        auto record = [this](EventTouch::Phase phase) {
            return [this, phase](eng::Touch* t, eng::Event*) {
                seen_.push_back({phase, t->getLocation(), t->getLocationInView()});
            };
        };
        // Written apart from record because it must return a bool; true claims the touch, so its
        // moves and end come here too.
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            seen_.push_back({EventTouch::Phase::Began, t->getLocation(), t->getLocationInView()});
            return true;
        };
        listener->onTouchMoved = record(EventTouch::Phase::Moved);
        listener->onTouchEnded = record(EventTouch::Phase::Ended);
        Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        auto* keys = eng::EventListenerKeyboard::create();
        // Presses are kept as the code and releases as its negative, so one list shows their
        // order: 6, then -6.
        keys->onKeyPressed = [this](eng::KeyCode code, eng::Event*) { keys_.push_back(static_cast<int>(code)); };
        keys->onKeyReleased = [this](eng::KeyCode code, eng::Event*) { keys_.push_back(-static_cast<int>(code)); };
        Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override {
        // The listeners hold a pointer to this fixture, so the director is reset before the
        // fixture is destroyed.
        Director::getInstance().reset();
        Director::getInstance().getView().setFrameSize({720, 1280});
        eng::app::setTextSink(nullptr);
    }
    std::string run(const std::string& line) {
        // For commands that answer before runLine returns, as the reply writes to this local. A
        // command that waits for ticks would leave the placeholder as the result.
        std::string out = "(no answer yet)";
        Console::getInstance().runLine(line, [&out](const std::string& t) { out = t; });
        return out;
    }
    // Runs `line`, then ticks until it answers; returns the answer and how many ticks that took.
    std::pair<std::string, int> runTicked(const std::string& line) {
        // Shared with the reply, which may still come after the loop has given up.
        auto out = std::make_shared<std::string>();
        Console::getInstance().runLine(line, [out](const std::string& t) { *out = t; });
        int ticks = 0;
        // Empty text means no answer yet. A command that answers at once gives 0 ticks; one that
        // does not answer stops at 1000 with an empty reply.
        while (out->empty() && ticks < 1000) {
            commands_.onTick();
            ++ticks;
        }
        return {*out, ticks};
    }

    int backgrounds_ = 0, foregrounds_ = 0, quits_ = 0;
    EngineCommands commands_{{.enterBackground = [this] { ++backgrounds_; },
                              .enterForeground = [this] { ++foregrounds_; },
                              .quit = [this] { ++quits_; },
                              .drawCalls = [] { return 7; },
                              .quads = [] { return 42; }}};
    std::vector<Seen> seen_;
    std::vector<int> keys_;
};

TEST_F(ConsoleCommandsTest, MalformedArgumentsAreRefused) {
    // Some lines are well formed but cannot be carried out here: 641 and 999 lie outside the 640
    // pixel high frame, "tap map/bt1" has no locator and "type hello" has no text sink.
    const char* lines[] = {"step",           "step -1",     "step 1.5", "step x",     "step 1 2",   "tap",
                           "tap 1",          "tap 1 2 3",   "tap a b",  "tap -1 5",   "tap 10 641", "drag 1 2 3",
                           "drag 0 0 0 999", "tap map/bt1", "shot",     "shot ../up", "shot a/b",   "type hello"};
    for (auto* line : lines)
        EXPECT_EQ(run(line).rfind("error: ", 0), 0u) << line;
    EXPECT_TRUE(seen_.empty());
    // A refused step or drag must leave nothing queued.
    EXPECT_FALSE(commands_.wantsTicks());
}

TEST_F(ConsoleCommandsTest, StepAnswersAfterItsTicks) {
    EXPECT_EQ(run("step 0"), "done");
    auto [reply, ticks] = runTicked("step 5");
    EXPECT_EQ(reply, "done");
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(commands_.wantsTicks());
}

TEST_F(ConsoleCommandsTest, TapIsATouchDownAndUpInFramePixelsFromTheTopLeft) {
    EXPECT_EQ(run("tap 90 160"), "done");
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].phase, EventTouch::Phase::Began);
    EXPECT_EQ(seen_[1].phase, EventTouch::Phase::Ended);
    // Half-size frame of a 720x1280 design: a quarter across, a quarter down from the top.
    EXPECT_FLOAT_EQ(seen_[0].design.x, 180);
    // Design y counts up from the bottom: 1280 - 160 * 2 = 960.
    EXPECT_FLOAT_EQ(seen_[0].design.y, 960);
    EXPECT_FLOAT_EQ(seen_[0].frame.x, 90);
    EXPECT_FLOAT_EQ(seen_[0].frame.y, 160);
}

TEST_F(ConsoleCommandsTest, TapByNameAsksTheLocator) {
    // Gives a point in frame pixels, or nothing with the reason in error, which becomes the text
    // after "error: ".
    commands_.setElementLocator([](const std::string& path, std::string& error) -> std::optional<Vec2> {
        if (path == "map/bt1")
            return Vec2(10, 20);
        error = "no element " + path;
        return std::nullopt;
    });
    EXPECT_EQ(run("tap map/bt1"), "done");
    EXPECT_EQ(run("tap map/nothing"), "error: no element map/nothing");
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_FLOAT_EQ(seen_[0].frame.x, 10);
}

TEST_F(ConsoleCommandsTest, DragMovesOverSeveralTicksAndEndsAtItsEnd) {
    auto [reply, ticks] = runTicked("drag 0 0 80 160");
    EXPECT_EQ(reply, "done");
    EXPECT_EQ(ticks, EngineCommands::kDragTicks);
    // One touch down, one move for each tick and one touch up.
    ASSERT_EQ(seen_.size(), static_cast<std::size_t>(EngineCommands::kDragTicks + 2));
    EXPECT_EQ(seen_.front().phase, EventTouch::Phase::Began);
    EXPECT_EQ(seen_.back().phase, EventTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(seen_.back().frame.x, 80);
    EXPECT_FLOAT_EQ(seen_.back().frame.y, 160);
    // Covers the moves only. The first is compared with the touch down, so even the first tick
    // must advance.
    for (std::size_t i = 1; i + 1 < seen_.size(); ++i) {
        EXPECT_EQ(seen_[i].phase, EventTouch::Phase::Moved);
        EXPECT_GT(seen_[i].frame.x, seen_[i - 1].frame.x);
    }
}

TEST_F(ConsoleCommandsTest, KeysLifecycleTextStatsAndQuit) {
    EXPECT_EQ(run("back"), "done");
    EXPECT_EQ(keys_, (std::vector<int>{6, -6}));

    EXPECT_EQ(run("background"), "done");
    EXPECT_EQ(run("foreground"), "done");
    EXPECT_EQ(backgrounds_, 1);
    EXPECT_EQ(foregrounds_, 1);

    std::string typed;
    eng::app::setTextSink([&](const std::string& text) {
        typed += text;
        return true;
    });
    // The rest of the line is typed as it stands, the space between the words included.
    EXPECT_EQ(run("type two words"), "done");
    EXPECT_EQ(typed, "two words");

    std::string stats = run("stats");
    // 7 and 42 come from the fixture's hooks; of the tick count only the key is checked, not the
    // value.
    EXPECT_NE(stats.find("\"drawCalls\":7,\"quads\":42,"), std::string::npos) << stats;
    EXPECT_EQ(stats.rfind("{\"ticks\":", 0), 0u) << stats;

    EXPECT_EQ(run("quit"), "done");
    EXPECT_EQ(quits_, 1);
}

} // namespace
