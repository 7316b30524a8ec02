// The local calendar, countdown texts, and the server clock of the live events across day and week boundaries.

#include "GameFixture.h"

#include "Classes/data/TimeSystem.h"

using qbgame::GameTest;

namespace {
// Years count from 1900 and months from zero, as in std::tm, so 124 is 2024 and month 1 is
// February.
constexpr int kYear2024 = 124;
constexpr int kFebruary = 1;
constexpr int kMarch = 2;
} // namespace

TEST(TimeSystemTest, DayNumbersFollowTheGregorianCalendar) {
    // 1 January 1900 is day 693595 counted from 1 January of year 1.
    EXPECT_EQ(TimeSystem::getDays(0, 0, 1), 693595);
    EXPECT_EQ(TimeSystem::getDays(kYear2024, kFebruary, 29) - TimeSystem::getDays(kYear2024, kFebruary, 28), 1);
    EXPECT_EQ(TimeSystem::getDays(kYear2024, kMarch, 1) - TimeSystem::getDays(kYear2024, kFebruary, 29), 1);
    EXPECT_EQ(TimeSystem::getDays(123, kMarch, 1) - TimeSystem::getDays(123, kFebruary, 28), 1);
    EXPECT_EQ(TimeSystem::getDays(125, 0, 1) - TimeSystem::getDays(kYear2024, 11, 31), 1);
    // A century year has a leap day only if 400 divides it: in 2100 (200 + 1900) 1 March follows
    // 28 February directly, in 2000 it comes two days later.
    EXPECT_EQ(TimeSystem::getDays(200, kMarch, 1) - TimeSystem::getDays(200, kFebruary, 28), 1); // 2100
    EXPECT_EQ(TimeSystem::getDays(100, kMarch, 1) - TimeSystem::getDays(100, kFebruary, 28), 2); // 2000
    // Years below 1 count as 1900; months beyond December add eleven at most.
    EXPECT_EQ(TimeSystem::getDays(-50, 0, 1), TimeSystem::getDays(0, 0, 1));
    // Month 40 is cut to 11, which gives the same day as 1 December.
    EXPECT_EQ(TimeSystem::getDays(kYear2024, 40, 1), TimeSystem::getDays(kYear2024, 11, 1));
}

TEST(TimeSystemTest, CountdownTexts) {
    struct Case {
        int seconds;
        bool withHours, emptyWhenZero, compact, letters, dayForm;
        const char* text;
    };
    // 3725 seconds are 1 h, 2 min and 5 s. With withHours off, a time of an hour or more loses its
    // seconds ("01:02"), while a shorter one shows minutes and seconds ("00:59"). dayForm takes
    // over from a whole day on: 90000 is 86400 + 3600, so "1d 1h"; without it the hours run past
    // 24. With emptyWhenZero on, a negative time gives an empty text just as zero does.
    const Case cases[] = {
        {3725, true, true, false, false, true, "01:02:05"},
        {0, false, true, false, false, true, ""},
        {0, false, false, false, false, true, "00:00"},
        {90000, true, true, false, false, true, "1d 1h"},
        {86400, true, true, false, false, true, "1day"},
        {172800, true, true, false, false, true, "2days"},
        {90000, true, true, false, false, false, "25:00:00"},
        {59, false, true, false, false, true, "00:59"},
        {3725, true, false, false, true, false, "01h02m05s"},
        {3725, true, false, true, false, false, "010205"},
        {125, false, false, false, true, false, "02m:05s"},
        {125, false, false, true, false, false, "0205"},
        {3725, false, false, false, true, true, "01h02m"},
        {3725, false, false, false, false, true, "01:02"},
        {90000, false, false, false, false, true, "1d 1h"},
        {90000, false, false, false, false, false, "25:00"},
        {-5, false, true, false, false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeSystem::formatTime(c.seconds, c.withHours, c.emptyWhenZero, c.compact, c.letters, c.dayForm),
                  c.text)
            << c.seconds;
}

TEST_F(GameTest, MidnightAndWeekRemaindersFollowTheLocalClock) {
    // Monday 10:00 UTC (the tests run in UTC).
    auto* time = TimeSystem::getInstance();
    EXPECT_EQ(TimeSystem::getTimeRemaining(time->getCurrentDate()), 14 * 3600);
    // The week ends at the midnight after Sunday, so six whole days come on top of the 14 hours
    // left of Monday.
    EXPECT_EQ(TimeSystem::getWeekTimeRemaining(time->getCurrentDate()), 6 * 86400 + 14 * 3600);
    int monday = time->getDays();
    // Sunday 23:00: an hour to the week's end; a second after midnight it is Monday, a new day and a new week.
    eng::clock::startAt(qbgame::kMonday10am + 6 * 86400 + 13 * 3600);
    EXPECT_EQ(TimeSystem::getWeekTimeRemaining(time->getCurrentDate()), 3600);
    EXPECT_EQ(time->getDays(), monday + 6);
    // 23:00 plus 3601 seconds is 00:00:01, so seven days less one second remain.
    advanceSeconds(3601);
    EXPECT_EQ(time->getDays(), monday + 7);
    EXPECT_EQ(TimeSystem::getWeekTimeRemaining(time->getCurrentDate()), 7 * 86400 - 1);
}

TEST_F(GameTest, ServerWeekdaysTurnOneSecondAfterMidnightAndWeeksOneSecondBefore) {
    auto& server = ActivityTimeSystem::getInstance();
    EXPECT_EQ(server.weekDay(), 0); // no server time yet
    struct Case {
        int32_t time;
        int day;
    };
    // The rows sit on both sides of each turn they test. Day 1 still holds at 86400 and day 2
    // starts at 86401, but day 7 gives way to day 1 at exactly 604800 (7 * 86400).
    const int32_t monday = ActivityTimeSystem::kWeekdayOffset;
    for (auto c : {Case{monday + 1, 1}, Case{monday + 86400, 1}, Case{monday + 86401, 2}, Case{monday + 518400, 6},
                   Case{monday + 518401, 7}, Case{monday + 604799, 7}, Case{monday + 604800, 1}}) {
        // Set through a reply of ten digits.
        char body[16];
        std::snprintf(body, sizeof body, "%010d", c.time);
        server.reset();
        server.onTimeReply(200, body);
        EXPECT_EQ(server.getServerTime(), c.time);
        EXPECT_EQ(server.weekDay(), c.day) << c.time;
    }
    // The week number turns one second before the weekday does.
    EXPECT_EQ(ActivityTimeSystem::weekOf(monday + 604798), 0);
    EXPECT_EQ(ActivityTimeSystem::weekOf(monday + 604799), 1);
}

TEST_F(GameTest, OnlyTenDigitsSetTheServerTimeAndFailuresRetryTwice) {
    auto& server = ActivityTimeSystem::getInstance();
    int requests = 0;
    seam::network().getTime = [&](auto) { ++requests; };
    // The offset is in minutes and the server time in seconds, so 60 * 60 = 3600 is added to the
    // accepted reply below.
    seam::userProperties().utcTimeOffsetMinutes = [] { return 60; };
    server.onTimeReply(200, "<html>x</>"); // ten characters, not a time
    server.onTimeReply(200, "17095464");
    // Nine digits behind a space make ten characters, so counting characters is not enough: each
    // one has to be a digit.
    server.onTimeReply(200, " 170954640");
    EXPECT_EQ(server.getServerTime(), 0);
    // A 200 reply with unusable text does not ask for a retry.
    EXPECT_EQ(requests, 0);
    server.onTimeReply(200, "1709546400");
    EXPECT_EQ(server.getServerTime(), 1709546400 + 3600);

    server.reset();
    // The first two failures each ask again and the third does not, so three failures make two
    // requests.
    server.onTimeReply(500, "");
    server.onTimeReply(0, "");
    server.onTimeReply(404, "");
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(server.getServerTime(), 0);
}

TEST_F(GameTest, ANewServerWeekClearsTheWeeklyFlagsAndResetsTheDice) {
    auto& server = ActivityTimeSystem::getInstance();
    std::vector<std::string> calls;
    // Both callbacks write to one list, so their order is tested along with their number.
    seam::activity2Manager().resetActivity = [&](int type) { calls.push_back("reset " + std::to_string(type)); };
    seam::eventManager().checkEventNeedRefresh = [&] { calls.push_back("tower"); };
    data().setFirstPopForm(3, true);
    data().setFirstPopForm(4, true);
    data().setFirstPopForm(5, true);
    // Two seconds before week 2100 begins; the stored week is the current one.
    const int32_t turn = ActivityTimeSystem::kWeekOffset + 2100 * ActivityTimeSystem::kWeekSeconds;
    kv().setIntegerForKey(ActivityTimeSystem::kWeekKey, 2099);
    server.loadServiceTime();
    server.onTimeReply(200, std::to_string(turn - 2));
    ticks(61); // one second: the week is still 2099
    EXPECT_TRUE(calls.empty());
    // The clock goes from one second before the turn to two seconds after it. The single pair of
    // calls shows that further ticks in the new week do not repeat the reset.
    ticks(3 * 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 0", "tower"}));
    EXPECT_EQ(server.getEventWeek(), 2100);
    EXPECT_EQ(kv().getIntegerForKey(ActivityTimeSystem::kWeekKey), 2100);
    EXPECT_FALSE(data().isFirstPopForm(3));
    EXPECT_FALSE(data().isFirstPopForm(4));
    EXPECT_TRUE(data().isFirstPopForm(5));
}
