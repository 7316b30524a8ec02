#pragma once
// The server's clock for the live events: asked for once at start-up, shifted by the remote "utctime" offset and
// advanced one second a tick-second by the "upDataServiceTime" timer. The event week and weekday come from it, and
// a change of week resets the weekly features.
//
// The week is counted from an offset one second short of the weekday's, so the week number turns one second before
// Monday 00:00:00 UTC while the weekday turns at 00:00:01.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <string>

class ActivityTimeSystem : public zq::SingletonT<ActivityTimeSystem> {
    friend class zq::SingletonT<ActivityTimeSystem>;

public:
    static constexpr int kWeekSeconds = 604800;
    static constexpr int kWeekOffset = 345599;
    static constexpr int kWeekdayOffset = 345600;
    static constexpr const char* kTimerKey = "upDataServiceTime";
    static constexpr const char* kWeekKey = "UserDefault_ActivityWeek";

    void loadServiceTime();
    void requestUtcTime();
    // The reply of the time request; public so the server client (and tests) can hand it in.
    void onTimeReply(int httpStatus, const std::string& body);
    // One second of "upDataServiceTime".
    void tick();

    static int weekOf(int32_t serverTime);
    int weekDay() const;
    int32_t getServerTime() const { return serverTime_; }
    int getEventWeek() const { return eventWeek_; }
    int getAttempts() const { return attempts_; }

    // Not called by the game's own flow: the server time stands still in the background unless these are wired to
    // the app's lifecycle.
    void enterBackground();
    void enterForeground();

    // Tests: back to the state before loading.
    void reset();

private:
    ActivityTimeSystem() = default;

    int32_t serverTime_ = 0;
    int32_t eventWeek_ = 0;
    int32_t backgroundTime_ = 0;
    int32_t attempts_ = 0;
};
