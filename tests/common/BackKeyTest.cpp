// The back key over real pop-ups: the table of "popform.json", which configured form a press considers (ascending
// name, not stacking order), the second-level walk, once a clock second, and the busy flag.

#include "UITestSupport.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/PopFormBackKeyManager.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using zorm::PopFormBackKeyManager;
using zq::UIManager;

constexpr int64_t kStart = 1'700'000'000;

class BackKeyTest : public qbtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        eng::clock::startAt(kStart);
    }
    void TearDown() override {
        eng::clock::useSystem();
        UIFixture::TearDown();
    }

    // Pops a form up and counts what the back key tells it.
    zq::UIBase* open(const std::string& name) {
        zq::UIBase* form = ui.popUpFormByName(name, false);
        EXPECT_NE(form, nullptr) << name;
        ui.registerUIRefreshFunctionWithName(PopFormBackKeyManager::getUpdateFuncForBackName(name), form,
                                             [this, name] { ++told[name]; });
        return form;
    }
    // One press, with the deferred back-key group run.
    bool press() {
        bool handled = keys.funcForBack();
        tick();
        return handled;
    }

    UIManager& ui = UIManager::getInstance();
    PopFormBackKeyManager keys;
    std::map<std::string, int> told;
};

TEST(PopFormTable, ReadsFlagsAndListsAsTheFileSays) {
    PopFormBackKeyManager keys;
    keys.loadTable(R"({
        "a": {},
        "b": {"IsCanClose": false, "SecondLevel": ["x", 3, "y"]},
        "c": {"IsCanClose": "yes", "SecondLevel": "x"},
        "d": 5,
        "a": {"IsCanClose": false}
    })");
    const auto& t = keys.table();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t.at("a").IsCanClose) << "absent means closable; a repeated name keeps its first entry";
    EXPECT_FALSE(t.at("b").IsCanClose);
    EXPECT_EQ(t.at("b").SecondLevel, (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(t.at("c").IsCanClose) << "a flag that is not a boolean is false";
    EXPECT_TRUE(t.at("c").SecondLevel.empty());

    for (const char* bad : {"[1, 2]", "{not json", ""}) {
        PopFormBackKeyManager other;
        other.loadTable(bad);
        EXPECT_TRUE(other.table().empty()) << bad;
    }
}

// The packaged table: the two forms it must list, none of those whose closing loses a reward or strands a wait, and
// second-level lists that name configured forms and never loop.
TEST(PopFormTable, PackagedTableListsWhatTheBackKeyMayClose) {
    std::ifstream in(std::string(QB_BUILT_ASSETS) + "/popform.json");
    std::string json((std::istreambuf_iterator<char>(in)), {});
    PopFormBackKeyManager keys;
    keys.loadTable(json);
    const auto& t = keys.table();
    EXPECT_TRUE(t.count("quit") && t.count("option_2"));
    for (const char* kept :
         {"mail_get", "dailygift", "roadgift", "daily_win", "gift_3", "back_gift", "spin", "mh_devil", "fbconflict"})
        EXPECT_EQ(t.count(kept), 0u) << kept;
    // Depth first along each list: a name met again on the same path is a loop.
    std::function<void(const std::string&, std::vector<std::string>&)> walk = [&](const std::string& name,
                                                                                  std::vector<std::string>& path) {
        ASSERT_TRUE(t.count(name)) << name << " is named over another form, but the back key would never close it";
        ASSERT_EQ(std::count(path.begin(), path.end(), name), 0) << path.front() << " loops through " << name;
        path.push_back(name);
        for (const auto& over : t.at(name).SecondLevel)
            walk(over, path);
        path.pop_back();
    };
    for (const auto& entry : t) {
        std::vector<std::string> path;
        walk(entry.first, path);
    }
}

TEST_F(BackKeyTest, PicksTheFirstConfiguredNameNotTheTopPopUp) {
    keys.loadTable(R"({"cover": {}, "quit": {}})");
    zq::UIBase* cover = open("cover");
    open("quit"); // on top, but "cover" sorts first
    EXPECT_EQ(keys.isPopFormExist(), "cover");
    EXPECT_TRUE(press());
    EXPECT_EQ(told, (std::map<std::string, int>{{"cover", 1}}));
    EXPECT_FALSE(cover->isTouchEnable());
}

TEST_F(BackKeyTest, ActsOncePerClockSecond) {
    keys.loadTable(R"({"quit": {}})");
    open("quit");
    EXPECT_TRUE(press());
    EXPECT_TRUE(press()) << "a second press in the same second is swallowed";
    EXPECT_EQ(told["quit"], 1);
    tick(60); // a second later: the quit panel's out action has closed it meanwhile
    EXPECT_FALSE(ui.isPopUpFormExit("quit"));
    open("quit");
    EXPECT_TRUE(press());
    EXPECT_EQ(told["quit"], 2);
}

TEST_F(BackKeyTest, BusyFlagAndTutorialSwallowTheKey) {
    keys.loadTable(R"({"quit": {}})");
    open("quit");
    auto& tools = zorm::CommonTools::getInstance();
    tools.setBusy(true);
    EXPECT_TRUE(tools.backKeyManager().isBackDisabled()) << "one flag: the busy flag is the back-disabled flag";
    tools.setBusy(false);

    keys.setBackDisabled(true);
    EXPECT_TRUE(press());
    keys.setBackDisabled(false);
    keys.queries().tutorialRunning = [] { return true; };
    EXPECT_TRUE(press());
    EXPECT_TRUE(told.empty());
    keys.queries().tutorialRunning = nullptr;
    EXPECT_TRUE(press());
    EXPECT_EQ(told["quit"], 1);
}

// What the walk from the first configured open pop-up ends on, for several tables over the same open forms.
TEST_F(BackKeyTest, SecondLevelWalkFindsTheFormInFront) {
    struct Case {
        const char* table;
        const char* closes; // "" for nothing
    };
    const Case cases[] = {
        {R"({"cover": {"SecondLevel": ["zhuanchang"]}, "zhuanchang": {}})", "zhuanchang"},
        // The first open name of the list counts, not the first listed.
        {R"({"cover": {"SecondLevel": ["nothing_open", "quit"]}, "quit": {}})", "quit"},
        // Over it is a form the table does not know: nothing closes.
        {R"({"cover": {"SecondLevel": ["zhuanchang"]}})", ""},
        // Not closable, and nothing over it.
        {R"({"cover": {"IsCanClose": false}})", ""},
        // A list that leads back to the start closes the start.
        {R"({"cover": {"SecondLevel": ["quit"]}, "quit": {"SecondLevel": ["cover"]}})", "cover"},
        // A loop that never passes the start ends too, closing nothing.
        {R"({"cover": {"SecondLevel": ["quit"]}, "quit": {"SecondLevel": ["zhuanchang"]},
             "zhuanchang": {"SecondLevel": ["quit"]}})",
         ""},
        // Not configured at all: the back key leaves open pop-ups alone.
        {R"({"mail_box": {}})", ""},
    };
    open("cover");
    open("quit");
    open("zhuanchang");
    for (const Case& c : cases) {
        PopFormBackKeyManager fresh;
        fresh.loadTable(c.table);
        EXPECT_EQ(fresh.isCanClose(fresh.isPopFormExist()), c.closes) << c.table;
    }
}

TEST_F(BackKeyTest, LimitConditionKeepsAFormOpen) {
    keys.loadTable(R"({"quit": {}})");
    open("quit");
    bool limited = true;
    keys.setPopFormLimitCondition("quit", [&] { return limited; });
    keys.setPopFormLimitCondition("not_listed", [] { return true; });
    EXPECT_EQ(keys.isCanClose("quit"), "");
    EXPECT_FALSE(press()) << "outside a level nothing else handles the key";
    limited = false;
    EXPECT_EQ(keys.isCanClose("quit"), "quit");
    EXPECT_EQ(keys.table().count("not_listed"), 0u);
}

// In a level, with nothing configured open: the key opens the pause once the board has settled, and closes it when it
// is the only pop-up, reporting that case as not handled.
TEST_F(BackKeyTest, InALevelTheKeyOpensAndClosesThePause) {
    keys.loadTable("{}");
    bool settled = false;
    keys.queries().levelReadyForPause = [&] { return settled; };
    settled = true;
    EXPECT_FALSE(press()) << "outside a level the pause never opens";
    EXPECT_FALSE(ui.isPopUpFormExit());

    ui.runWithFormByName(LevelManager::getBattleUI(), 0);
    settled = false;
    EXPECT_FALSE(press()) << "a board still moving keeps the pause shut";
    EXPECT_FALSE(ui.isPopUpFormExit());
    keys.queries().tutorialRunning = [] { return true; };
    settled = true;
    EXPECT_TRUE(press()) << "a tutorial swallows the key";
    EXPECT_FALSE(ui.isPopUpFormExit());
    keys.queries().tutorialRunning = nullptr;

    EXPECT_TRUE(press());
    ASSERT_EQ(ui.getPopUpForms().size(), 1u);
    zq::UIBase* pause = ui.getTopPopUpForm();
    ASSERT_EQ(pause->getFormName(), "option_2");
    EXPECT_EQ(ui.getBlurNode(), nullptr) << "the pause opens without blur";
    ui.registerUIRefreshFunctionWithName(PopFormBackKeyManager::getUpdateFuncForBackName("option_2"), pause,
                                         [this] { ++told["option_2"]; });
    EXPECT_TRUE(press()) << "a second press in the same second is swallowed";
    EXPECT_TRUE(told.empty());

    tick(60);
    EXPECT_FALSE(press());
    EXPECT_EQ(told["option_2"], 1);
    EXPECT_FALSE(pause->isTouchEnable());

    // Another pop-up over the level: the key does nothing.
    tick(60);
    ui.removeAllPopUpForm();
    tick();
    open("quit");
    EXPECT_FALSE(press());
    EXPECT_EQ(ui.getPopUpForms().size(), 1u);
    EXPECT_FALSE(ui.isPopUpFormExit("option_2"));
}

} // namespace
