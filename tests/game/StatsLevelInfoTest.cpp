// The level statistics record through the level flow's hooks, its upload and its analytics texts.

#include "StatsFixture.h"

#include <functional>

namespace qbgame {
namespace {

using Steps = std::function<void()>;

// Fields of the uploaded JSON that a case checks, as "key":value.
struct LifeCase {
    const char* name;
    Steps steps;
    std::vector<std::string> jsonHas;
    // Means the event named exactly level_seed; level_seed2 does not count. In the cases it is
    // withheld after a revival, a booster or an exit.
    bool levelSeedSent;
    // Pairs written as key,value, looked up in the text of the finish_level event.
    std::vector<std::string> finishLevelHas;
};

// Passing true to startLevel marks the first attempt, which the first_move_0 and revival_0 fields
// depend on. The seed and moves are set afterwards because startLevel begins a fresh record.
void startFirstAttempt(int level = 7) {
    DcUtil::startLevel(level, true, 0, 0, DcUtil::kSubVersion);
    DcUtil::levelInfo.seed = 99;
    DcUtil::levelInfo.moves = 20;
}

TEST_F(StatsTest, LevelRecordThroughEachHook) {
    const LifeCase cases[] = {
        {"pass with two stars after a video revival",
         [] {
             startFirstAttempt();
             // The last argument is the number of targets left when the player ran out, and the
             // first revival stores it as avg_target_revival_0. The pass with 4 moves left comes
             // after a revival, so the JSON keeps avg_moves_revival_0 at -1. A video revival
             // appears in finish_level as revival_spin.
             DcUtil::retryLevel(RetryType::Video, false, 3);
             DcUtil::finishLevel(4, 0);
             DcUtil::winLevel(2, 900);
         },
         {R"("win_times":1)", R"("star_2":1)", R"("star_3":0)", R"("revival_video_times":1)",
          R"("success_revival_1":1)", R"("success_revival_0":0)", R"("avg_moves_revival_0":-1)", R"("first_move_0":1)",
          R"("avg_target_revival_0":3)"},
         false,
         {"revival_spin,1", "revival_times,1", "pass,1", "left_moves,4"}},
        {"clean first-attempt pass keeps the moves left",
         [] {
             // first_move_0 is 0 for this clean pass and 1 when a first attempt fails or needs a
             // revival. The target field stays at -1 because the player never ran out of moves.
             startFirstAttempt();
             DcUtil::finishLevel(6, 1);
             DcUtil::winLevel(3, 1500);
         },
         {R"("avg_moves_revival_0":6)", R"("golden_mark":1)", R"("star_3":1)", R"("first_move_0":0)",
          R"("avg_target_revival_0":-1)"},
         true,
         {"revival_times,0", "pass,1"}},
        {"first attempt failed without revival",
         [] {
             startFirstAttempt();
             // failLevel ends the attempt and uploads by itself, while a pass needs finishLevel
             // and then winLevel. Without a revival, its 5 remaining targets become the
             // first-attempt value.
             DcUtil::failLevel(5);
         },
         {R"("fail_times":1)", R"("first_move_0":1)", R"("avg_target_revival_0":5)", R"("fail_revival_0":1)",
          R"("avg_moves_revival_0":-1)"},
         true,
         {"fail,1", "left_targets,5"}},
        {"a replay does not record first-attempt values",
         [] {
             // With false for the first attempt, the 5 targets left are not stored: the fields
             // keep their defaults of 0 and -1.
             DcUtil::startLevel(7, false, 0, 0, DcUtil::kSubVersion);
             DcUtil::failLevel(5);
         },
         {R"("first_move_0":0)", R"("avg_target_revival_0":-1)"},
         true,
         {}},
        {"an exit suppresses level_seed",
         [] {
             startFirstAttempt();
             // An exit counts as neither a win nor a failure, and it holds back level_seed even
             // though no revival or booster was used.
             DcUtil::exitLevel();
         },
         {R"("exit_times":1)", R"("win_times":0)", R"("fail_times":0)"},
         false,
         {"exit,1"}},
        {"a coin revival at the second offer counts twice",
         [] {
             startFirstAttempt();
             // The true argument means the second offer. The coin counter and the second-prompt
             // counter each go up by one and their sum picks the bucket, so one revival lands in
             // fail_revival_2. The stored target count is the 2 given here, not the 1 given to
             // failLevel.
             DcUtil::retryLevel(RetryType::Coin, true, 2);
             DcUtil::failLevel(1);
         },
         {R"("revival_coin_times":1)", R"("revival_secondprompt_times":1)", R"("fail_revival_2":1)",
          R"("avg_target_revival_0":2)"},
         false,
         {"revival_coins,1", "revival_times,2"}},
        {"the revive gift counts only in finish_level",
         [] {
             startFirstAttempt();
             // Neither of these two types raises the revival count, so the attempt stays in
             // fail_revival_0 with revival_times at 0. The play still counts as assisted, so
             // level_seed is not sent.
             DcUtil::retryLevel(RetryType::BattlePass, false, 2);
             DcUtil::retryLevel(RetryType::Unused5, false, 2);
             DcUtil::failLevel(1);
         },
         {R"("fail_revival_0":1)", R"("revival_props_times":0)"},
         false,
         {"revival_battlepass,1", "revival_times,0"}},
        {"three revivals fall in the more2 bucket",
         [] {
             startFirstAttempt();
             // Each type has its own counter and the sum of 3 chooses the bucket; buckets exist
             // for 0, 1 and 2, and anything higher goes to more2.
             DcUtil::retryLevel(RetryType::Iap, false, 2);
             DcUtil::retryLevel(RetryType::Discount, false, 2);
             DcUtil::retryLevel(RetryType::Props, false, 2);
             DcUtil::finishLevel(1, 0);
             DcUtil::winLevel(1, 10);
         },
         {R"("success_revival_more2":1)", R"("revival_iap_times":1)", R"("revival_discount_times":1)",
          R"("revival_props_times":1)", R"("star_1":1)"},
         false,
         {"revival_free,1", "revival_times,3"}},
        {"boosters by kind; kind 3 counts nothing but still marks the play assisted",
         [] {
             startFirstAttempt();
             for (auto kind : {GamePropsType_Hammer, GamePropsType_CrossHammer, GamePropsType_ColorHammer,
                               GamePropsType_Refresh, GamePropsType_Exchange, GamePropsType_Pre1, GamePropsType_Pre3})
                 DcUtil::usePropInLevel(kind, false);
             // The true argument marks a limited booster, which is counted apart from the normal
             // one: Exchange ends with 1 in both props5 and props5_limited, while Pre2, used only
             // as limited, leaves standby_props2 at 0.
             DcUtil::usePropInLevel(GamePropsType_Exchange, true);
             DcUtil::usePropInLevel(GamePropsType_Pre2, true);
             DcUtil::usePropInLevel(GamePropsType_Unused3, false);
             DcUtil::usePropInLevel(GamePropsType_None, false);
             DcUtil::failLevel(1);
         },
         {R"("props1":1)", R"("props2":1)", R"("props3":1)", R"("props4":1)", R"("props5":1)", R"("props5_limited":1)",
          R"("props4_limited":0)", R"("standby_props1":1)", R"("standby_props2":0)", R"("standby_props3":1)",
          R"("standby_props2_limited":1)"},
         false,
         {}},
        {"entry kinds count once each",
         [] {
             // A streak of 3 sets only streak_3, not the lower ones, and the entry kind sets only
             // its own flag. Neither makes the play assisted, so level_seed still goes out.
             DcUtil::startLevel(7, false, 3, static_cast<int>(LevelEntryKind::RetryVideo), DcUtil::kSubVersion);
             DcUtil::failLevel(1);
         },
         {R"("streak_3":1)", R"("streak_1":0)"},
         true,
         {"retry_video,1", "retry,0", "standby_play,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tracked_.clear();
        posts_.clear();
        c.steps();
        // Stops the test here when nothing was posted, because posts_[0] is read next. It also
        // checks that one attempt uploads exactly once.
        ASSERT_EQ(posts_.size(), 1u);
        const std::string& body = posts_[0].second;
        for (const auto& field : c.jsonHas)
            EXPECT_NE(body.find(field), std::string::npos) << field << " in " << body;
        auto names = trackedNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "level_seed"), c.levelSeedSent ? 1 : 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "finish_level"), 1);
        // The comma added here lets the last pair match too. Searching with a comma on both sides
        // keeps "pass,1" from matching "pass,12" or the end of a longer key.
        std::string finish = paramsOf("finish_level") + ",";
        for (const auto& field : c.finishLevelHas)
            EXPECT_NE(finish.find("," + field + ","), std::string::npos) << field << " in " << finish;
    }
}

TEST_F(StatsTest, FinishLevelStoresGoldenMarkOnlyForOne) {
    // Only exactly 1 is stored as a golden mark; the 2 after it shows that other non-zero values
    // become 0 and that startLevel clears the mark of the level before.
    for (auto [golden, stored] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 1}, {2, 0}}) {
        DcUtil::startLevel(3, false, 0, 0, DcUtil::kSubVersion);
        DcUtil::finishLevel(2, golden);
        EXPECT_EQ(DcUtil::levelInfo.goldenMark, stored) << golden;
        EXPECT_EQ(DcUtil::levelInfo.result, LevelResult::Passed);
    }
    EXPECT_TRUE(posts_.empty()) << "a pass uploads only from winLevel";
}

// One full level whose three texts, JSON and body are checked character by character.
class StatsUploadTest : public StatsTest {
protected:
    void playLevel12() {
        // startLevel takes its start time from GAME_TIMER, so the timer is set first. Moving it to
        // 160 before finishLevel gives the avg_time of 160 - 100 = 60.
        DcUtil::GAME_TIMER = 100;
        DcUtil::startLevel(12, true, 2, static_cast<int>(LevelEntryKind::Retry), DcUtil::kSubVersion);
        DcUtil::levelInfo.seed = 777;
        DcUtil::levelInfo.moves = 25;
        DcUtil::usePropInLevel(GamePropsType_Hammer, false);
        DcUtil::usePropInLevel(GamePropsType_Refresh, true);
        DcUtil::usePropInLevel(GamePropsType_Pre2, false);
        // One coin revival at the second offer with 4 targets left: it counts as two revivals,
        // which gives success_revival_2 and revival_times 2.
        DcUtil::retryLevel(RetryType::Coin, true, 4);
        DcUtil::GAME_TIMER = 160;
        DcUtil::finishLevel(3, 1);
        DcUtil::winLevel(3, 4200);
    }

    // Matches the streak of 2 passed to startLevel. It ends without a comma because the expected
    // text goes on with ",seed".
    static constexpr const char* kStreaks =
        "streak_1,0,streak_2,1,streak_3,0,streak_4,0,streak_5,0,streak_6,0,streak_7,0,streak_8,0,streak_9,0,"
        "streak_10,0";
};

TEST_F(StatsUploadTest, AnalyticsTextsAreExact) {
    playLevel12();
    // The play was assisted, so only the second and third texts are sent.
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"level_seed2", "finish_level"}));
    // Read directly from the record, because level_seed is not sent for an assisted play.
    EXPECT_EQ(DcUtil::levelInfo.trackToLevelInfoString(),
              "level_id,12,win_times,1,fail_times,0,star_1,0,star_2,0,star_3,1,avg_moves_revival_0,3,"
              "avg_target_revival_0,0,seed,777,moves,25,score,4200");
    // The analytics texts and the JSON differ on purpose in this test: here the two revival_0
    // fields hold the end of the play, 3 moves and 0 targets, while the uploaded JSON has -1 and 4
    // from the first time the player ran out.
    EXPECT_EQ(paramsOf("level_seed2"),
              std::string("level_id,12,win_times,1,fail_times,0,exit_times,0,golden_mark,1,avg_time,60,star_1,0,"
                          "star_2,0,star_3,1,first_move_0,1,avg_moves_revival_0,3,avg_target_revival_0,0,"
                          "revival_video_times,0,revival_coin_times,1,revival_discount_times,0,revival_iap_times,0,"
                          "revival_secondprompt_times,1,revival_props_times,0,props1,1,props2,0,props3,0,props4,0,"
                          "props5,0,props1_limited,0,props2_limited,0,props3_limited,0,props4_limited,1,"
                          "props5_limited,0,standby_props1,0,standby_props2,1,standby_props3,0,"
                          "standby_props1_limited,0,standby_props2_limited,0,standby_props3_limited,0,"
                          "success_revival_0,0,success_revival_1,0,success_revival_2,1,success_revival_more2,0,"
                          "fail_revival_0,0,fail_revival_1,0,fail_revival_2,0,fail_revival_more2,0,") +
                  kStreaks + ",seed,777,moves,25,score,4200");
    EXPECT_EQ(paramsOf("finish_level"),
              "level_id,12,moves,25,standby_play,0,standby_video,0,retry,1,retry_video,0,revival_free,0,"
              "revival_spin,0,revival_coins,1,revival_battlepass,0,revival_times,2,pass,1,fail,0,exit,0,"
              "left_moves,3,left_targets,0");
}

TEST_F(StatsUploadTest, BodyCarriesTheRecordUnencoded) {
    // The statistics server is a setting, empty by default; the app points it at the game's server.
    const std::string savedUrl = std::exchange(DcUtil::dotUrl, "http://127.0.0.1:9/api/Dot/");
    // The space and the & show that the id enters the body as it is; an encoded id would fail the
    // exact comparison below.
    ids_.userId = "u 1&x";
    // The hook's text is placed under "operation" as a JSON object, without quotes around it, so
    // it has to be valid JSON itself.
    stats::hooks().playRecordJson = [] { return std::string(R"({"v":4,"l":12})"); };
    playLevel12();
    ASSERT_EQ(posts_.size(), 1u);
    EXPECT_EQ(posts_[0].first, "http://127.0.0.1:9/api/Dot/LevelCountUseLevelInfo");
    DcUtil::dotUrl = savedUrl;
    std::string json =
        R"([{"level_id":12,"win_times":1,"fail_times":0,"exit_times":0,"golden_mark":1,"avg_time":60,)"
        R"("star_1":0,"star_2":0,"star_3":1,"first_move_0":1,"avg_moves_revival_0":-1,"avg_target_revival_0":4,)"
        R"("revival_video_times":0,"revival_coin_times":1,"revival_discount_times":0,"revival_iap_times":0,)"
        R"("revival_secondprompt_times":1,"revival_props_times":0,"props1":1,"props2":0,"props3":0,"props4":0,)"
        R"("props5":0,"props1_limited":0,"props2_limited":0,"props3_limited":0,"props4_limited":1,)"
        R"("props5_limited":0,"standby_props1":0,"standby_props2":1,"standby_props3":0,)"
        R"("standby_props1_limited":0,"standby_props2_limited":0,"standby_props3_limited":0,)"
        R"("success_revival_0":0,"success_revival_1":0,"success_revival_2":1,"success_revival_more2":0,)"
        R"("fail_revival_0":0,"fail_revival_1":0,"fail_revival_2":0,"fail_revival_more2":0,"streak_1":0,)"
        R"("streak_2":1,"streak_3":0,"streak_4":0,"streak_5":0,"streak_6":0,"streak_7":0,"streak_8":0,)"
        R"("streak_9":0,"streak_10":0,"operation":{"v":4,"l":12}}])";
    EXPECT_EQ(posts_[0].second, "&appid=qb-app&uid=u 1&x&version=3.2.1&sub_version=1.0&levelInfo=" + json);
}

TEST_F(StatsUploadTest, MissingIdSendsNothingButKeepsTheCounters) {
    for (auto blank :
         {&seam::Network::StatsIds::appId, &seam::Network::StatsIds::userId, &seam::Network::StatsIds::gameVersion}) {
        // All three ids are restored first, so each pass lacks exactly one of them.
        ids_ = {"qb-app", "u-77", "3.2.1"};
        ids_.*blank = "";
        // Set again on each pass, because the play before it has cleared the mark.
        data().setForcedRretreat(1, true);
        tracked_.clear();
        playLevel12();
        EXPECT_TRUE(posts_.empty());
        EXPECT_TRUE(tracked_.empty());
        // The counters are filled although nothing is sent: the ids decide only about sending. The
        // value stays 1 on each pass because startLevel begins a new record.
        EXPECT_EQ(DcUtil::levelInfo.winTimes, 1);
        EXPECT_EQ(DcUtil::levelInfo.retryTimes, 1);
        EXPECT_FALSE(data().isForcedRretreat(1)) << "the forced-retreat marks clear whatever happens next";
    }
    // Replaces the whole seam, so the statsIds and post callbacks are gone as well, and a play
    // must still run through.
    seam::network() = {};
    playLevel12();
    EXPECT_TRUE(tracked_.empty()) << "no network configuration at all";
}

TEST_F(StatsTest, FirstRevivalEventOncePerNewVersionPlayer) {
    DcUtil::startLevel(9, false, 0, 0, DcUtil::kSubVersion);
    // This revival comes too early for the event and must not use up the player's single chance,
    // which the next one takes.
    DcUtil::retryLevel(RetryType::Video, false, 1);
    EXPECT_TRUE(tracked_.empty()) << "not a new-version player";
    data().setNewVerPlayer(true);
    DcUtil::retryLevel(RetryType::Video, false, 1);
    DcUtil::retryLevel(RetryType::Coin, false, 1);
    ASSERT_EQ(tracked_.size(), 1u);
    EXPECT_EQ(tracked_[0], TrackedEvent("firstrevival_passlevels", "level,level_9"));
    restart();
    // True means that the first revival has already happened. It is read after a restart, so the
    // mark lives in the stored player data and not in the run.
    EXPECT_TRUE(data().isFirstRevive());
}

TEST_F(StatsTest, PlayerDataReachesTheAnalyticsAndTheGameTimer) {
    data().setGold(300, false, false);
    EXPECT_EQ(paramsOf("ml_player_coin_change"), "gold,300");
    // Keys and values are paired up to the shorter list, so "c" has no value and is left out.
    seam::dcUtil().aiTrackEvent("two", {"a", "b", "c"}, {"1", "2"});
    EXPECT_EQ(paramsOf("two"), "a,1,b,2");
    DcUtil::aiTrackEvent("ml_iap_value", {"price"}, std::vector<float>{0.99f});
    // The float is written in its short form, not as 0.990000 or with the digits of its binary
    // value.
    EXPECT_EQ(paramsOf("ml_iap_value"), "price,0.99");

    EnergyTimerManager::getInstance().init();
    // 181 ticks are three seconds of 60 ticks and one to spare, which must not add a fourth
    // second.
    ticks(3 * 60 + 1);
    EXPECT_EQ(DcUtil::GAME_TIMER, 3);
    DcUtil::startLevel(1, false, 0, 0, DcUtil::kSubVersion);
    EXPECT_EQ(DcUtil::levelInfo.startTime, 3);
}

} // namespace
} // namespace qbgame
