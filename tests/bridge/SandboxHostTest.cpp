/*
 * Checks the sandbox host from the game's side: a test makes requests, ticks the director, and
 * compares the lines that a SlotRecorder collected from the callback slots. Each test has its own
 * store in a temporary directory, and restart() reopens it to show what outlives the host, such as
 * owed purchases and the device id. Payments are delivered only after queryPurchases(), and
 * results only while ZormSDK::isInit_ is true. Further tests cover configuration, JSON answers,
 * merging of settings files, and the sheets that ask for an answer when there is a window.
 */
#include "platform/desktop/host/SandboxHost.h"
#include "Classes/bridge/HostBridge.h"
#include "SlotRecorder.h"
#include "platform/desktop/host/PurchaseLedger.h"

#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <unistd.h>

using desktop::host::AnswerMode;
using desktop::host::HostSettings;
using desktop::host::SandboxHost;
using eng::Director;
namespace ledger = desktop::host::ledger;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

constexpr auto kServer = "http://127.0.0.1:4567";
// Enough ticks for anything the host has queued in a test to arrive.
constexpr int kSettleTicks = 12;

class SandboxHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qb-host-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards the string holds the name of the
        // directory it made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        // The store has to be open before a test makes its host, as purchases and the device id
        // are kept there.
        openStore();
        Director::getInstance().reset();
        ZormSDK::reset();
        eng::mainQueue::drain();
        ZormSDK::isInit_ = true;
        slots_.now = [] { return eng::Director::getInstance().getTicks(); };
        slots_.installAll();
    }
    void TearDown() override {
        host_.reset();
        Director::getInstance().reset();
        ZormSDK::reset();
        eng::mainQueue::drain();
        // Closed before its directory is removed, so no open database is left on deleted files.
        eng::Database::getInstance().close();
        fs::remove_all(dir_);
    }
    // A failed ASSERT here leaves only this helper; the calling function carries on.
    void openStore() {
        ASSERT_TRUE(eng::Database::getInstance().open(dir_ + eng::Database::kFileName));
        eng::KeyValueStore::getInstance().load();
    }
    // Quits and starts again on the same saved game: what was committed is all that is left.
    void restart(std::optional<AnswerMode> answer = AnswerMode::Ok) {
        host_.reset();
        // Also keeps what was written since the last tick, such as a purchase made just before the
        // restart.
        eng::Database::getInstance().commitTick();
        eng::Database::getInstance().close();
        openStore();
        makeHost(answer);
    }
    // Overwrites the answer mode, the price of product 7, the account and the friends in the
    // settings passed in; the other settings stay as given. The returned reference is good only
    // until the next makeHost() or restart(), which destroy that host.
    SandboxHost& makeHost(std::optional<AnswerMode> answer, bool headless = true, HostSettings settings = {}) {
        settings.answer = answer;
        settings.prices[7] = "$0.99";
        settings.account = {"u1", "Ann", ""};
        settings.friends = {{"u2", "Bo", ""}};
        // The new host is built before the assignment destroys the old one, so two exist for a
        // moment unless host_ was reset first, as restart() does.
        host_ = std::make_unique<SandboxHost>(SandboxHost::Options{settings, kServer, headless, false});
        return *host_;
    }
    // Commits after each director tick, so all writes of one tick land in the same commit.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance().tick();
            eng::Database::getInstance().commitTick();
        }
    }
    // Takes the lines and clears the recorder, so the next call returns just what came since.
    Lines results() {
        Lines out = slots_.lines();
        slots_.calls.clear();
        return out;
    }

    std::string dir_;
    SlotRecorder slots_;
    std::unique_ptr<SandboxHost> host_;
};

} // namespace

TEST_F(SandboxHostTest, TheAnswerModeEndsPurchasesVideosAndLogins) {
    struct Case {
        AnswerMode mode;
        Lines expected;
        bool loggedIn;
    };
    // The line for a purchase is the product id, then the status: 0 for bought, 1 for failed. A
    // reward ad's line has the outcome first, then the id passed to showRewardAd.
    const std::vector<Case> cases = {
        {AnswerMode::Ok, {"pr 7 0", "rr true 3", "sns 1 true 0"}, true},
        {AnswerMode::Fail, {"pr 7 1", "rr false 3", "sns 1 false 0"}, false},
        {AnswerMode::Never, {}, false},
    };
    for (const auto& c : cases) {
        auto& host = makeHost(c.mode);
        // Starts each case logged out, so a login left by the case before cannot satisfy the
        // checks.
        host.logout();
        // Without the query the payment line would be held back and missing from the results.
        host.queryPurchases();
        bool loginSeenAtResult = false;
        // Stands in for the recorder's handler to read the login state at the moment the result
        // arrives, and writes the same line itself.
        ZormSDK::snsCallback_ = [&](int kind, bool ok, int extra) {
            loginSeenAtResult = host.isLogin();
            slots_.add(fmt::format("sns {} {} {}", kind, ok, extra));
        };
        host.pay(7);
        host.showRewardAd("passlevel", 3);
        host.login();
        tick(kSettleTicks);
        EXPECT_EQ(results(), c.expected) << static_cast<int>(c.mode);
        EXPECT_EQ(loginSeenAtResult, c.loggedIn) << "the login state changes before its result arrives";
        EXPECT_EQ(host.isLogin(), c.loggedIn);
        // The handler above refers to locals of this pass of the loop, so it must be replaced
        // before they go out of scope.
        slots_.installAll();
    }
}

TEST_F(SandboxHostTest, AtMostOneResultReachesTheGameEachTick) {
    auto& host = makeHost(AnswerMode::Ok);
    host.queryPurchases();
    // The game's refreshes of one name in one tick merge; two purchases of one product must still be seen twice.
    std::map<uint64_t, std::set<std::string>> broadcasts;
    // Mimics merging by name within a tick: two "payment_7" in one tick collapse into one set
    // entry, in two ticks they count as two.
    ZormSDK::paymentCallback_ = [&](int status, int payId) {
        broadcasts[Director::getInstance().getTicks()].insert(fmt::format("payment_{}", payId));
        slots_.add(fmt::format("pr {} {}", payId, status));
    };
    host.pay(7);
    host.pay(7);
    host.showFullAd("passlevel");
    host.showRewardAd("freevideo", 5);
    tick(kSettleTicks);

    // Four requests give five lines, because the full-screen ad reports both being shown (aws) and
    // being closed (awd).
    EXPECT_EQ(slots_.lines(), (Lines{"pr 7 0", "pr 7 0", "aws 1 passlevel", "awd 1 passlevel", "rr true 5"}));
    // Exactly one tick apart: results neither share a tick nor leave one unused while others are
    // waiting.
    for (std::size_t n = 1; n < slots_.calls.size(); ++n)
        EXPECT_EQ(slots_.calls[n].tick, slots_.calls[n - 1].tick + 1) << slots_.calls[n].line;
    std::size_t seen = 0;
    for (const auto& [t, names] : broadcasts)
        seen += names.size();
    // Would be 1 if both purchases of product 7 had arrived in the same tick.
    EXPECT_EQ(seen, 2u);
}

TEST_F(SandboxHostTest, ResultsWaitUntilTheGameIsReadyForTheHost) {
    ZormSDK::isInit_ = false;
    auto& host = makeHost(AnswerMode::Ok);
    host.login();
    tick(kSettleTicks);
    // The login result is held, not dropped: it arrives below once the flag is set.
    EXPECT_TRUE(slots_.calls.empty());
    ZormSDK::isInit_ = true;
    tick(kSettleTicks);
    EXPECT_EQ(results(), (Lines{"sns 1 true 0"}));
}

TEST_F(SandboxHostTest, PurchasesWaitForTheQueryAndAreGrantedOnceAcrossRestarts) {
    auto& host = makeHost(AnswerMode::Ok);
    // Paying before the query records the purchase in the ledger but delivers nothing yet.
    host.pay(7);
    host.pay(102);
    tick(kSettleTicks);
    EXPECT_TRUE(slots_.calls.empty()) << "the payment handler is not installed before the query";
    ASSERT_EQ(ledger::undelivered().size(), 2u);

    // Killed before the query: both purchases are still owed after the restart.
    restart();
    auto& kv = eng::KeyValueStore::getInstance();
    // restart() leaves the callback slots alone, so the handler has to be set before the query
    // that starts delivery.
    ZormSDK::paymentCallback_ = [&](int status, int payId) {
        // The grant is a write of the same tick as the ledger's removal, so one commit holds both.
        kv.setIntegerForKey("granted", kv.getIntegerForKey("granted") + 1);
        // Still counts the purchase being delivered, as it leaves the ledger only after the
        // handler returns: 2 owed during the first call, 1 during the second.
        slots_.add(fmt::format("pr {} {} owed {}", payId, status, ledger::undelivered().size()));
    };
    host_->queryPurchases();
    host_->queryPurchases(); // a second query sends nothing twice
    for (int i = 0; i < kSettleTicks; ++i) {
        tick();
        // Granted plus owed is 2 after each tick: 0 + 2, then 1 + 1, then 2 + 0. A purchase lost
        // or granted twice would break the sum.
        EXPECT_EQ(static_cast<std::size_t>(2 - kv.getIntegerForKey("granted")), ledger::undelivered().size());
    }
    EXPECT_EQ(results(), (Lines{"pr 7 0 owed 2", "pr 102 0 owed 1"}));

    restart();
    // Replaces the counting handler, so a repeated delivery would show as a recorded line, and the
    // 2 read below is the count that came through the restart.
    slots_.installAll();
    host_->queryPurchases();
    tick(kSettleTicks);
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(kv.getIntegerForKey("granted"), 2);
}

// A purchase leaves the ledger only once a handler has taken it. Here the query has been made but
// the slot is empty, so the entry stays and a later query sends it again.
TEST_F(SandboxHostTest, APurchaseThatFindsNoHandlerStaysOwed) {
    auto& host = makeHost(AnswerMode::Ok);
    host.queryPurchases();
    ZormSDK::paymentCallback_ = nullptr;
    host.pay(7);
    tick(kSettleTicks);
    EXPECT_EQ(ledger::undelivered().size(), 1u);
    slots_.installAll();
    host.queryPurchases();
    tick(kSettleTicks);
    EXPECT_EQ(results(), (Lines{"pr 7 0"}));
    EXPECT_TRUE(ledger::undelivered().empty());
}

TEST_F(SandboxHostTest, ConfigurationKeysAreNeverEmptyWhereTheGameNeedsThem) {
    HostSettings settings;
    // The keys are the numbers behind bridge::ConfigKey, such as 9 for the game version and 6 for
    // the language. A version with a suffix like "-beta" is not passed on: the game gets 2.0.0
    // instead, while the plain 3.1.4 further down is used as it is.
    settings.config = {{1, ""}, {9, "2.1.0-beta"}, {6, "de"}};
    auto& host = makeHost(AnswerMode::Ok, true, settings);
    EXPECT_EQ(host.getConfig(bridge::ConfigKey::AppId), SandboxHost::kAppId);
    EXPECT_EQ(host.getConfig(bridge::ConfigKey::GameVersion), "2.0.0");
    EXPECT_EQ(host.getConfig(bridge::ConfigKey::ApiBaseUrl), kServer);
    EXPECT_EQ(host.getConfig(bridge::ConfigKey::Language), "de");
    EXPECT_EQ(host.getConfig(5), "");

    // No setting names a device id here, so the host supplies one and must return the same one on
    // each call.
    std::string device = host.getConfig(bridge::ConfigKey::DeviceId);
    EXPECT_FALSE(device.empty());
    EXPECT_EQ(host.getConfig(bridge::ConfigKey::DeviceId), device);
    // Destroys the host that `host` refers to; from here on the test goes through host_. The new
    // host gets no configuration, so the id can only come from the store.
    restart();
    EXPECT_EQ(host_->getConfig(bridge::ConfigKey::DeviceId), device) << "the device id is kept";

    // Settings win over the stored device id and over the server address in the options.
    settings.config = {{9, "3.1.4"}, {11, "dev1"}, {2, "http://elsewhere"}};
    auto& other = makeHost(AnswerMode::Ok, true, settings);
    EXPECT_EQ(other.getConfig(bridge::ConfigKey::GameVersion), "3.1.4");
    EXPECT_EQ(other.getConfig(bridge::ConfigKey::DeviceId), "dev1");
    EXPECT_EQ(other.getConfig(bridge::ConfigKey::ApiBaseUrl), "http://elsewhere");

    // Offline names no server at all, whatever --server or the settings file say, so every request fails at once.
    host_.reset();
    // Both flags are true, headless and offline. The settings still name a server, so this shows
    // that offline overrides them.
    SandboxHost offline(SandboxHost::Options{settings, kServer, true, true});
    EXPECT_EQ(offline.getConfig(bridge::ConfigKey::ApiBaseUrl), "");
    EXPECT_FALSE(offline.isNetworkConnected());
}

TEST_F(SandboxHostTest, JsonAnswersHaveTheShapesTheGameReads) {
    HostSettings settings;
    settings.remote = {{"add_moves", "{\"add\":3}"}, {"limit", "12"}};
    settings.dicePack = 4;
    auto& host = makeHost(AnswerMode::Ok, true, settings);
    // Returned by pointer because a rapidjson Document cannot be copied. Texts from GetString()
    // belong to the document, so a result used without a name is good only within its own
    // statement.
    auto parse = [](const std::string& text) {
        auto doc = std::make_unique<rapidjson::Document>();
        doc->Parse(text.c_str());
        EXPECT_FALSE(doc->HasParseError()) << text;
        return doc;
    };

    auto all = parse(host.getPaymentDatas());
    // Checked first, since rapidjson asserts when a value that is no object is indexed by name.
    ASSERT_TRUE(all->IsObject());
    // All prices come as one object keyed by the product id as text; getPaymentData returns the
    // inner object alone.
    EXPECT_STREQ((*all)["7"]["price"].GetString(), "$0.99");
    EXPECT_STREQ((*parse(host.getPaymentData(7)))["price"].GetString(), "$0.99");
    // An unknown product gets an empty object, which still parses.
    EXPECT_EQ(host.getPaymentData(424242), "{}");

    auto extra = parse(host.getExtraData());
    EXPECT_EQ((*extra)["dicepack"].GetInt(), 4);
    EXPECT_TRUE((*extra)["notificationsound"].IsBool());

    EXPECT_EQ(host.getRemoteConfigString("add_moves"), "{\"add\":3}");
    EXPECT_EQ(host.getRemoteConfigString("unset"), "") << "an unset key selects the packaged default";
    // The setting is the text "12"; the host converts it.
    EXPECT_EQ(host.getRemoteConfigInt("limit"), 12);

    host.logout();
    // Logged out, the answer is still an object with an id, and the friends are an empty array, so
    // both can be read without a special case.
    EXPECT_STREQ((*parse(host.me()))["id"].GetString(), "");
    EXPECT_EQ(parse(host.friends())->Size(), 0u);
    host.login();
    // The login takes effect together with its queued result, so me() changes only after some
    // ticks.
    tick(kSettleTicks);
    auto me = parse(host.me());
    EXPECT_STREQ((*me)["id"].GetString(), "u1");
    EXPECT_STREQ((*me)["name"].GetString(), "Ann");
    EXPECT_TRUE((*me)["picture"].IsString());
    auto friends = parse(host.friends());
    ASSERT_EQ(friends->Size(), 1u);
    EXPECT_STREQ((*friends)[0]["name"].GetString(), "Bo");
}

TEST_F(SandboxHostTest, SettingsFilesMergeOverTheDefaultsOrChangeNothing) {
    HostSettings s;
    std::string error;
    // The configuration value 200 is a JSON number but is kept as the text "200".
    ASSERT_TRUE(desktop::host::mergeHostSettings(
        R"({"config":{"1":"demo","8":200},"remote":{"a":"1"},"answer":"never","prices":{"7":"$1"},"notch":true})", s,
        error))
        << error;
    ASSERT_TRUE(desktop::host::mergeHostSettings(R"({"config":{"6":"fr"},"secrets":{"score":"pepper"}})", s, error));
    // The second file adds key 6 and leaves keys 1 and 8 alone. The answer and the notch, which it
    // does not mention, keep their values from the first.
    EXPECT_EQ(s.config, (std::map<int, std::string>{{1, "demo"}, {6, "fr"}, {8, "200"}}));
    EXPECT_EQ(s.answer, AnswerMode::Never);
    EXPECT_TRUE(s.notch);
    EXPECT_EQ(s.scoreSecret, "pepper");

    // Each file starts by switching the notch off, so a file that fails half-way would show.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"notch":false,"answer":"maybe"})", "answer"},
        {R"({"notch":false,"friends":{"id":"x"}})", "friends"},
        {R"({"notch":false,"secrets":{"score":7}})", "secrets"},
        {R"({"notch":false,"colour":"red"})", "colour"},
        {R"([1,2])", "object"},
        {R"({"notch":false,"config":)", "JSON"},
    };
    for (const auto& [text, mentions] : bad) {
        EXPECT_FALSE(desktop::host::mergeHostSettings(text, s, error)) << text;
        // The message has to name the key at fault, or say what was wrong with the file as a
        // whole.
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
        EXPECT_EQ(error.find("pepper"), std::string::npos) << "a secret reached a message";
        EXPECT_TRUE(s.notch) << "a bad file changed the settings: " << text;
    }

    HostSettings defaults;
    // QB_SOURCE_DIR is a string literal joined to the path at compile time, so the test finds the
    // file from whatever directory it runs in.
    std::string packaged = QB_SOURCE_DIR "/content/host/host-defaults.json";
    ASSERT_TRUE(desktop::host::loadHostSettings(packaged, defaults, error)) << error;
    EXPECT_FALSE(defaults.prices.empty());
    EXPECT_FALSE(defaults.friends.empty());
    EXPECT_FALSE(defaults.account.id.empty());
}

TEST_F(SandboxHostTest, WithAWindowASheetAsksAndSwallowsTouchesUntilAnswered) {
    auto& view = Director::getInstance().getView();
    // Frame and design size are equal, so no scaling comes between the tap positions and the
    // nodes.
    view.setFrameSize({720, 1280});
    view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
    auto* scene = eng::Scene::create();
    Director::getInstance().runWithScene(scene);
    int beneath = 0;
    auto* under = eng::EventListenerTouchOneByOne::create();
    // Counts a touch and claims it. The sheet sits in the same scene, so a touch it let through
    // would raise the count.
    under->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++beneath, true; };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(under, scene);

    // With a window and no answer mode given, the host asks.
    auto& host = makeHost(std::nullopt, false);
    ASSERT_EQ(host.answerMode(), AnswerMode::Ask);
    host.queryPurchases();
    // Taps the middle of a button, converted from its own coordinates to the world: a button of
    // 200 by 80 is hit at its local point (100, 40).
    auto tapCentre = [&](eng::Node* button) {
        eng::Size size = button->getContentSize();
        Director::getInstance().getEventDispatcher().injectTap(
            button->convertToWorldSpace({size.width / 2, size.height / 2}));
    };

    // Three requests at once, but one sheet at a time, in the order they were made: the purchase,
    // the video, then the login.
    host.pay(7);
    host.showRewardAd("freevideo", 4);
    host.login();
    tick();
    ASSERT_NE(host.sheet(), nullptr);
    EXPECT_EQ(host.sheet()->getParent(), scene);
    EXPECT_EQ(host.sheet()->title(), "Test purchase");
    EXPECT_NE(host.sheet()->body().find("Nothing is charged"), std::string::npos);
    EXPECT_NE(host.sheet()->body().find("$0.99"), std::string::npos);

    Director::getInstance().getEventDispatcher().injectTap({5, 5}); // beside the buttons: nothing answers
    tick(kSettleTicks);
    EXPECT_TRUE(results().empty());
    tapCentre(host.sheet()->cancelButton());
    tick(kSettleTicks);
    // Cancelling gives status 2, apart from 0 for bought and 1 for failed.
    EXPECT_EQ(results(), (Lines{"pr 7 2"}));

    ASSERT_NE(host.sheet(), nullptr);
    EXPECT_EQ(host.sheet()->title(), "Test video");
    tapCentre(host.sheet()->confirmButton());
    tick(kSettleTicks);
    EXPECT_EQ(results(), (Lines{"rr true 4"}));

    // A sheet that leaves with its scene comes back on the next one.
    Director::getInstance().replaceScene(eng::Scene::create());
    tick(2);
    ASSERT_NE(host.sheet(), nullptr);
    EXPECT_EQ(host.sheet()->title(), "Test login");
    EXPECT_EQ(host.sheet()->getParent(), Director::getInstance().getRunningScene());
    tapCentre(host.sheet()->confirmButton());
    tick(kSettleTicks);
    EXPECT_EQ(results(), (Lines{"sns 1 true 0"}));
    EXPECT_EQ(host.sheet(), nullptr);
    // Covers the tap at (5, 5) too: the sheet swallows touches that miss its buttons.
    EXPECT_EQ(beneath, 0) << "a touch went through the sheet";
}

TEST_F(SandboxHostTest, HeadlessNeverShowsASheet) {
    // A scene is running, so a missing sheet is due to the headless flag and not to having nowhere
    // to put it.
    auto* scene = eng::Scene::create();
    Director::getInstance().runWithScene(scene);
    auto& host = makeHost(AnswerMode::Ask, true);
    // Even when asking is requested outright, headless turns it into Ok, or the login would wait
    // for a tap that cannot come.
    EXPECT_EQ(host.answerMode(), AnswerMode::Ok);
    host.login();
    tick(kSettleTicks);
    EXPECT_EQ(host.sheet(), nullptr);
    EXPECT_EQ(results(), (Lines{"sns 1 true 0"}));
}
