#pragma once
// The rich road: inside a window set by the remote record "rich_road", newest levels won in a row walk the player
// along a road of stages, three to a group, each group paying a reward. In this game the road never opens: its open
// test is false, so none of its forms shows. Its state is still kept: loaded at start-up (a new window, the rest
// after one, a streak cut by a forced quit) and cleared after a cloud restore.
//
// A window lasts "time" hours and is followed by "interval" hours of rest; the next start after the rest begins a
// new window with the streak reset. Players within 100 levels of the end never take part, and nothing is read or
// written for them.

#include <functional>
#include <string>

class RichRoadSystem {
public:
    static constexpr int kLevelsKeptClear = 100;
    static constexpr int kSecondsPerHour = 3600;

    static RichRoadSystem& instance();

    void load();
    void refreshData();
    void setStartLv(int level);
    void setOldStartLv();
    void setStreakLv(int n);
    std::string getTime() const;
    bool isOpen(bool = false) const { return false; }
    bool isShowRichFail() const { return false; }

    int startLv() const { return startLv_; }
    int oldStartLv() const { return oldStartLv_; }
    int streakLv() const { return streakLv_; }
    int startTime() const { return startTime_; }
    bool active() const { return active_; }

    // A level was started from the road's form.
    bool playing = false;

    // The number of main levels, which the level catalogue answers. Unset: the general table's count.
    void setLevelCountSource(std::function<int()> source) { levelCount_ = std::move(source); }

    // Tests: back to a state never loaded.
    void reset();

private:
    RichRoadSystem() = default;
    void newWindow(int unlocked);
    int levelCount() const;

    int startLv_ = 0;
    int oldStartLv_ = 0;
    int streakLv_ = 0;
    int startTime_ = 0;
    bool active_ = false;
    std::function<int()> levelCount_;
};
