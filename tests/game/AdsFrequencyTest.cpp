// When an interstitial may show: the gap after any ad, the remote rules and daily limits, the first-install skip,
// the return from the background and the display flag. Each case is a script on the fixed clock.

#include "PayTestSupport.h"

using namespace qbgame;

namespace {

// Plays short scripts against the ad manager and counts the ads that come out. A script is a list
// of steps; run() turns each step into one call or a move of the clock, then lets the timers fire.
// The result is read from the recorded SDK calls, interstitials and reward videos apart. The ad
// manager, the key-value store and the player data outlive a script, so each case clears them and
// then lets a minute pass before its first step.
enum class Step {
    LevelWin,
    LevelLose,
    Open,
    Exit,
    Shown,
    Wait,
    Pay,
    Background,
    Foreground,
    DisplayOff,
    Video,
    Skip,
    LoadingVideo
};
struct Action {
    Step step;
    // Read by the Wait step; the other steps ignore it.
    int seconds = 0;
};

struct Case {
    const char* name;
    std::vector<Action> script;
    int interstitials;
    int videos = 0;
};

class AdsFrequencyTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Level 20 lies above the 10 asked for after a win and below the 30 asked for after a
        // loss, so with these rules a win can show an ad and a loss cannot.
        seam::levelManager().getUnlockLevelId = [] { return 20; };
        seam::userProperties().interRule = [](seam::InterKind kind) {
            switch (kind) {
            case seam::InterKind::Victory: return seam::InterRule{true, 10, 0, 0};
            case seam::InterKind::Fail: return seam::InterRule{true, 30, 0, 0};
            // The third number is the daily limit: one opening ad and two leaving ads, which the
            // scripts below each exceed by asking three times.
            case seam::InterKind::Open: return seam::InterRule{true, 0, 1, 0};
            case seam::InterKind::Exit: return seam::InterRule{true, 0, 2, 0};
            case seam::InterKind::HomeCustom: return seam::InterRule{true, 0, 40, 0};
            }
            return seam::InterRule{};
        };
        startShop({});
        // The first ad may show at once.
        advanceSeconds(60);
    }
    void run(const Action& a) {
        auto& ads = ADs::getInstance();
        switch (a.step) {
        case Step::LevelWin: ads.showADsForPass(true, true); break;
        case Step::LevelLose: ads.showADsForPass(false, true); break;
        case Step::Open: ads.showOpenInter(); break;
        case Step::Exit: ads.showExitInter(); break;
        // Stands for the SDK's report that the ad was displayed. The daily-limit scripts send it
        // after each request but the last.
        case Step::Shown: ZormSDK::adshowdCallback_(1, "passlevel"); break;
        case Step::Wait: advanceSeconds(a.seconds); break;
        case Step::Pay: ads.PlayerPay(3); break;
        case Step::Background: ads.enterBackground(); break;
        case Step::Foreground: ads.enterForeground(); break;
        case Step::DisplayOff: ads.setAdsDisplay(false); break;
        case Step::Video: ads.showRewardAD("freevideo", 3); break;
        case Step::Skip: ads.setIsFirstShowFull(true); break;
        case Step::LoadingVideo:
            // Back from the background while the loading form waits for a video.
            ads.showRewardADWithLoading("freevideo", 3);
            // Without a pending video the foreground call would bring the ordinary return ad, and
            // the case would test nothing.
            EXPECT_TRUE(ads.isRewardVideoPending());
            ads.enterForeground();
            break;
        }
        // The one-shot timer fires on the next tick.
        ticks(2);
    }
};

} // namespace

TEST_F(AdsFrequencyTest, InterstitialsFollowTheirRules) {
    using S = Step;
    // The waits sit on both sides of the limits. After an ad, a video or a purchase, 5 or 9 s is
    // too soon and 11 s is enough. An absence of 60 s brings the return ad, one of 30 s does not.
    // In the purchase case 61 s have passed by the return, so the short gap has run out; it is
    // leaving 1 s after paying that holds the ad back.
    const Case cases[] = {
        {"two requests 5 s apart show one", {{S::LevelWin}, {S::Wait, 5}, {S::LevelWin}}, 1},
        {"two requests 11 s apart show two", {{S::LevelWin}, {S::Wait, 11}, {S::LevelWin}}, 2},
        {"a loss below the rule's level shows none", {{S::LevelLose}}, 0},
        {"a video also counts as the last ad", {{S::Video}, {S::Wait, 5}, {S::LevelWin}}, 0, 1},
        {"a purchase also counts as the last ad", {{S::Pay}, {S::Wait, 9}, {S::LevelWin}}, 0},
        {"the opening ad keeps to its daily limit",
         {{S::Open}, {S::Shown}, {S::Wait, 11}, {S::Open}, {S::Shown}, {S::Wait, 11}, {S::Open}},
         1},
        {"the leaving ad keeps to its daily limit",
         {{S::Exit}, {S::Shown}, {S::Wait, 11}, {S::Exit}, {S::Shown}, {S::Wait, 11}, {S::Exit}},
         2},
        {"the first-install skip drops two of every three",
         {{S::Skip},
          {S::LevelWin},
          {S::Wait, 11},
          {S::LevelWin},
          {S::Wait, 11},
          {S::LevelWin},
          {S::Wait, 11},
          {S::LevelWin}},
         1},
        {"leaving 1 s after a purchase brings no return ad",
         {{S::Wait, 60}, {S::Pay}, {S::Wait, 1}, {S::Background}, {S::Wait, 60}, {S::Foreground}},
         0},
        {"a long absence brings the return ad", {{S::Background}, {S::Wait, 60}, {S::Foreground}}, 1},
        {"a short absence brings none", {{S::Background}, {S::Wait, 30}, {S::Foreground}}, 0},
        {"a video behind the loading form stops the return ad", {{S::Background}, {S::Wait, 60}, {S::LoadingVideo}}, 0},
        {"with the display flag off no interstitial, but videos show",
         {{S::DisplayOff}, {S::LevelWin}, {S::Open}, {S::Background}, {S::Wait, 60}, {S::Foreground}, {S::Video}},
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        ADs::getInstance().reset();
        ADs::getInstance().init();
        // These keys and the daily counts are stored outside the ad manager, so its reset is not
        // enough to keep one script's skip or limits out of the next.
        kv().deleteValueForKey("firstShowFullAd");
        kv().deleteValueForKey("firstDayShowFull");
        data().clearTimes();
        // After init the manager is as good as newly started, and an ad in the first moments would
        // be held back.
        advanceSeconds(60);
        for (const auto& a : c.script)
            run(a);
        // Ads for a win, the opening, leaving and the return are all counted under this one text.
        EXPECT_EQ(count("showFullAd passlevel"), c.interstitials);
        EXPECT_EQ(count("showRewardAd freevideo 3"), c.videos);
        // A script may have turned the display off, which would silence the cases after it.
        seam::setAdDisplayOn(true);
    }
}

TEST_F(AdsFrequencyTest, FreeVideoButtonNeedsLevelSixCountAndCoolDown) {
    // Three videos watched use up the count, and ten minutes must pass between clicks.
    seam::userProperties().freeVideoLimits = [] { return std::pair{3, 10}; };
    struct Row {
        int level, watched, minutesSinceClick;
        bool shown;
    };
    // Each refusal breaks one condition: level 5, three videos watched, or 9 minutes since the
    // click. Level 6 and exactly 10 minutes are already enough.
    const Row rows[] = {{5, 0, 60, false}, {6, 0, 60, true}, {6, 3, 60, false}, {6, 1, 9, false}, {6, 1, 10, true}};
    for (const auto& r : rows) {
        seam::levelManager().getUnlockLevelId = [&] { return r.level; };
        data().setFreeAdWatchTimes(r.watched);
        // The click time is stored in whole seconds, so 9 minutes becomes 540 s before the
        // present.
        data().setLastClickFreeBtnTime(static_cast<int>(eng::clock::nowSeconds()) - r.minutesSinceClick * 60);
        EXPECT_EQ(getFreeAdDisplayEnable(false), r.shown) << r.level << " " << r.watched << " " << r.minutesSinceClick;
    }
}
