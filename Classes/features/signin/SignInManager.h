#pragma once
// The seven-day sign-in ladder. Once a local day the player may sign in and take that day's rewards; seven days in a
// row finish the ladder, which starts again on the day after the seventh sign-in, and a missed day sends it back to
// day 1. The ladder is judged only when the service loads (at start-up), so a ladder that runs past midnight while
// the game is open is judged at the next start.
//
// The ladder's three numbers live in the key store. Whether today is signed and whether the form was shown today
// live in the behaviour record's every-day values, which start clear on each new day by themselves.
//
// The rewards of a day come from the remote record "sign" when it holds a list for that day, else from the editor
// rows of the sign-in table. `claimToday` is the one way to take them: it grants through the shared claim, so a
// second tap or a late video result after the sign-in grants nothing.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <functional>
#include <vector>

class SignInManager : public zq::SingletonT<SignInManager> {
    friend class zq::SingletonT<SignInManager>;

public:
    static constexpr int kDays = 7;
    static constexpr const char* kProgressKey = "CurSignIn7DaysProgress";
    static constexpr const char* kNextDayKey = "SignIn7DaysNextDays";
    static constexpr const char* kLastDayKey = "SignIn7DaysLastDays";
    static constexpr const char* kFirstSignInKey = "FirstSignIn";
    static constexpr const char* kFormName = "qiandao";

    void load();
    void signIn7DaysLoad();
    void readSignIn7DaysDataFromEditor();
    void signIn7DaysSave();
    // Records today's sign-in: one step up the ladder, the next one due tomorrow.
    void signIn7DaysSignIn();

    bool isTodaySignIn7DaysOver() const;
    void setTodayPopedSignIn7Days();
    bool isTodayPopSignIn7Days() const;

    // The editor list of the day to sign; null once the ladder is full.
    const std::vector<RewardInfo>* getRewardByProgress() const;
    // The editor list of day d (0-6); null outside.
    const std::vector<RewardInfo>* getRewardByDays(int day) const;
    // What day d shows and grants: the remote list d when the record has one, else the editor list.
    std::vector<RewardInfo> rewardsOfDay(int day) const;

    int progress() const { return progress_; }
    int nextDay() const { return nextDay_; }
    int lastDay() const { return lastDay_; }

    // The main menu's check: from the second map entry of the day, above the record's unlock level, not yet signed.
    bool isOffered(int mapEntriesToday, int unlockedLevel) const;

    // Takes today's rewards, each count times `multiplier` (2 after the doubling video). Does nothing when today is
    // signed already or the day has no rewards. The pop-up offers its own video doubling only after a plain sign-in
    // that is not the player's first, and only when the record allows it.
    zorm::ClaimResult claimToday(int multiplier, std::function<void()> onClose = {});

private:
    SignInManager() = default;
    void reset(int today);

    int progress_ = 0;
    int nextDay_ = 0;
    int lastDay_ = 0;
    std::array<std::vector<RewardInfo>, kDays> rewards_;
};
