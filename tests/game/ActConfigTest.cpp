// The live activities: what a server answer opens and resets, what rubbish in it leaves alone, and how the saved
// copies stand in when the server cannot be reached.

#include "GameFixture.h"

#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityResets.h"

namespace qbgame {
namespace {

// Drives the activity configuration without a network. The stubbed request notes its tags and
// keeps the reply callback, so a test chooses when and how each request is answered, or hands a
// body straight to onReply. Reset functions registered for three tags write "tag:new" or
// "tag:same" into a list. The other visible results are the key-value store, where "ActTag_<tag>"
// holds the last season and "ActTag_<tag>_LastSave" holds "seconds-season-time". The configuration
// object is shared between cases, so tables reset it first and register the listeners again where
// they are needed.
class ActConfigTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Nothing is answered here. The newest callback replaces the one before, so reply_ belongs
        // to the last request sent.
        seam::network().resquestActConfig = [this](const std::string& tags, auto reply) {
            requests_.push_back(tags);
            reply_ = std::move(reply);
        };
        listen();
    }
    void listen() {
        for (const char* tag : {"blind_box", "reel_pack", "fivesome_team"})
            act().registerResetFunc(tag, [this, tag](bool newSeason) {
                resets_.push_back(std::string(tag) + (newSeason ? ":new" : ":same"));
            });
    }
    static ActConfig& act() { return ActConfig::getInstance(); }
    // Requests and fails n times; the last failure is answered here too.
    void failRequests(int n) {
        // A failing reply may send the next request from inside the call, and that request stores
        // a new callback in reply_. Hence each round works on a copy and empties reply_
        // beforehand; emptying it afterwards would throw the new callback away. A round without a
        // fresh request would call an empty function and throw.
        act().resquestActConfig(ActConfig::kStartTags);
        for (int i = 0; i < n; ++i) {
            auto reply = reply_;
            reply_ = nullptr;
            reply(0, "");
        }
    }
    static std::string good(const std::string& data) { return R"({"status":1,"msg":"ok","data":[)" + data + "]}"; }
    std::string nowText() const { return std::to_string(eng::clock::nowSeconds()); }

    std::vector<std::string> requests_;
    std::function<void(int, const std::string&)> reply_;
    // In call order, as "blind_box:new" or "blind_box:same", so one comparison covers the tag, the
    // season flag and the number of calls.
    std::vector<std::string> resets_;
};

TEST_F(ActConfigTest, AGoodAnswerOpensTagsAndResetsOnANewSeason) {
    struct Case {
        const char* name;
        int storedSeason; // -1: none stored
        int ttl;
        std::vector<std::string> resets;
        int storedAfter; // -1: none stored
    };
    // The answer carries season 5 in each case. A stored 4 or nothing gives "new" and stores 5; a
    // stored 5 gives "same". With no time left, no reset runs and the stored season stays, so a
    // season that arrives closed can still count as new once it opens.
    const Case cases[] = {
        {"new season", 4, 3600, {"blind_box:new"}, 5},   {"first season seen", -1, 3600, {"blind_box:new"}, 5},
        {"same season", 5, 3600, {"blind_box:same"}, 5}, {"closed", 4, 0, {}, 4},
        {"closed and never seen", -1, 0, {}, -1},        {"negative time is closed", 4, -20, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        act().reset();
        listen();
        resets_.clear();
        // The store keeps its values from case to case, so the key has to go before a "none
        // stored" case means what it says.
        kv().deleteValueForKey("ActTag_blind_box");
        if (c.storedSeason >= 0)
            kv().setIntegerForKey("ActTag_blind_box", c.storedSeason);
        act().onReply(ActConfig::kStartTags, 200,
                      good(R"({"tag":"blind_box","ttl":)" + std::to_string(c.ttl) + R"(,"season":5})"));
        EXPECT_EQ(resets_, c.resets);
        EXPECT_EQ(kv().getIntegerForKey("ActTag_blind_box", -1), c.storedAfter);
        // The copy is written for closed tags too, with the time unchanged: a ttl of -20 is saved
        // as "-20-5-" and the present second.
        EXPECT_EQ(kv().getStringForKey("ActTag_blind_box_LastSave"), std::to_string(c.ttl) + "-5-" + nowText());
        EXPECT_EQ(act().getActSurplusTime("blind_box"), c.ttl);
        EXPECT_EQ(act().getActSeason("blind_box"), 5);
        EXPECT_EQ(act().getActSurplusTime("reel_pack"), 0);
    }
}

TEST_F(ActConfigTest, RubbishInTheAnswerChangesNothingAndDoesNotFallBack) {
    // This copy is valid and fresh, so a wrong fallback would show up as 7200 seconds left.
    kv().setStringForKey("ActTag_reel_pack_LastSave", "7200-3-" + nowText());
    const std::string cases[] = {
        "",
        "<html>502</html>",
        R"({"status":1,"data":[{"tag":"reel_pack","ttl":60,"season":1}]})", // no "msg"
        R"({"msg":"","data":[{"tag":"reel_pack","ttl":60,"season":1}]})",   // no "status"
        R"({"status":0,"msg":"closed","data":[{"tag":"reel_pack","ttl":60,"season":1}]})",
        R"({"status":1,"msg":"","data":{"tag":"reel_pack","ttl":60,"season":1}})",
        R"([1,2,3])",
        good(R"({"tag":"reel_pack","ttl":"60","season":1})"),
        good(R"({"tag":"reel_pack","ttl":60.5,"season":1})"),
        good(R"({"tag":7,"ttl":60,"season":1})"),
        good(R"({"ttl":60,"season":1})"),
        good(R"("reel_pack")"),
    };
    for (const auto& body : cases) {
        SCOPED_TRACE(body);
        act().onReply(ActConfig::kStartTags, 200, body);
        // Zero rules out both mistakes: 60 would mean the bad element was accepted, 7200 that the
        // saved copy was used.
        EXPECT_EQ(act().getActSurplusTime("reel_pack"), 0);
        EXPECT_FALSE(act().isUsingSaved("reel_pack"));
    }
    EXPECT_TRUE(resets_.empty());
    // An answer with code 200 and an unusable body does not count as a failed request, so no retry
    // goes out.
    EXPECT_TRUE(requests_.empty());
    // A good element beside a bad one still counts.
    act().onReply(ActConfig::kStartTags, 200,
                  good(R"({"tag":"blind_box","ttl":"x","season":1},{"tag":"reel_pack","ttl":60,"season":1})"));
    EXPECT_EQ(act().getActSurplusTime("reel_pack"), 60);
}

TEST_F(ActConfigTest, ThreeFailedRequestsRunTheTagsOnTheirSavedCopies) {
    // Both copies are 1000 s old, and that age comes off when they are loaded: 7200 - 1000 leaves
    // 6200, while 600 - 1000 is below zero and reads as 0.
    kv().setStringForKey("ActTag_blind_box_LastSave", "7200-5-" + std::to_string(eng::clock::nowSeconds() - 1000));
    kv().setStringForKey("ActTag_reel_pack_LastSave", "600-2-" + std::to_string(eng::clock::nowSeconds() - 1000));
    failRequests(2);
    // One request from the helper and one retry after each of the two failures. The saved copies
    // are still untouched at this point.
    EXPECT_EQ(requests_.size(), 3u);
    EXPECT_EQ(requests_.back(), ActConfig::kStartTags);
    EXPECT_EQ(act().getActSurplusTime("blind_box"), 0);
    // The third failure sends no further request, so the count stays at three and the saved copies
    // are loaded instead.
    reply_(0, "");
    EXPECT_EQ(requests_.size(), 3u);
    EXPECT_EQ(act().getActSurplusTime("blind_box"), 6200);
    EXPECT_EQ(act().getActSeason("blind_box"), 5);
    EXPECT_EQ(act().getActSurplusTime("reel_pack"), 0); // ran out while the game was closed
    // Falling back restores time and season but runs no reset function, even though a season was
    // found.
    EXPECT_TRUE(resets_.empty());
}

TEST_F(ActConfigTest, RubbishInASavedCopyLeavesTheTagClosed) {
    const std::string t = std::to_string(eng::clock::nowSeconds());
    // The stamp is the present second, so no age comes off and a good copy of 300 stays 300.
    // Rejected are missing or empty parts, text in place of a number, a leading minus and
    // 99999999999, which does not fit in 32 bits. A fourth part is ignored.
    const std::pair<std::string, int> cases[] = {
        {"", 0},           {"abc", 0},          {"7200-5", 0},
        {"7200--" + t, 0}, {"7200-5-x", 0},     {"99999999999-5-" + t, 0},
        {"-50-5-" + t, 0}, {"300-5-" + t, 300}, {"300-5-" + t + "-9", 300},
    };
    for (const auto& [text, left] : cases) {
        SCOPED_TRACE(text);
        act().reset();
        kv().setStringForKey("ActTag_blind_box_LastSave", text);
        act().loadLastSaveActConfigs("blind_box");
        EXPECT_EQ(act().getActSurplusTime("blind_box"), left);
    }
}

TEST_F(ActConfigTest, ASavedCountdownIsWrittenAboutOnceAMinuteAndCatchesUpAfterTheBackground) {
    const int64_t start = eng::clock::nowSeconds();
    kv().setStringForKey("ActTag_blind_box_LastSave", "3600-5-" + std::to_string(start));
    act().loadLastSaveActConfigs(ActConfig::kStartTags);
    // The clock moves before each countdown step, so a write carries the second it belongs to.
    // After 61 steps the copy holds 3600 - 61 = 3539 and the stamp start + 61.
    for (int i = 1; i <= 61; ++i) {
        advanceSeconds(1);
        act().setActSurplusTime("blind_box", 3600 - i);
    }
    EXPECT_EQ(kv().getStringForKey("ActTag_blind_box_LastSave"), "3539-5-" + std::to_string(start + 61));
    // Ten minutes in the background, where the countdowns stand still.
    advanceSeconds(600);
    // The time away is worked out from the stamp in the saved copy: 3539 - 600 = 2939. The copy is
    // then written again with the new time and a new stamp.
    act().checkUseSaveConfigs();
    EXPECT_EQ(act().getActSurplusTime("blind_box"), 3539 - 600);
    EXPECT_EQ(kv().getStringForKey("ActTag_blind_box_LastSave"), "2939-5-" + nowText());
    // A later fallback does not take the same time off again.
    act().reset();
    // Had the old stamp stayed beside the new time, this load would take the 600 s off twice and
    // give 2339.
    act().loadLastSaveActConfigs("blind_box");
    EXPECT_EQ(act().getActSurplusTime("blind_box"), 2939);
}

TEST_F(ActConfigTest, TheTeamFeatureHearsItsRemainingSecondsAndLiveTagsCountDown) {
    int teamSeconds = -1;
    seam::teamPointSystem().aiPoint = [&](int seconds) { teamSeconds = seconds; };
    act().onReply(ActConfig::kStartTags, 200,
                  good(R"({"tag":"fivesome_team","ttl":90,"season":2},{"tag":"reel_pack","ttl":0,"season":2})"));
    EXPECT_EQ(teamSeconds, 90);
    // The reel_pack tag came with a new season too, but with a ttl of 0, so its function is not
    // called.
    EXPECT_EQ(resets_, (std::vector<std::string>{"fivesome_team:new"}));
    act().setActSurplusTime("fivesome_team", 89);
    // Setting a time for a tag that no answer has named does not create it; it still reads as 0
    // below.
    act().setActSurplusTime("unknown", 10);
    EXPECT_EQ(act().getActSurplusTime("fivesome_team"), 89);
    EXPECT_EQ(act().getActSurplusTime("unknown"), 0);
    // Live tags are not written by the countdown, only by an answer.
    EXPECT_EQ(kv().getStringForKey("ActTag_fivesome_team_LastSave"), "90-2-" + nowText());
}

TEST_F(ActConfigTest, EachFeatureStartsAgainOnlyInANewSeason) {
    std::vector<std::string> calls;
    // Each recorder copies its text but shares the one list, so the order of calls across
    // different features can be compared.
    auto note = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    auto& pass = seam::newBattlePassManager();
    pass.setPassKind = [&](int kind) { calls.push_back("kind " + std::to_string(kind)); };
    pass.resetBattlePass = note("pass reset");
    pass.checkNowBattlePassInfo = note("pass check");
    seam::firstVictoryManager().reset = note("victory reset");
    seam::teamPointSystem().clear = note("team clear");
    seam::reelPackSystem().clear = note("reel clear");
    act().reset();
    // From here on the features' own reset functions run, and the stubs above note what those
    // functions call.
    activity_resets::registerAll();
    struct Case {
        const char* tag;
        bool newSeason;
        std::vector<std::string> calls;
        bool passRefresh;
    };
    // Both passes choose their kind first and check the pass last, whatever the season; a new
    // season puts the reset between the two. The other three tags do nothing when the season is
    // the same.
    const Case cases[] = {
        {"battlepass", true, {"kind 0", "pass reset", "pass check"}, true},
        {"battlepass", false, {"kind 0", "pass check"}, false},
        {"newbattlepass", true, {"kind 1", "pass reset", "pass check"}, true},
        {"newbattlepass", false, {"kind 1", "pass check"}, false},
        {"first_victory", true, {"victory reset"}, false},
        {"first_victory", false, {}, false},
        {"fivesome_team", true, {"team clear"}, false},
        {"fivesome_team", false, {}, false},
        {"reel_pack", true, {"reel clear"}, false},
        {"reel_pack", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.newSeason ? " new" : " same"));
        calls.clear();
        refreshes_.clear();
        // The flag is raised before each case so that its clearing can be seen; a new
        // first_victory season is the one case that lowers it.
        data().setFirstPopForm(5, true);
        act().callResetFunc(c.tag, c.newSeason);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(refreshed("RefreshNewBattlePassEnable")); // not before the next frame
        // The refresh event waits in the main queue. Draining it here also keeps it from reaching
        // the next case.
        eng::mainQueue::drain();
        EXPECT_EQ(refreshed("RefreshNewBattlePassEnable"), c.passRefresh);
        EXPECT_EQ(data().isFirstPopForm(5), !(c.newSeason && std::string(c.tag) == "first_victory"));
    }
}

} // namespace
} // namespace qbgame
