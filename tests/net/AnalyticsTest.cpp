// Analytics events as the host receives them, and the names of the named statistics events as they are assembled.

#include "Classes/net/Analytics.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/Network.h"
#include "Classes/net/PlayerDataSeam.h"

#include "NetFixture.h"

#include "engine/core/Clock.h"
#include "engine/io/Store.h"

#include <cstdlib>
#include <ctime>

namespace {

using Stats = GameInfoStats;
using Type = GameInfoStats::StatsEventType;
using Shown = GameInfoStats::EventShowStatsType;
using Clicked = GameInfoStats::EventClickStatsType;

class AnalyticsTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Network::AppConfig config;
        // The three texts must all be set, because a named event is dropped when one of them is
        // blank.
        config.appId = "1001";
        config.userId = "dev1";
        config.apiVersion = "3";
        Network::getInstance().setAppConfig(config);
        // A loopback address, so an event sent to it does not leave the machine.
        DcUtil::dotUrl = "http://127.0.0.1:9/api/Dot/";
        DcUtil::eventObserver = [this](const std::string& url, const std::string& body) {
            urls_.push_back(url);
            bodies_.push_back(body);
            // Cuts the event name out of the body. The search is for the whole "&version=", so a
            // name that contains an ampersand itself, such as "a b&c_100", still comes out
            // complete.
            const auto from = body.find("&event3=") + std::strlen("&event3=");
            names_.push_back(body.substr(from, body.find("&version=") - from));
        };
        level_ = 1;
        // Reads level_ at the time of the call, so a test can change the level between two events
        // without installing the callback again.
        net::playerData().unlockedLevel = [this] { return level_; };
    }
    void TearDown() override {
        // The observer and the level callback hold this fixture's address, so both are removed
        // before the fixture is destroyed.
        DcUtil::eventObserver = nullptr;
        net::playerData() = {};
        NetTest::TearDown();
    }

    // Returns just the names raised by this one call, in order. urls_ and bodies_ are not cleared
    // and keep growing through the test.
    std::vector<std::string> names(const std::function<void()>& raise) {
        names_.clear();
        raise();
        return names_;
    }

    int level_ = 1;
    std::vector<std::string> urls_, bodies_, names_;
};

TEST_F(AnalyticsTest, EventsReachTheHostWithTheirParameterText) {
    net::playerData().unlockedLevel = [] { return 12; };
    net::playerData().coins = [] { return 300; };
    DcUtil::trackUserInfo();
    trackEventDefault("enter");
    DcUtil::aiTrackEvent("ml_iap_value", {"price"}, std::vector<int>{3});
    DcUtil::aiTrackEvent("ml_iap_value", {"price"}, std::vector<float>{0.99f});
    // Three names meet two values: the pairs end with the shorter list, so "c" does not appear in
    // the text.
    DcUtil::aiTrackEvent("pairs", {"a", "b", "c"}, std::vector<int>{1, 2});
    // Set only after the first trackUserInfo(), so that isPay is seen as 0 in the first event and
    // as 1 in the last.
    net::playerData().hasPaid = [] { return true; };
    DcUtil::trackUserInfo();
    const std::vector<std::pair<std::string, std::string>> want = {{"event_graph", "topLevelId,12,gold,300,isPay,0"},
                                                                   {"enter", "default,default"},
                                                                   {"ml_iap_value", "price,3"},
                                                                   {"ml_iap_value", "price,0.99"},
                                                                   {"pairs", "a,1,b,2"},
                                                                   {"event_graph", "topLevelId,12,gold,300,isPay,1"}};
    EXPECT_EQ(host_->events, want);
}

TEST_F(AnalyticsTest, ANamedEventIsAssembledForTheStatisticsServerOnlyWithAFullConfiguration) {
    DcUtil::onEvent("play_5");
    ASSERT_EQ(bodies_.size(), 1u);
    EXPECT_EQ(urls_[0], "http://127.0.0.1:9/api/Dot/OnEventVer");
    EXPECT_EQ(bodies_[0], "&appid=1001&uid=dev1&event1=&event2=&event3=play_5&version=3");

    // Blanks one field at a time through a pointer to member and puts the full configuration back
    // after each round, so each field is shown to be enough on its own to stop the event.
    for (auto blank : {&Network::AppConfig::appId, &Network::AppConfig::userId, &Network::AppConfig::apiVersion}) {
        auto config = Network::getInstance().getAppConfig();
        auto saved = config;
        config.*blank = "";
        Network::getInstance().setAppConfig(config);
        EXPECT_TRUE(names([] { DcUtil::onEvent("play_5"); }).empty());
        Network::getInstance().setAppConfig(saved);
    }
    EXPECT_TRUE(host_->events.empty()) << "named events are not analytics events";
}

TEST_F(AnalyticsTest, TheHundredBandRoundsTheLevelUpToAMultipleOfAHundred) {
    // An exact hundred stays in its own band, 100 to 100, and the next level starts a new one, 101
    // to 200.
    for (auto [level, band] : std::vector<std::pair<int, int>>{{1, 100}, {99, 100}, {100, 100}, {101, 200}, {250, 300}})
        EXPECT_EQ(Stats::hundredBand(level), band) << level;
}

TEST_F(AnalyticsTest, EachStatisticsCallSendsTheNamesOfItsTable) {
    auto& s = Stats::getInstance();
    struct Case {
        const char* what;
        int level;
        std::function<void()> raise;
        std::vector<std::string> names;
    };
    // Where a name ends in a level band, the row's level decides it: 150 gives 200 and 1 gives
    // 100. The argument picks the variant: tower entry 0 is the first one and adds the "nf" names.
    // A retry video (4) sends its own name without the general "watch_ad", a video after a loss
    // (2) sends both. Booster indexes start at zero and names at one, so item 2 is sent as
    // "item_3". In the 28 days call, -1 means an ordinary sign-in and another value names the day
    // filled in. Unknown values send nothing.
    const std::vector<Case> cases = {
        {"tower, first entry",
         150,
         [&] { s.statsEvent(Type::EnterTower, 0); },
         {"EnterTower", "EnterTower_nf", "EnterTower_nf200"}},
        {"tower, again", 150, [&] { s.statsEvent(Type::EnterTower, 1); }, {"EnterTower"}},
        {"video for a retry", 1, [&] { s.statsEvent(Type::WatchAD, 4); }, {"watch_ad_retry"}},
        {"video after a loss", 1, [&] { s.statsEvent(Type::WatchAD, 2); }, {"watch_ad", "watch_ad_lose"}},
        {"video elsewhere", 1, [&] { s.statsEvent(Type::WatchAD, 9); }, {"watch_ad"}},
        {"single hammer", 1, [&] { s.statsEvent(Type::UseProp, 0); }, {"item_use_1"}},
        {"daily sign-in", 100, [&] { s.statsEvent(Type::DailySignIn, 0); }, {"daily_sign", "daily_sign_100"}},
        {"revival gift bought", 101, [&] { s.statsEvent(Type::Pay, 102); }, {"revival_gift", "revival_gift_200"}},
        {"other product", 1, [&] { s.statsEvent(Type::Pay, 7); }, {}},
        {"550 coins", 1, [&] { s.statsEvent(Type::Pay, 2); }, {"550coins"}},
        {"coin revival", 1, [&] { s.statsEvent(Type::CoinRevival, 0); }, {"Coin_Revival"}},
        {"road gift shown", 1, [&] { s.statsEvent(Type::PursueGift, 0); }, {"show_pursuegift"}},
        {"road gift passed", 1, [&] { s.statsEvent(Type::PursueGift, 35); }, {"pursuegift_pass35"}},
        {"daily level", 1, [&] { s.statsEvent(Type::PlayFive, 0); }, {"play_5"}},
        {"unknown type", 1, [&] { s.statsEvent(static_cast<Type>(20), 1); }, {}},
        {"double offer shown", 1, [&] { s.statsShowEvent(Shown::DoubleAD); }, {"show_Double_AD"}},
        {"wardrobe shown", 1, [&] { s.statsShowEvent(Shown::Wardrobe); }, {"wardrobe_show"}},
        {"nameless show", 1, [&] { s.statsShowEvent(Shown::Unnamed7); }, {}},
        {"retry video tapped", 1, [&] { s.statsClickEvent(Clicked::RetryVideo); }, {"clickretryvideo"}},
        {"interstitial after a loss", 1, [&] { s.statsFullShouldShowTimes(1); }, {"loseUItimes"}},
        {"interstitial, other", 1, [&] { s.statsFullShouldShowTimes(3); }, {}},
        {"28 days",
         1,
         [&] { s.statsSignIn28DaysEvent(5, -1); },
         {"signIn28Days", "signIn28Days_100", "signIn28Days_progress_5"}},
        {"28 days, filled in", 1, [&] { s.statsSignIn28DaysEvent(5, 3); }, {"signIn28Days_fillcheck_3"}},
        {"booster bought", 1, [&] { s.statsBuyItem(2, 5); }, {"item_3_buy_5_record"}},
        {"outfit", 1, [&] { s.statsUnlockCloth(4); }, {"user_unlock_dress_4"}},
        {"extra product", 1, [&] { s.statsExtraPayEvent(12); }, {"PayId_12"}},
        {"seven days", 1, [&] { s.statsSignIn7Days(3); }, {"daily_bonus3"}},
        // Names are handed over as formatted, without encoding.
        {"odd name", 1, [&] { s.statsPayEventByUnlockLv("a b&c", 1); }, {"a b&c_100"}},
    };
    for (const auto& c : cases) {
        // Has to come before the event is raised, because the band is worked out from the level at
        // that moment.
        level_ = c.level;
        EXPECT_EQ(names(c.raise), c.names) << c.what;
    }
}

TEST_F(AnalyticsTest, AVipShowAlwaysSendsTheGeneralEventAndRemembersWhereItCameFrom) {
    auto& s = Stats::getInstance();
    // The instance is shared between tests, so the source starts from a known value.
    s.vipShowSource = 0;
    EXPECT_EQ(names([&] { s.statsVIPShowEvent(Shown::More5Vip); }),
              (std::vector<std::string>{"show_vip", "show_more5_vip"}));
    EXPECT_EQ(s.vipShowSource, 2);
    EXPECT_EQ(names([&] { s.statsVIPShowEvent(Shown::VipFull); }),
              (std::vector<std::string>{"show_vip", "show_vip_full"}));
    EXPECT_EQ(s.vipShowSource, 2) << "the full-screen offer keeps the source";
    // A show type outside the VIP offers still sends the general event, but no second name.
    EXPECT_EQ(names([&] { s.statsVIPShowEvent(Shown::DoubleAD); }), (std::vector<std::string>{"show_vip"}));
    // The general event comes first, so the specific name is the last one in the list.
    EXPECT_EQ(names([&] { s.statsVIPShowEvent(Shown::IconVipFull); }).back(), "show_icon_vip_full");
    EXPECT_EQ(s.vipShowSource, 6);
}

TEST_F(AnalyticsTest, TheEntryEventNamesThePartOfTheDay) {
    // The text is copied because setenv may invalidate the pointer. The pointer itself is used
    // later only to tell a variable that was not set from one that was.
    const char* savedZone = std::getenv("TZ");
    const std::string zone = savedZone ? savedZone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    constexpr int64_t kMidnight = 1717372800; // Monday 3 June 2024, UTC
    constexpr int64_t kHour = 3600;
    // Each part of the day includes its first second and excludes its last boundary: 6 * 3600 - 1
    // is 05:59:59 and still belongs to 0_6, one second later 6_12 begins.
    const std::vector<std::pair<int64_t, std::string>> cases = {{0, "EnterGame_0_6"},
                                                                {6 * kHour - 1, "EnterGame_0_6"},
                                                                {6 * kHour, "EnterGame_6_12"},
                                                                {12 * kHour, "EnterGame_12_18"},
                                                                {18 * kHour, "EnterGame_18_24"},
                                                                {24 * kHour - 1, "EnterGame_18_24"}};
    for (const auto& [offset, name] : cases) {
        eng::clock::startAt(kMidnight + offset);
        EXPECT_EQ(names([] { Stats::getInstance().statsEnterGameEventWithTime(); }), std::vector<std::string>{name})
            << offset;
    }
    // The clock and the zone belong to the whole process, so both are restored for the tests that
    // follow.
    eng::clock::useSystem();
    if (savedZone)
        ::setenv("TZ", zone.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(AnalyticsTest, TheFirstPaymentTimeIsKeptOnceAndOnlyWhileTheFlagIsSet) {
    auto& kv = eng::KeyValueStore::getInstance();
    // The store may hold values from earlier, and a time already kept would not be replaced, so
    // both keys are removed first.
    kv.deleteValueForKey(Stats::kFirstPaymentFlagKey);
    kv.deleteValueForKey(Stats::kFirstPaymentTimeKey);
    eng::clock::startAt(1000);
    Stats::getInstance().statsLevelForFirstPayment();
    EXPECT_FALSE(kv.hasKey(Stats::kFirstPaymentTimeKey));

    // With the flag set, the first call stores 1000. The call at 2000 finds a time already there
    // and leaves it, which is why 1000 is expected at the end.
    kv.setBoolForKey(Stats::kFirstPaymentFlagKey, true);
    Stats::getInstance().statsLevelForFirstPayment();
    eng::clock::startAt(2000);
    Stats::getInstance().statsLevelForFirstPayment();
    EXPECT_EQ(kv.getInt64ForKey(Stats::kFirstPaymentTimeKey), 1000);
    eng::clock::useSystem();
    kv.deleteValueForKey(Stats::kFirstPaymentFlagKey);
    kv.deleteValueForKey(Stats::kFirstPaymentTimeKey);
}

} // namespace
