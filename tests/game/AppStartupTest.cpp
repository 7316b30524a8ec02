// The application's start-up: screen classes, the display settings, version texts, the preload list and its loader,
// the game states, the day roll-over and leaving the cover.

#include "GameFixture.h"

#include "Classes/app/FrameLoader.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/StartupConfig.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/app/VersionText.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

#include <gtest/gtest.h>

namespace qbgame {
namespace {

// Covers what happens between launch and the first level: choosing a screen class and display
// settings, comparing versions, loading the preload list, switching game states, rolling over the
// day and leaving the cover. Parts that merely compute are checked from tables. The start-up
// settings, resource list and state manager are shared objects that outlive a test, so tests reset
// them or load a new list before relying on them. The later tests need the game fixture for its
// clock, ticks and saved data, and read the day's work from the analytics events it sends.
TEST(ScreenClass, FollowsTheFrameShapeAndKeepsTheLastForFlatScreens) {
    struct Case {
        eng::Size frame;
        ScreenClass previous, expected;
        eng::ResolutionPolicy policy;
    };
    using P = eng::ResolutionPolicy;
    // Height over width decides: about 2.17 and 2.0 are Tall, 1.78 is Phone, 1.6 is Short and 1.33
    // is Square. At 1.2 the frame is too flat to judge and the previous class stays, which is why
    // 1600x1920 appears twice with different results.
    const Case cases[] = {
        {{1080, 2340}, ScreenClass::Phone, ScreenClass::Tall, P::FixedWidth},
        {{1080, 1920}, ScreenClass::Phone, ScreenClass::Phone, P::FixedWidth},
        {{1200, 1920}, ScreenClass::Phone, ScreenClass::Short, P::FixedHeight},
        {{1536, 2048}, ScreenClass::Phone, ScreenClass::Square, P::FixedHeight},
        {{1600, 1920}, ScreenClass::Phone, ScreenClass::Phone, P::FixedWidth},
        {{1600, 1920}, ScreenClass::Square, ScreenClass::Square, P::FixedHeight},
        {{720, 1440}, ScreenClass::Phone, ScreenClass::Tall, P::FixedWidth},
    };
    auto& startup = StartupConfig::getInstance();
    for (const auto& c : cases) {
        EXPECT_EQ(StartupConfig::classify(c.frame, c.previous), c.expected) << c.frame.width << "x" << c.frame.height;
        // The policy follows the class the engine's view gets from its frame.
        startup.reset();
        // The class cannot be set directly, so a Square past is made by running a Square frame
        // through first. The other rows start from the reset state, which is Phone.
        if (c.previous == ScreenClass::Square) {
            eng::Director::getInstance().getView().setFrameSize({1536, 2048});
            startup.initResolutionType();
        }
        eng::Director::getInstance().getView().setFrameSize(c.frame);
        startup.initResolutionType();
        EXPECT_EQ(startup.getScreenClass(), c.expected) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(startup.getResolutionPolicy(), c.policy) << c.frame.width << "x" << c.frame.height;
    }
    // Later tests get the default settings back.
    startup.reset();
}

TEST(StartupSettings, EachKeyPresentReplacesItsDefaultAndRubbishChangesNothing) {
    auto& startup = StartupConfig::getInstance();
    struct Case {
        const char* json;
        eng::Size design, frame;
    };
    // Keys work one by one: a new frame width leaves the height at 1280, and a design size of
    // 640x1136 leaves the frame width at 720. A value of the wrong type, a list in place of an
    // object, broken text and empty text all keep the defaults.
    const Case cases[] = {
        {R"({"frameSize_w": 1080})", {720, 1280}, {1080, 1280}},
        {R"({"designResolutionSize_w": 640, "designResolutionSize_h": 1136, "frameSize_h": 1920})",
         {640, 1136},
         {720, 1920}},
        {R"({"frameSize_w": "wide"})", {720, 1280}, {720, 1280}},
        {"[1, 2]", {720, 1280}, {720, 1280}},
        {"not json", {720, 1280}, {720, 1280}},
        {"", {720, 1280}, {720, 1280}},
    };
    for (const auto& c : cases) {
        // Without this the values of one case would stand in for the defaults of the next.
        startup.reset();
        startup.applyStartupConfig(c.json);
        EXPECT_EQ(startup.getDesignSize(), c.design) << c.json;
        EXPECT_EQ(startup.getFrameSize(), c.frame) << c.json;
    }
    startup.reset();
}

TEST(VersionText, ComparesDotSeparatedPartsAsNumbers) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    // As text "2.10.0" would sort before "2.9.0"; as numbers 10 is greater than 9. Missing parts
    // and parts that are no number count as 0, so "2.1" equals "2.1.0" and "2.x.1" equals "2.0.1".
    const Case cases[] = {
        {"2.10.0", "2.9.0", 1}, {"2.9.0", "2.10.0", -1}, {"2.0.0", "2.0.0", 0}, {"2.1", "2.1.0", 0},
        {"2.x.1", "2.0.1", 0},  {"", "0.0.0", 0},        {"", "2.0.0", -1},     {"3", "2.99.99", 1},
        {"2.0.1", "2.0", 1},    {"10.0", "9.9", 1},
    };
    for (const auto& c : cases) {
        int got = zorm::compareVersions(c.a, c.b);
        // The size of the result is left open; it is reduced to -1, 0 or 1 before the comparison.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(UpdatePrompt, AsksForANewerVersionADayAndASecondAfterItWasDeclined) {
    constexpr int64_t kNow = 1'700'000'000;
    struct Case {
        const char* remote;
        int64_t declinedAgo;
        bool asked;
    };
    // A day is 86,400 s and the limit itself is still too early, so 86,401 is the first second
    // that asks. A declinedAgo of kNow makes the declined time 0, as for a player who has not
    // declined. An empty remote version counts as older and does not ask.
    const Case cases[] = {
        {"2.10.0", 86'401, true}, {"2.10.0", 86'400, false}, {"2.0.0", 86'401, false},
        {"1.9.9", 86'401, false}, {"", 86'401, false},       {"2.0.1", kNow, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zorm::UIFormCover::shouldPromptUpdate(c.remote, "2.0.0", kNow - c.declinedAgo, kNow), c.asked)
            << c.remote << " declined " << c.declinedAgo << " s ago";
    // Here the local version is 2.9.0, which a comparison as text would take for the newer one.
    EXPECT_TRUE(zorm::UIFormCover::shouldPromptUpdate("2.10.0", "2.9.0", 0, kNow));
}

TEST(PreloadList, KindsByNameAndFilesInOrder) {
    auto& resources = ResourceManager::getInstance();
    // The lists stand in mixed order on purpose: "mp3" comes before "json", and the json list must
    // keep that order.
    resources.readResourceConfig(R"({"png": ["a.png", "b.png"], "mp3": ["m.mp3"], "sound": "x.mp3",
                                     "jpg": ["c.jpg"], "json": ["d.json"]})");
    EXPECT_EQ(resources.files(ResourceType::Png), (std::vector<std::string>{"a.png", "b.png"}));
    // An unknown kind counts as json; a member that is no list is skipped.
    EXPECT_EQ(resources.files(ResourceType::Json), (std::vector<std::string>{"m.mp3", "d.json"}));
    EXPECT_TRUE(resources.files(ResourceType::Sound).empty());
    FrameLoader loader;
    resources.initFrameLoader(loader);
    // Two png files, one jpg and the two entries counted as json. The "sound" member is a plain
    // string and adds nothing.
    EXPECT_EQ(loader.count(), 5u);

    // Broken text empties the lists of the earlier read; it does not leave them in place.
    resources.readResourceConfig("{broken");
    for (int type = 0; type < kResourceTypeCount; ++type)
        EXPECT_TRUE(resources.files(static_cast<ResourceType>(type)).empty());
}

class PreloadLoaderTest : public GameTest {};

TEST_F(PreloadLoaderTest, ReportsBeforeEachFileAndCompletesAfterTheLast) {
    struct Case {
        const char* config;
        std::vector<float> progress;
        int ticksToComplete;
    };
    // Progress is the share of files already done, reported before each file: with three files 0,
    // 33.3 and 66.7. A report of 100 does not come; completion takes its place, one tick per file
    // later. With no files, completion comes inside start() itself.
    const Case cases[] = {
        {R"({"json": ["a", "b", "c"]})", {0.f, 100.f / 3, 200.f / 3}, 3},
        {R"({"xml": ["only"]})", {0.f}, 1},
        {"{}", {}, 0},
    };
    for (const auto& c : cases) {
        ResourceManager::getInstance().readResourceConfig(c.config);
        std::vector<float> seen;
        int completed = 0;
        LoadResourceProcessor processor([&] { ++completed; }, [&](float p) { seen.push_back(p); });
        processor.start(0);
        for (int tick = 0; tick < c.ticksToComplete; ++tick) {
            // Checked before each tick, so completing too early fails as well as not completing.
            EXPECT_EQ(completed, 0) << c.config;
            ticks(1);
        }
        EXPECT_EQ(completed, 1) << c.config;
        // Stops the test on a mismatch, because the loop below uses the same index for both lists.
        ASSERT_EQ(seen.size(), c.progress.size()) << c.config;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.progress[i], 0.01) << c.config;
        // Further ticks must not run the completion a second time.
        ticks(3);
        EXPECT_EQ(completed, 1) << c.config;
    }
}

TEST_F(PreloadLoaderTest, AProcessorThatGoesAwayStopsItsLoader) {
    ResourceManager::getInstance().readResourceConfig(R"({"json": ["a", "b", "c"]})");
    int calls = 0;
    {
        LoadResourceProcessor processor([&] { ++calls; }, [&](float) { ++calls; });
        processor.start(0);
        ticks(1);
    }
    // The one call is the progress report for the first file. A loader still running would add two
    // more reports and the completion, and would call into a processor that is gone.
    ticks(5);
    EXPECT_EQ(calls, 1);
}

class GameStatesTest : public GameTest {
protected:
    // Registered builders capture the test's local variables by reference, and the manager
    // outlives them, so the registrations are dropped before the fixture is taken down.
    void TearDown() override {
        zq::GameStateManager::getInstance().reset();
        GameTest::TearDown();
    }
};

TEST_F(GameStatesTest, SwitchesOnlyToRegisteredStatesAndAnswersAsCallersKnowIt) {
    auto& states = zq::GameStateManager::getInstance();
    int built = 0, wrapped = 0;
    states.regiterGameState(zq::GameState::Cover, [&] {
        ++built;
        return eng::Scene::create();
    });
    // A builder that yields no scene stands for a state that is registered but cannot be entered.
    states.regiterGameState(zq::GameState::Event, [] { return static_cast<eng::Scene*>(nullptr); });
    EXPECT_FALSE(states.setGameState(42, false, {}));
    EXPECT_FALSE(states.setGameState(zq::GameState::Event, false, {}));
    // Neither failed attempt, unknown number or missing scene, may leave a trace in the last
    // state.
    EXPECT_EQ(states.lastState(), -1);

    // With the second argument true the switch answers true even without a transition; the two
    // calls after it pass false, and there the answer depends on the transition.
    EXPECT_TRUE(states.setGameState(zq::GameState::Cover, true, {}));
    auto transition = [&](eng::Scene* scene) {
        ++wrapped;
        return scene;
    };
    EXPECT_TRUE(states.setGameState(zq::GameState::Cover, false, transition));
    // Without a transition the switch happens and still answers false.
    EXPECT_FALSE(states.setGameState(zq::GameState::Cover, false, {}));
    // Three builds prove that the call that answered false did build its scene. The transition ran
    // once, for the one call that passed it.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(states.lastState(), 2);
    EXPECT_EQ(states.getCurrentState(), -1);

    // A second registration replaces the first.
    states.regiterGameState(zq::GameState::Cover, [] { return static_cast<eng::Scene*>(nullptr); });
    EXPECT_FALSE(states.setGameState(zq::GameState::Cover, false, {}));
    // Still three, so the replaced builder was not called.
    EXPECT_EQ(built, 3);
}

// A host that keeps the analytics events it is sent.
class TrackingHost : public TestHost {
public:
    // The list belongs to the test and must live as long as this host.
    TrackingHost(std::map<int, std::string>* config, std::vector<std::string>* events)
        : TestHost(config), events_(events) {}
    // Name and parameters are joined by a space. Searches rely on it: a prefix that ends in a
    // space matches the whole name.
    void trackEvent(const std::string& name, const std::string& params) override {
        events_->push_back(name + " " + params);
    }

private:
    std::vector<std::string>* events_;
};

class DayRollOverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Events leave by two routes, the host and the analytics helper, and both end in the same
        // list. The helper's entries hold the name alone, without parameters. The base SetUp has
        // to run first, as this replaces the host.
        bridge::setHost(std::make_unique<TrackingHost>(&hostConfig_, &tracked_));
        seam::dcUtil().aiTrackEvent = [this](const std::string& event, const std::vector<std::string>&,
                                             const std::vector<std::string>&) { tracked_.push_back(event); };
    }
    int count(const std::string& prefix) const {
        // The search is tied to position 0, so it finds entries that begin with the prefix and
        // skips those that merely contain it.
        return static_cast<int>(std::count_if(tracked_.begin(), tracked_.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> tracked_;
};

TEST_F(DayRollOverTest, ASecondLaunchOnTheSameDayCountsTheLaunchOnly) {
    // On fresh data the first call counts as a new day and sends the daily events once; the second
    // call below falls on the same day.
    zorm::PreloadScene::initDay();
    EXPECT_TRUE(data().launchMark);
    EXPECT_EQ(count("enter_level_times"), 1);
    unsigned launches = data().getRestartTime();
    int days = data().getAllEnterGameDay();
    tracked_.clear();

    zorm::PreloadScene::initDay();
    // Counts cannot be negative, so a sum of 0 means that none of the three was sent.
    EXPECT_EQ(count("enter_level_times") + count("coins_num") + count("user_data"), 0);
    EXPECT_EQ(count("ml_player_login_time"), 1);
    EXPECT_EQ(data().getRestartTime(), launches + 1);
    EXPECT_EQ(data().getAllEnterGameDay(), days);
}

TEST_F(DayRollOverTest, TheFirstWeekEventGoesOutOnDaysOneToSevenOnly) {
    data().setNewVerPlayer(true);
    int first = TimeSystem::getInstance()->getDays();
    data().setFirstEnterGameDay(first);
    // Day 0 is the day of the first entry. Going from 0 to 8 tests one day beyond each end of the
    // week.
    for (int day = 0; day <= 8; ++day) {
        tracked_.clear();
        if (day > 0)
            advanceSeconds(TimeSystem::kSecondsPerDay);
        zorm::PreloadScene::initDay();
        bool expected = day >= 1 && day <= 7;
        // The space after the number ends the name, so the count for one day cannot pick up a
        // longer number that starts with the same digit.
        EXPECT_EQ(count("newplayer_passlevel_" + std::to_string(day) + " "), expected ? 1 : 0) << "day " << day;
        // Shows that the day did roll over, so a missing first-week event on day 0 or 8 is not
        // just a skipped day.
        EXPECT_EQ(count("enter_level_times"), 1) << "day " << day;
    }
}

TEST_F(DayRollOverTest, ANewDayReportsYesterdaysPaymentsThenStartsTheDailyPaymentCountersAgain) {
    // Marks the present day as entered, so that the values set next survive the second call and
    // are touched by the roll-over alone.
    zorm::PreloadScene::initDay();
    auto& remote = UserProperties::getInstance();
    remote.dailyPayNum = 2.5f;
    remote.giftPayFirstLose = false;

    zorm::PreloadScene::initDay(); // the same day
    EXPECT_EQ(remote.dailyPayNum, 2.5f);
    EXPECT_FALSE(remote.giftPayFirstLose);

    tracked_.clear();
    advanceSeconds(TimeSystem::kSecondsPerDay);
    zorm::PreloadScene::initDay();
    // The search below is dereferenced without a check, so the test must stop here if no report
    // was sent.
    ASSERT_EQ(count("user_data "), 1);
    auto report = *std::find_if(tracked_.begin(), tracked_.end(),
                                [](const std::string& e) { return e.rfind("user_data ", 0) == 0; });
    // The amount proves the order: the report reads the payments before they are cleared. The
    // other way round it would say 0.000000.
    EXPECT_NE(report.find("today_pay,2.500000"), std::string::npos) << report;
    EXPECT_EQ(remote.dailyPayNum, 0.0f);
    EXPECT_TRUE(remote.giftPayFirstLose);
}

TEST_F(DayRollOverTest, TheActivityTagsAreJoinedByAnEncodedBar) {
    // The list is written out in full, so adding, dropping or moving a tag fails here. In a URL,
    // %7C stands for the vertical bar.
    EXPECT_EQ(std::string(ActConfig::kStartTags),
              "battlepass%7Cnewbattlepass%7Cfirst_victory%7Cblind_box%7Cfivesome_team%7Creel_pack");
}

class LeaveCoverTest : public GameTest {};

TEST_F(LeaveCoverTest, ANewPlayerStartsWithOneOfEachGrantableBoosterAtLevelOne) {
    data().setNewPlayer(true);
    // A count that differs from the grant of 1 shows that this kind is left alone.
    data().setProp(GamePropsType_Unused3, 4);
    int power = data().getTowerPower();
    // Level 9 is a wrong choice on purpose; leaving the cover must put it back to 1 for a new
    // player.
    LevelManager::getInstance().setSelectedLevel(9);
    zorm::UIFormCover::continueAfterCover();
    for (auto kind : {GamePropsType_Hammer, GamePropsType_CrossHammer, GamePropsType_ColorHammer, GamePropsType_Refresh,
                      GamePropsType_Exchange})
        EXPECT_EQ(data().getProp(kind), 1) << kind;
    EXPECT_EQ(data().getProp(GamePropsType_Unused3), 4);
    EXPECT_FALSE(data().isNewPlayer());
    EXPECT_TRUE(data().energySpent);
    // Going straight into the level costs one power, so the value is compared with the one read
    // beforehand.
    EXPECT_EQ(data().getTowerPower(), power - 1);
    EXPECT_EQ(LevelManager::getInstance().selectedLevel(), 1);
    // Reading again after a restart shows that the grant and the end of the new-player state were
    // saved, not just held in memory.
    restart();
    EXPECT_FALSE(data().isNewPlayer());
    EXPECT_EQ(data().getProp(GamePropsType_Hammer), 1);
}

} // namespace
} // namespace qbgame
