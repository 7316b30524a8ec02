// The events tab's big pages of the timed features: each shows what its service reports (time left, progress, red
// marks) and sends its buttons to the tab's entry actions. The missions' page is in EventListDailyTask.cpp.

#include "Classes/common/CommonTools.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {

// Fills the big page control it is handed, one builder per feature, and returns early when that
// control is null. Live texts share one pattern: a closure writes the label once at build, then is
// registered on the label under the timer broadcast so that it runs again. When the dice or blind
// box time runs out, the closure calls postRefresh instead of writing, which leaves the choice of
// the next page to the tab. Some helpers here, such as blindboxCountdown, passCountdown and
// towerSecondsLeft, also serve the small entries, so a change to them shows in both places.
constexpr int kDicePerPoints = 50;
constexpr ReachType kDiceUsedToday = 8;
constexpr FormType kDiceFirstVisit = 4;
constexpr int kSecondsPerDay = 86400;
// The tower runs Monday to Thursday: the server week ends on Sunday at 24:00, three days after the tower.
constexpr int kTowerEndsBeforeWeek = 259200;
constexpr float kAvatarScale = 0.62f;
constexpr const char* kPassHead = "img/battlepass_board_jindu_j.png";
constexpr int kExtraLevelsFull = 100;
constexpr int kExtraLevelsPerBar = 10;
constexpr int kExtraLevelPoints = 100;
constexpr int kExtraLevelMax = 1000;

zq::UIManager& ui() {
    return zq::UIManager::getInstance();
}
int64_t now() {
    return eng::clock::nowSeconds();
}
int blindBoxLeft() {
    return ActConfig::getInstance().getActSurplusTime("blind_box");
}
// The progress of a pass tier as a percent; a tier that needs nothing is full.
int passPercent(const NewBattlePassInfo& info) {
    // This guard also keeps the division below from dividing by zero.
    if (info.currentNeed == 0)
        return 100;
    // Points are capped at the need first, so the bar cannot pass 100, and multiplied before the
    // whole-number division: 30 of 80 gives 3000 / 80 = 37, where dividing first would give 0.
    return std::min(info.currentPoints, info.currentNeed) * 100 / info.currentNeed;
}
// The finished pass counts extra levels: the bar shows the tenth being filled, full at the hundredth.
int extraLevelsOnBar(int extra) {
    // 37 extra levels show as 7 and 40 as 0, a fresh bar. 100 is the exception: the remainder
    // would be 0 and show a finished count as empty, so it gives 10.
    return extra == kExtraLevelsFull ? kExtraLevelsPerBar : extra % kExtraLevelsPerBar;
}

} // namespace

// Seconds to the end of the tower's days, from the server's clock.
int events_tab::towerSecondsLeft() {
    const auto server = ActivityTimeSystem::getInstance().getServerTime();
    // With 262800 seconds left in the week the tower has 3600 left. After the tower's last day the
    // result is zero or negative, so callers must expect values below 1.
    return TimeSystem::getWeekTimeRemaining(eng::clock::utcTime(server)) - kTowerEndsBeforeWeek;
}

// Fills the dice page. The dice count and the remaining time have separate refreshes: the count is
// rewritten by the prop broadcast, the time by the timer.
void EventListViewNode::halloweenNode(zq::UIBase* page) {
    if (!page)
        return;
    auto& dice = Activity2Manager::getInstance();
    if (zq::UIBase* count = child(page, "tb28")) {
        auto showDice = [page] {
            // Whole dice only: 120 points show as 2, and the mark appears from 50 points on.
            const int points = Activity2Manager::getInstance().getActivityTarget(0);
            setLabel(page, "tb28", points / kDicePerPoints);
            showUI(page, "or23", points >= kDicePerPoints, false);
        };
        showDice();
        ui().registerUIRefreshFunctionWithName("refershpropcount", count, showDice);
    }
    showUI(page, "tb23", true, false);
    if (zq::UIBase* label = child(page, "tb23")) {
        auto write = [this, page] {
            const std::string left = Activity2Manager::getInstance().GetSurplusTime(0, false);
            // An empty text means there is no time left to show, so the tab is asked to refresh
            // and the label keeps its last text until then.
            if (left.empty())
                postRefresh();
            else
                setLabel(page, "tb23", left);
        };
        write();
        ui().registerUIRefreshFunctionWithName(kTimerRefresh, label, write);
    }
    // Both buttons start the same play; only this one reports the click.
    onTap(page, "bt8", [this] {
        halloweenPlay();
        trackEventToJava("dice_event", "action,dice_playclick");
    });
    onTap(page, "bt7", [this] { halloweenPlay(); });
    auto& data = GameData::getInstance();
    // Until the dice have been used today the mark is always shown. After that the activity
    // manager decides.
    if (!data.isDailyFirstReach(kDiceUsedToday))
        showUI(page, "or31", true, true);
    else
        showUI(page, "or31", dice.isPopGoToActivity(0), true);
    if (!data.isFirstPopForm(kDiceFirstVisit))
        showUI(page, "or24", true, false);
}

// The blind box's countdown. Within the day after a start it also ends that day, so the free state shows.
void EventListViewNode::blindboxCountdown(zq::UIBase* page, const std::string& name) {
    zq::UIBase* label = child(page, name);
    if (!label)
        return;
    // Drops the label's earlier refresh first, so that calling this again for the same label does
    // not leave two writers with different start times.
    ui().removeUIRefreshByNameFunction(label);
    const int64_t start = GameData::getInstance().getBlindboxStartTime();
    // True up to and including 86400 seconds after the start, the exact opposite of the free test,
    // which needs more than 86400. A page built when the box is already free gets false, so the
    // second test in the closure cannot ask for a refresh on every tick.
    const bool withinDay = now() - start < kSecondsPerDay + 1;
    auto write = [this, page, name, start, withinDay] {
        const int left = blindBoxLeft();
        // The elapsed time is measured again on each tick against the start kept at build. At
        // 86401 seconds the free state is due, and the refresh rebuilds what the closure itself
        // cannot change.
        if (left < 1 || (withinDay && now() - start >= kSecondsPerDay + 1)) {
            postRefresh();
            return;
        }
        setLabel(page, name, TimeSystem::formatTime(left, true, false, false, false, true));
    };
    write();
    ui().registerUIRefreshFunctionWithName(kTimerRefresh, label, write);
}

void EventListViewNode::blindboxNode(zq::UIBase* page) {
    if (!page)
        return;
    // Fixed for the life of this build and copied into both taps. It stays right because
    // blindboxCountdown asks for a refresh once the day has passed.
    const bool free = now() - GameData::getInstance().getBlindboxStartTime() > kSecondsPerDay;
    blindboxCountdown(page, "tb29");
    showUI(page, "or32", free, false);
    if (!free)
        CommonTools::getInstance().changeAniAction(child(page, "or30"), 1, true);
    onTap(page, "bt10", [this, free] { blindboxPlay(free); });
    onTap(page, "bt9", [this, free] { blindboxPlay(free); });
}

// Redraws the bar and the three stage marks from the team's total. It registers nothing, so it can
// be called again whenever the total may have changed.
void EventListViewNode::teamProgress(zq::UIBase* page) {
    auto& team = TeamPointSystem::getInstance();
    const int total = team.getAllLastPoint();
    // The bar's full length is the third stage, and the floor of 1 keeps the maximum from being
    // zero when that stage has no points.
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(page, "tb39")))
        bar->setPercent(static_cast<float>(total), static_cast<float>(std::max(1, team.getStagePoint(2))), true);
    showUI(page, "or41", total >= team.getStagePoint(0), false);
    showUI(page, "or42", total >= team.getStagePoint(1), false);
    showUI(page, "or43", total >= team.getStagePoint(2), false);
}

void EventListViewNode::teamNode(zq::UIBase* page) {
    if (!page)
        return;
    // Besides giving the time left, this closure records the end of the event in teamEnded, which
    // the form's exit handler below reads.
    countdown(page, "tb34", [this] {
        const int left = ActConfig::getInstance().getActSurplusTime("fivesome_team");
        if (left < 1)
            teamEnded = true;
        return left;
    });
    teamProgress(page);
    auto open = [this, page] {
        trackEventToJava("fivesome_team", "action,play_click");
        zq::UIBase* home = events_tab::openForm("teamhome");
        // Points may have changed while the team form was open, so the bar is redrawn when it
        // closes.
        if (home)
            home->onExitDelegate += [weak = eng::Weak<eng::Node>(this), this, page](zq::UIBase*) {
                // The form can outlive this node, so the weak reference must be tested first:
                // teamEnded is a member and may be read only while the node exists. Once the event
                // has ended the page is left alone.
                if (weak.get() && !teamEnded)
                    teamProgress(page);
            };
    };
    onTap(page, "bt12", open);
    onTap(page, "bt11", open);
}

void EventListViewNode::reelPackNode(zq::UIBase* page) {
    // Never chosen in this game: the reel pack's open tests are false. Its buttons still lead to the pack.
    if (!page)
        return;
    onTap(page, "bt16", [this] { reelPackBtn(); });
    onTap(page, "bt15", [this] { reelPackBtn(); });
}

// A pass's countdown text, copied on every broadcast, and its reward mark kept to the pass's answer.
void EventListViewNode::passCountdown(zq::UIBase* page, const std::string& name, const std::string& mark) {
    zq::UIBase* label = child(page, name);
    if (!label)
        return;
    // Name and mark are captured by value because the closure runs long after this call has
    // returned. An empty mark means there is none to keep; both big pass pages use it that way,
    // while the small entries name one.
    auto write = [page, name, mark] {
        auto& pass = NewBattlePassManager::getInstance();
        setLabel(page, name, pass.countdownText());
        if (!mark.empty())
            showUI(page, mark, pass.hasRewardCanPickup(), false);
    };
    write();
    ui().registerUIRefreshFunctionWithName(kTimerRefresh, label, write);
}

// Fills the older pass's page. An unfinished pass shows points towards the current tier; a
// finished one shows extra levels in tens, with the points they have earned beside them.
void EventListViewNode::battlePassNode(zq::UIBase* page) {
    if (!page)
        return;
    auto& pass = NewBattlePassManager::getInstance();
    onTap(page, "bt14", [this] { openThenRefresh("battlepass"); });
    onTap(page, "bt13", [this] { openThenRefresh("battlepass"); });
    const NewBattlePassInfo info = pass.getBattlePassInfo(false);
    const int tier = pass.getCurrentCollectionId();
    const bool finished = pass.isBattlePassComplete();
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(page, "tb43"))) {
        // The label counts from 1, so tier 3 reads 4. Tier 0 gets a picture of its own instead of
        // a number.
        if (tier != 0)
            setLabel(page, "tb46", tier + 1);
        else
            showUI(page, "or50", true, false);
        if (finished) {
            const int v = extraLevelsOnBar(pass.extraLevels());
            // With 37 extra levels, v is 7, the bar stands at 70 and the label reads 7/10.
            bar->setPercent(static_cast<float>(v * 100 / kExtraLevelsPerBar));
            setLabel(page, "tb44", fmt::format("{}/{}", v, kExtraLevelsPerBar));
        } else {
            bar->setPercent(static_cast<float>(passPercent(info)));
            setLabel(page, "tb44",
                     fmt::format("{}/{}", std::min(info.currentPoints, info.currentNeed), info.currentNeed));
        }
    }
    passCountdown(page, "tb50", "");
    if (pass.hasRewardCanPickup())
        CommonTools::getInstance().changeAniAction(child(page, "or51"), 1, false);
    // This must come after the reward step above, since it hides the same control that step
    // animates: on a finished pass the hiding wins.
    if (finished) {
        showUI(page, "or49", true, false);
        showUI(page, "or51", false, false);
        // Dividing first drops the unfinished ten: 37 levels give 3 * 100 = 300, while multiplying
        // first would give 370. The full 100 levels give 1000/1000.
        setLabel(page, "tb49",
                 fmt::format("{}/{}", pass.extraLevels() / kExtraLevelsPerBar * kExtraLevelPoints, kExtraLevelMax));
    }
}

void EventListViewNode::newBattlePassNode(zq::UIBase* page) {
    if (!page)
        return;
    auto& pass = NewBattlePassManager::getInstance();
    onTap(page, "bt18", [this] { openThenRefresh("newpass"); });
    onTap(page, "bt17", [this] { openThenRefresh("newpass"); });
    const NewBattlePassInfo info = pass.getBattlePassInfo(false);
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(page, "tb60"))) {
        setLabel(page, "tb64", info.currentTier);
        // The old percent has to be read before the new one is set, because the bar's head is
        // registered with the value shown until now.
        const float shown = bar->getPercent();
        bar->setPercent(static_cast<float>(passPercent(info)));
        CommonTools::getInstance().registerBarHead(bar, kPassHead, shown);
    }
    // The next tier, held at the last one: at tier 30 of 30 it stays 30.
    setLabel(page, "tb67", std::min(pass.tierCount(), info.currentTier + 1));
    setLabel(page, "tb61", fmt::format("{}/{}", std::min(info.currentPoints, info.currentNeed), info.currentNeed));
    passCountdown(page, "tb63", "");
    const bool has = pass.hasRewardCanPickup();
    showUI(page, "or70", has, false);
    if (has)
        showUI(page, "or71", true, true);
}

// Fills the tower page. The event is tested again here, so a tower that has closed since the page
// was chosen leaves the control as it was.
void EventListViewNode::dailyEvent(zq::UIBase* page) {
    auto& tower = EventManager::getInstance();
    if (!page || !tower.isEventOpen())
        return;
    showUI(page, "tb19", false, false);
    showUI(page, "tb13", true, false);
    countdown(page, "tb13", [] { return events_tab::towerSecondsLeft(); });
    onTap(page, "bt6", [this] { weekPlay(); });
    onTap(page, "bt5", [this] { weekPlay(); });
    setLabel(page, "tb18", tower.eventEnergy);
    if (!tower.isComplete())
        showUI(page, "or16", true, true);
    showUI(page, "or17", tower.newBadge, false);
}

// Fills the race page with the player's own avatar and rank; the rank is looked up under the fixed
// player name that the race uses.
void EventListViewNode::chapterNode(zq::UIBase* page) {
    auto& race = ChapterSystem::getInstance();
    if (!page || !race.ChapterEventListShow())
        return;
    if (zq::UIBase* avatar = child(page, "or77")) {
        avatar->setScale(kAvatarScale);
        CommonTools::getInstance().changeAniAction(avatar, CommonTools::getInstance().avatar().icon, false);
    }
    onTap(page, "bt20", [this] { chapterPlay(); });
    onTap(page, "bt19", [this] { chapterPlay(); });
    setLabel(page, "tb72", race.getRanking(ChapterSystem::kPlayerName));
}

} // namespace zorm
