#pragma once
// The device's local calendar: day numbers for the daily resets, seconds to midnight and to the end of the week, and
// the countdown texts shown everywhere. Every reading of "now" comes from the game clock.
//
// A day number counts days from 1 January of year 1 of the proleptic Gregorian calendar, that day being 0.

#include <ctime>
#include <string>

class TimeSystem {
public:
    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kSecondsPerHour = 3600;

    // Created on first use.
    static TimeSystem* getInstance();

    std::tm getCurrentDate() const;
    int getDays() const;
    // yearsSince1900 below 1 counts as 1900; month is 0-11 (at most 11 whole months are added); day 1-31.
    static int getDays(int yearsSince1900, int month, int day);
    static int getTimeRemaining(const std::tm& date);
    static int getWeekTimeRemaining(const std::tm& date);
    static std::string formatTime(int seconds, bool withHours, bool emptyWhenZero, bool compact, bool letters,
                                  bool dayForm);

private:
    TimeSystem();
};
