// The live settings: which text wins for a key, what each record reads and writes, what rubbish leaves behind, and
// that the packaged defaults switch the features on.

#include "Classes/data/UserProperties.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/NeutralHost.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

using UP = UserProperties;

// Answers remote keys from a map and notes every key asked for.
class RecordingHost : public bridge::NeutralHost {
public:
    explicit RecordingHost(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {}
    // An empty string stands for "no remote text", which sends the loader to the default file. The
    // key is noted before the lookup, so keys without an answer are listed too.
    std::string getRemoteConfigString(const std::string& key) override {
        asked->push_back(key);
        auto it = answers_.find(key);
        return it == answers_.end() ? std::string() : it->second;
    }
    // Shared, because the bridge takes ownership of the host: the test keeps its own pointer to
    // the list and can read it after the host has been handed over.
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();

private:
    std::map<std::string, std::string> answers_;
};

class UserPropertiesLoad : public ::testing::Test {
protected:
    // The host and the search paths are global state, so both are put back here; otherwise the
    // next test would load this test's answers and files.
    void TearDown() override {
        bridge::setHost(nullptr);
        eng::files::setSearchPaths(savedPaths_);
        // dir_ is filled only by packaged(), so a test that points the search path at another
        // folder does not have that folder deleted here.
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    // A packaged folder holding just these default files.
    void packaged(const std::map<std::string, std::string>& files) {
        // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
        // The ASSERT needs a function that returns void, which is why packaged() has no result.
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-remote-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The closing slash is needed because the file names are appended to dir_ as plain text.
        dir_ = pattern + "/";
        for (const auto& [name, text] : files) {
            // Names such as "data/banner.json" contain a folder, and an ofstream does not create
            // folders.
            std::filesystem::create_directories(std::filesystem::path(dir_ + name).parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything can read it.
            std::ofstream(dir_ + name) << text;
        }
        // Replaces the whole list instead of adding to it, so the lookup cannot fall through to
        // the defaults of the real package.
        eng::files::setSearchPaths({dir_});
    }
    std::shared_ptr<std::vector<std::string>> host(std::map<std::string, std::string> answers) {
        auto h = std::make_unique<RecordingHost>(std::move(answers));
        // The pointer has to be copied before the move; after it, h is null.
        auto asked = h->asked;
        bridge::setHost(std::move(h));
        return asked;
    }
    // Returns the singleton itself, not a copy: a second load() changes what earlier references
    // show.
    UP& load() {
        UP::getInstance().loadSDK();
        return UP::getInstance();
    }

    // Taken while the fixture is constructed, before the test body can change the paths.
    std::vector<std::string> savedPaths_ = eng::files::getSearchPaths();
    std::string dir_;
};

TEST_F(UserPropertiesLoad, WithoutAHostEveryRecordKeepsItsBuiltInDefaultsThoughDefaultFilesExist) {
    // The files hold values that differ from the built-in defaults, so reading one of them would
    // show up below. Without a host the default files are not used, even where they exist.
    packaged({{"data/banner.json", R"({"show":true})"},
              {"data/value_off.json", R"({"show":true,"time":48})"},
              {"data/show_inter_victory.json", R"({"show":true,"level":12})"}});
    auto& up = load();
    ASSERT_EQ(up.levelAds.size(), 4u);
    for (const auto& ad : up.levelAds)
        EXPECT_FALSE(ad.show);
    EXPECT_EQ(up.levelAds[0].level, 0);
    EXPECT_FALSE(up.bannerShow);
    EXPECT_FALSE(up.valueOffer.show);
    EXPECT_EQ(up.valueOffer.time, 0);
    // This flag starts as true, unlike the other switches checked here, so a file or a remote text
    // has to turn it off.
    EXPECT_TRUE(up.showRegister);
    EXPECT_FALSE(up.boosterInLevel || up.failLevelTime || up.eventLevelShow);
    EXPECT_EQ(up.getTimesCD(UP::TimesCDType::MapVideo), (UP::TimesCD{0, 0}));
}

TEST_F(UserPropertiesLoad, RemoteTextWinsOverTheDefaultFileWhichWinsOverTheBuiltInDefault) {
    packaged({{"data/round_robin.json", R"({"level":35})"},
              {"data/add_moves.json", R"({"add":3})"},
              {"data/value_off.json", R"({"show":true,"time":48,"interval":24})"},
              {"data/streak.json", R"({"show":true,"level":26})"},
              {"data/reward_video.json", R"({"times":5,"cd":10})"},
              {"data/show_register.json", R"({"show":false})"}});
    // Each answer stands for one way of choosing the text: a value over a file, an empty answer
    // with a file behind it, a partial record, text that does not parse, and a key with no file in
    // this folder.
    auto asked = host({{"round_robin", R"({"level":40})"},
                       {"add_moves", ""},
                       {"value_offer", R"({"time":12})"},
                       {"reward_video", "not json"},
                       {"utctime", R"({"utctime":-60})"}});
    auto& up = load();

    // Flags and numbers share one int column, false as 0 and true as 1. In the "value_offer" row
    // the file says show:true, but the remote text has only time, so show stays at its built-in
    // false: the two texts are not merged.
    struct Case {
        const char* what;
        int got, expected;
    } cases[] = {
        {"remote over file", up.roundRobinLevel, 40},
        {"empty remote answer takes the file", up.addMoves, 3},
        {"remote record replaces the whole text, not member by member", up.valueOffer.show, false},
        {"member of the remote record", up.valueOffer.time, 12},
        {"file with a renamed default", up.streak.level, 26},
        {"remote rubbish is not replaced by the file", up.getTimesCD(UP::TimesCDType::MapVideo).times, 0},
        {"remote without a file", up.utcTimeOffset, -60},
        {"neither: built-in", up.backMoves, 0},
        {"neither: built-in true", up.eventLevelShow, false},
        {"file turns off a flag that starts true", up.showRegister, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // Compares the order as well as the content: one load asks for the keys exactly as
    // remoteKeys() lists them, answered or not. The fixed size below has to change when a key is
    // added or removed.
    EXPECT_EQ(*asked, UP::remoteKeys());
    EXPECT_EQ(asked->size(), 38u);
}

TEST_F(UserPropertiesLoad, ASecondLoadStartsAgainFromTheBuiltInDefaults) {
    packaged({{"data/seed.json", R"([{"id":4,"seed":[7],"moves":20}])"}});
    host({});
    // Loading twice without a reset in between would append to the lists and give eight ads and
    // two seeds.
    load();
    auto& up = load();
    EXPECT_EQ(up.levelAds.size(), 4u);
    EXPECT_EQ(up.levelSeeds.size(), 1u);
}

// The packaged defaults read into records that switch the features on and agree with the shop and unlock levels.
TEST_F(UserPropertiesLoad, ThePackagedDefaultsReadIntoTheirRecords) {
    // Uses the assets of the build instead of a temporary folder, and leaves dir_ empty.
    eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
    for (const auto& key : UP::remoteKeys())
        EXPECT_TRUE(eng::files::isFileExist(UP::defaultFileOf(key))) << key;
    // A host that answers nothing is still needed: with no host set, the default files are not
    // used at all.
    host({});
    auto& up = load();
    // The race and the discount offer are compared with the present time, so their packaged
    // periods must include the day on which the test runs.
    auto now = static_cast<int64_t>(std::time(nullptr));

    ASSERT_EQ(up.levelAds.size(), 4u);
    for (const auto& ad : up.levelAds) {
        EXPECT_TRUE(ad.show);
        EXPECT_GT(ad.level, 0);
        EXPECT_GT(ad.times, 0);
    }
    EXPECT_TRUE(up.homeCustom.show && up.exitInter.show && up.openInter.show && up.victoryDoubleVideo.show);
    for (auto type : {UP::TimesCDType::MapVideo, UP::TimesCDType::TowerVideo, UP::TimesCDType::ActivityVideo})
        EXPECT_GE(up.getTimesCD(type).times, 1);
    ASSERT_EQ(up.videoShop.items.size(), 3u);
    EXPECT_GT(up.videoShop.time, 0);
    EXPECT_TRUE(up.videoShop.items[1].hasNew);
    EXPECT_EQ(up.addMoves, 0);
    ASSERT_EQ(up.valueOffer.gift.size(), 3u);
    EXPECT_TRUE(up.valueOffer.show && up.valueOffer.compareGift);
    for (const auto& tier : up.valueOffer.gift) {
        EXPECT_GT(tier.price, 0.f) << "a price written without a fraction reads as 0";
        // A gift tier may hold seven items at most; an eighth in the packaged file fails here.
        EXPECT_LE(tier.giftItems.size(), 7u);
    }
    EXPECT_GE(up.valueOffer.gift[1].giftItems.size(), 2u);
    EXPECT_FALSE(up.richRoad.show);
    EXPECT_GT(up.luckySpin.spinShow, 0);
    EXPECT_FALSE(up.luckySpin.spin1Items.empty());
    EXPECT_TRUE(up.levelSeeds.empty());
    EXPECT_TRUE(up.streak.show);
    EXPECT_EQ(up.streak.level, 26);
    EXPECT_FALSE(up.battlePass.lv.empty());
    // The three lists of the pass belong together by index, so the free and the VIP rewards need
    // one entry for each entry of lv.
    EXPECT_EQ(up.battlePass.reward.size(), up.battlePass.lv.size());
    EXPECT_EQ(up.battlePass.vipReward.size(), up.battlePass.lv.size());
    EXPECT_TRUE(up.race.show);
    EXPECT_LE(up.race.startSeconds, now);
    // The start is widened to 64 bits before the duration is added, so the sum cannot overflow a
    // 32-bit integer.
    EXPECT_GE(int64_t(up.race.startSeconds) + up.race.duration, now);
    EXPECT_EQ(up.sign.unlockLevel, 21);
    EXPECT_FALSE(up.sign.reward.empty());
    EXPECT_EQ(up.dailyEvent.unlockLevel, 31);
    EXPECT_EQ(up.roundRobinLevel, 35);
    EXPECT_EQ(up.weeklyTower.unlockLevel, 38);
    EXPECT_FALSE(up.weeklyTower.reward1.empty());
    EXPECT_EQ(up.beginnerPack.payId, 7);
    EXPECT_GT(up.beginnerPack.price, 0.f);
    EXPECT_TRUE(up.discountOffer.show);
    EXPECT_FALSE(up.discountOffer.giftItems.empty());
    EXPECT_LE(up.discountOffer.startTime, now);
    EXPECT_GE(up.discountOffer.endTime, now);
    EXPECT_FALSE(up.shop.coin.empty());
    EXPECT_TRUE(up.bannerShow && up.boosterInLevel && up.failLevelTime && up.showRegister && up.eventLevelShow);
}

// ---- records on their own

template <class R>
R readRecord(const std::string& text) {
    // The result of from() is dropped on purpose: if the text does not parse, the caller gets a
    // record with its built-in defaults.
    R record;
    record.from(text);
    return record;
}

// The texts are compared character by character, so the key order counts, and so does the "0.0" of
// a price: a price written as a plain integer would not be read back. Records that are not stored
// return an empty text instead of an empty object.
TEST(UserPropertiesRecords, DefaultsAreWrittenOnlyByStoredRecordsInTheirKeyOrder) {
    struct Case {
        const char* record;
        std::string written;
        std::string expected;
    } cases[] = {
        {"VideoShop", UP::VideoShop{}.to_string(), R"({"show":false,"time":0,"videoshop":[]})"},
        {"VideoShopItem", UP::VideoShopItem{}.to_string(),
         R"({"typeId":0,"num":0,"newTypeId":0,"newNum":0,"times":0,"cd":0})"},
        {"GiftPay", UP::GiftPay{}.to_string(),
         R"({"compare_gift":false,"show":false,"time":0,"interval":0,"gift":[]})"},
        {"GiftInfo", UP::GiftInfo{}.to_string(), R"({"payId":0,"price":0.0,"discount_percent":0,"gift_items":[]})"},
        {"RevivalGift", UP::RevivalGift{}.to_string(), R"({"show":false,"revivalgift":[]})"},
        {"RevivalGiftID", UP::RevivalGiftID{}.to_string(), R"({"id":0})"},
        {"ReelPack", UP::ReelPack{}.to_string(), R"({"time":0,"payId_android":0})"},
        {"ChapterStruct", UP::ChapterStruct{}.to_string(), R"({"show":false,"start_time":"","duration":0})"},
        {"DiscountOfferData", UP::DiscountOfferData{}.to_string(),
         R"({"show":false,"unlock_level":0,"payId":0,"price":0.0,"discount":0,"start_time":0,"end_time":0,)"
         R"("gift_items":[]})"},
        // Never stored.
        {"Ad", UP::Ad{}.to_string(), ""},
        {"PairStruct", UP::PairStruct{}.to_string(), ""},
        {"OpenInter", UP::OpenInter{}.to_string(), ""},
        {"GiftChasing", UP::GiftChasing{}.to_string(), ""},
        {"TurntableData", UP::TurntableData{}.to_string(), ""},
        {"WinSpinItem", UP::WinSpinItem{}.to_string(), ""},
        {"LevelSeed", UP::LevelSeed{}.to_string(), ""},
        {"Streak", UP::Streak{}.to_string(), ""},
        {"NewBattlePass", UP::NewBattlePass{}.to_string(), ""},
        {"SignData", UP::SignData{}.to_string(), ""},
        {"DailyEventData", UP::DailyEventData{}.to_string(), ""},
        {"WeeklyEventData", UP::WeeklyEventData{}.to_string(), ""},
        {"BeginnerPackData", UP::BeginnerPackData{}.to_string(), ""},
        {"ShopData", UP::ShopData{}.to_string(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.record;
}

TEST(UserPropertiesRecords, StoredRecordsReadBackWhatTheyWrite) {
    struct Case {
        const char* record;
        std::string text;
        // Hides the record type behind one signature, so different records fit into one table.
        std::function<std::string(const std::string&)> roundTrip;
        // Filled only where writing drops something: GiftPay reads level but does not write it,
        // and ChapterStruct writes just three of its keys. The sample prices 1.5 and 2.5 are exact
        // in binary, so rounding cannot alter the text.
        std::string expected; // empty: the text itself
    } cases[] = {
        {"GiftPay, level not kept",
         R"({"compare_gift":true,"show":true,"time":48,"interval":24,"gift":[{"payId":500,"price":1.5,)"
         R"("discount_percent":50,"gift_items":[{"typeId":44,"num":2}]}],"level":15})",
         [](const std::string& t) { return readRecord<UP::GiftPay>(t).to_string(); },
         R"({"compare_gift":true,"show":true,"time":48,"interval":24,"gift":[{"payId":500,"price":1.5,)"
         R"("discount_percent":50,"gift_items":[{"typeId":44,"num":2}]}]})"},
        {"DiscountOfferData",
         R"({"show":true,"unlock_level":20,"payId":520,"price":2.5,"discount":60,"start_time":1735689600,)"
         R"("end_time":2145916800,"gift_items":[{"typeId":0,"num":1000}]})",
         [](const std::string& t) { return readRecord<UP::DiscountOfferData>(t).to_string(); }, ""},
        {"VideoShop",
         R"({"show":true,"time":24,"videoshop":[{"typeId":52,"num":1,"newTypeId":5,"newNum":2,"times":2,"cd":60}]})",
         [](const std::string& t) { return readRecord<UP::VideoShop>(t).to_string(); }, ""},
        {"RevivalGift", R"({"show":true,"revivalgift":[{"id":102},{"id":103}]})",
         [](const std::string& t) { return readRecord<UP::RevivalGift>(t).to_string(); }, ""},
        {"ReelPack", R"({"time":24,"payId_android":200})",
         [](const std::string& t) { return readRecord<UP::ReelPack>(t).to_string(); }, ""},
        {"ChapterStruct, only three keys kept",
         R"({"show":true,"start_time":"2025-1-1 0:00:00","duration":600,"open_level":60,"award1":"0-5"})",
         [](const std::string& t) { return readRecord<UP::ChapterStruct>(t).to_string(); },
         R"({"show":true,"start_time":"2025-1-1 0:00:00","duration":600})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.roundTrip(c.text), c.expected.empty() ? c.text : c.expected) << c.record;
}

// One rubbish value of each kind of field: that field keeps its default and the next field still reads.
TEST(UserPropertiesRecords, RubbishInOneFieldLeavesOnlyThatFieldAtItsDefault) {
    // Each row puts a wrong value next to a good one and tests both, so a reader that gave up at
    // the first bad field would fail.
    struct Case {
        const char* kind;
        std::function<bool()> holds;
    } cases[] = {
        {"bool",
         [] {
             // The number 1 is not taken as true; only a JSON boolean sets the flag.
             auto s = readRecord<UP::Streak>(R"({"show":1,"level":26})");
             return !s.show && s.level == 26;
         }},
        {"int",
         [] {
             // Numbers are not converted: the text "26" and the fraction 2.0 both leave an integer
             // field at 0, although 2.0 is a whole number.
             auto s = readRecord<UP::Streak>(R"({"level":"26","streak_stage":2.0,"moves":2})");
             return s.level == 0 && s.streakStage == 0 && s.moves == 2;
         }},
        {"float written as an integer",
         [] {
             // The rule also holds the other way round: the integer 1 is not accepted for a float,
             // so the price has to be written as 1.0.
             auto b = readRecord<UP::BeginnerPackData>(R"({"payId":7,"price":1,"gold":500})");
             return b.price == 0.f && b.payId == 7 && b.gold == 500;
         }},
        {"float as text",
         [] {
             auto b = readRecord<UP::BeginnerPackData>(R"({"price":"0.99","gold":500})");
             return b.price == 0.f && b.gold == 500;
         }},
        {"text",
         [] {
             auto r = readRecord<UP::ChapterStruct>(R"({"start_time":5,"duration":9})");
             return r.startTime.empty() && r.startSeconds == 0 && r.duration == 9;
         }},
        {"date that does not scan",
         [] {
             // The raw text is kept even though no date can be read from it; only the derived
             // seconds stay at 0. Code that needs a start time therefore has to look at
             // startSeconds, not at whether startTime is empty.
             auto r = readRecord<UP::ChapterStruct>(R"({"start_time":"next monday","duration":9})");
             return r.startSeconds == 0 && r.startTime == "next monday";
         }},
        {"list of integers",
         [] {
             // Reading stops at the first element that is not an integer: [1,"x",3] gives just 1,
             // and the 3 behind the bad element is lost.
             auto s = readRecord<UP::LevelSeed>(R"({"id":3,"seed":[1,"x",3],"moves":20})");
             return s.seed == std::vector<int32_t>{1} && s.id == 3 && s.moves == 20;
         }},
        {"list of records given an object",
         [] {
             auto v = readRecord<UP::VideoShop>(R"({"show":true,"videoshop":{"typeId":0},"time":24})");
             return v.items.empty() && v.show && v.time == 24;
         }},
        {"nested record given a text",
         [] {
             auto g = readRecord<UP::GiftPay>(R"({"gift":["x"],"show":true,"level":15})");
             return g.gift.empty() && g.show && g.level == 15;
         }},
        {"reward list element",
         [] {
             // The first element survives with its bad typeId at the default, which is gold, and
             // its num of 2. The bare 5 is not an object and adds no entry.
             auto d = readRecord<UP::DiscountOfferData>(R"({"gift_items":[{"typeId":"1","num":2},5],"show":true})");
             return d.giftItems.size() == 1 && d.giftItems[0].item == ItemType_Gold && d.giftItems[0].num == 2 &&
                    d.show;
         }},
        {"reward text",
         [] {
             auto d = readRecord<UP::DailyEventData>(R"({"reward":7,"unlock_level":31})");
             return d.reward.empty() && d.unlockLevel == 31;
         }},
        {"reward text with rubbish entries",
         [] {
             // Entries are split at commas and each entry at its dash. "x-3" has no readable type
             // and becomes 3 gold, "7" has no dash and is dropped, as is the empty entry, and
             // "41-1" is a timed item, so two rewards remain.
             auto d = readRecord<UP::DailyEventData>(R"({"reward":"x-3,7,,41-1"})");
             return d.reward.size() == 2 && d.reward[0] == RewardInfo(ItemType_Gold, 3) &&
                    d.reward[1] == RewardInfo(ItemType_TimeProp1, 1, true);
         }},
        {"reward texts",
         [] {
             // As in the list of integers, the first element of the wrong kind ends the list, so
             // "1-1" after the 3 is not read.
             auto s = readRecord<UP::SignData>(R"({"reward":["0-50",3,"1-1"],"unlock_level":21})");
             return s.reward.size() == 1 && s.reward[0].size() == 1 && s.unlockLevel == 21;
         }},
        {"inline reward",
         [] {
             auto w = readRecord<UP::WinSpinItem>(R"({"typeId":"1","num":2,"probability":5})");
             return w.reward.item == ItemType_Gold && w.reward.num == 2 && w.probability == 5;
         }},
        {"whole text",
         [] {
             // The text lacks its closing brace. from() returns false and leaves the record
             // untouched: time keeps the 9 set before the call instead of going back to 0.
             UP::GiftPay g;
             g.time = 9;
             return !g.from("{\"show\":true") && g.time == 9 && !g.show;
         }},
        {"video limits",
         [] {
             // The caller passes the names of the two keys. A bad times leaves cd readable, while
             // text that does not parse gives zero for both.
             return UP::stringToTimesCD(R"({"times":"3","cd":5})", "times", "cd") == UP::TimesCD{0, 5} &&
                    UP::stringToTimesCD("[", "times", "cd") == UP::TimesCD{0, 0};
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.holds()) << c.kind;
}

TEST(UserPropertiesRecords, OnlyRandomPickSlotsOfTheVideoShopReadANewReward) {
    // Type 51 marks a random-pick slot, so newTypeId and newNum are read. Type 41 is a timed item,
    // which is what the third argument of RewardInfo says. The plain slot below has the same two
    // keys, but its type is 1 and they are ignored.
    auto pick = readRecord<UP::VideoShopItem>(R"({"typeId":51,"newTypeId":41,"newNum":2,"num":1,"times":2,"cd":5})");
    EXPECT_TRUE(pick.hasNew);
    EXPECT_EQ(pick.newReward, RewardInfo(ItemType_TimeProp1, 2, true));
    EXPECT_EQ(pick.reward, RewardInfo(static_cast<ItemType>(51), 1));
    EXPECT_EQ(pick.times, 2);
    EXPECT_EQ(pick.cd, 5);
    auto plain = readRecord<UP::VideoShopItem>(R"({"typeId":1,"newTypeId":41,"newNum":2,"num":1})");
    EXPECT_FALSE(plain.hasNew);
    EXPECT_EQ(plain.newReward, RewardInfo());
}

TEST(UserPropertiesRecords, TheRaceStartIsALocalTimeWithoutDaylightSaving) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from zero, so month 2 is March.
    tm.tm_year = 2021 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 10;
    // 0 tells mktime to read the hour as standard time. The expected value comes from mktime
    // instead of a fixed number because it depends on the time zone of the machine.
    tm.tm_isdst = 0;
    auto expected = static_cast<int32_t>(std::mktime(&tm));
    EXPECT_EQ(readRecord<UP::ChapterStruct>(R"({"start_time":"2021-3-5 10:00:00"})").startSeconds, expected);
    EXPECT_EQ(readRecord<UP::ChapterStruct>(R"({"show":true})").startSeconds, 0);
}

TEST(UserPropertiesRecords, PassAndSignInRewardsAreOneListPerText) {
    // The lists are read independently: two levels and three reward texts give lists of two and
    // three. The empty text in the middle keeps its place as an empty list, so the rewards after
    // it do not move to another level.
    auto pass = readRecord<UP::NewBattlePass>(R"({"lv":[100,150],"reward":["0-50","",  "1-1,41-2"],"vipreward":[]})");
    EXPECT_EQ(pass.lv, (std::vector<int32_t>{100, 150}));
    ASSERT_EQ(pass.reward.size(), 3u);
    EXPECT_TRUE(pass.reward[1].empty());
    EXPECT_EQ(pass.reward[2], (std::vector<RewardInfo>{{ItemType_Prop1, 1}, {ItemType_TimeProp1, 2, true}}));
    EXPECT_TRUE(pass.vipReward.empty());
}

TEST_F(UserPropertiesLoad, ALevelSeedIsTheFirstEntryForItsLevel) {
    // Level 4 appears twice and the first entry wins. The last entry has its id as text, so the id
    // stays 0 and a search for level 5 does not find it; the caller then gets a default record
    // with id 0 and no seeds.
    packaged({{"data/seed.json", R"([{"id":4,"seed":[7],"moves":20},{"id":4,"seed":[8]},{"id":"5","seed":[9]}])"}});
    host({});
    auto& up = load();
    EXPECT_EQ(up.getLevelSeed(4).seed, std::vector<int32_t>{7});
    EXPECT_EQ(up.getLevelSeed(4).moves, 20);
    auto none = up.getLevelSeed(5);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.seed.empty());
}

} // namespace
