// The league's icon: the round's time, the points waiting to show, the player's state and group emblem and rank.
// Touched when the round is over, it settles the round itself, as the map's queue does, but holds no wait of the
// menu and refreshes only itself afterwards.

#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/RewardPopup.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/map/MapIconSources.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/net/Analytics.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Action.h"

namespace zorm {

namespace {

constexpr const char* kLeagueForm = "league";
constexpr const char* kRankTipForm = "change_tip";
constexpr const char* kRedRefresh = "RefreshRoundRobinRed";
constexpr float kSettleDelay = 1.5f, kRankTipSeconds = 4.0f;
// The state of the player's round: 0 not in a round; 1-4 the marks "or47" to "or44".
constexpr const char* kStateMarks[] = {"or47", "or46", "or45", "or44"};

// Calling an empty std::function throws, so a slot nobody installed reads as 0 here and as false
// in flag below.
int value(const std::function<int()>& slot) {
    return slot ? slot() : 0;
}
bool flag(const std::function<bool()>& slot) {
    return slot && slot();
}

} // namespace

// Refreshes the whole icon. A leagueEmpty slot that is not installed counts as an empty league:
// touch goes off and the time is hidden. Otherwise the time, the waiting points and the rank are
// filled in.
void RoundRobinBtnNode::runExtraFunc() {
    const auto& s = map::iconSources();
    if (!s.leagueEmpty || s.leagueEmpty()) {
        if (zq::UIBase* button = part(kButton))
            button->setEnableUserTouch(false);
        showPart("or42", true);
        showPart("tb27", true);
        showPart(kTimeLabel, false);
    } else {
        showTime();
        // The timer refresh repeats showTime alone; the points and rank are not recomputed with
        // it.
        onRefresh(kTimerRefresh, [this] { showTime(); });
        const int pending = value(s.leaguePending);
        const bool finished = flag(map::popSources().leagueFinished);
        // The badge needs waiting points and an unfinished round, while the points label needs
        // only the points. With 30 waiting the label reads "x 30".
        showPart("or41", pending > 0 && !finished);
        showPart("tb24", pending > 0);
        if (pending > 0)
            setLabel("tb24", "x " + std::to_string(pending));
        const bool box = pending > 0 && !finished && flag(s.leagueBoxMark);
        showPart("or40", box);
        if (box)
            if (zq::UIBase* mark = part("or40"))
                mark->runEnterAction();
        updateRankUI();
    }
    // The waiting points are cleared only after they have been read and shown above, so the next
    // refresh does not show them again.
    if (s.setLeaguePending)
        s.setLeaguePending(0);
    showPart(kRedDot, flag(s.leagueNewMark));
    // The callback reads the mark anew each time, so clearing it and calling this refresh name is
    // enough to hide the dot.
    onRefresh(kRedRefresh, [this] { showPart(kRedDot, flag(map::iconSources().leagueNewMark)); });
}

// Exactly one of the two labels shows: the time from 1 second up, "tb26" at 0 or below. A source
// that is not installed reads as 0 and so as time over.
void RoundRobinBtnNode::showTime() {
    const int left = value(map::iconSources().leagueRemaining);
    showPart(kTimeLabel, left >= 1);
    showPart("tb26", left < 1);
    if (left >= 1)
        setLabel(kTimeLabel, TimeSystem::formatTime(left, true, false, false, false, false));
}

// State 0 turns touch off and shows the "not in a round" parts; states 1 to 4 light one mark each,
// so state 3 shows index 2, "or45".
void RoundRobinBtnNode::updateRankUI() {
    const auto& s = map::iconSources();
    const int state = value(s.leagueState);
    const int group = value(s.leagueGroup);
    if (zq::UIBase* button = part(kButton))
        button->setEnableUserTouch(state != 0);
    showPart("tb27", state == 0);
    showPart("or42", state == 0);
    for (int i = 0; i < 4; ++i)
        showPart(kStateMarks[i], state == i + 1);
    const zq::AnimationID emblem = s.leagueEmblem ? s.leagueEmblem(group) : zq::AnimationID{-1, -1};
    // shownGroup_ remembers the group whose emblem was last set, so the animations are changed
    // only when the group differs. A missing emblem source gives -1 and leaves them as they are.
    if (emblem.animation >= 0 && group != shownGroup_) {
        shownGroup_ = group;
        showPart("or39", state != 0);
        CommonTools::getInstance().changeAnimation(part("or39"), emblem);
        if (zq::UIBase* badge = part("or41")) {
            CommonTools::getInstance().changeAnimation(badge, emblem);
            badge->runEnterAction();
        }
    }
    showPart("or38", state != 0);
    // The rank source counts from 0, so 0 is shown as "# 1".
    setLabel("tb23", "# " + std::to_string(value(s.leagueRank) + 1));
}

// The new mark is cleared first, and the refresh hides the red dot through the callback set in
// runExtraFunc. An unfinished round then just opens the league form; a finished one goes on to
// settle: collect, rewards, rank tip, league form again.
void RoundRobinBtnNode::runBtnClickedCallback() {
    const auto& s = map::iconSources();
    if (flag(s.leagueNewMark) && s.clearLeagueNewMark) {
        s.clearLeagueNewMark();
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRedRefresh, false);
    }
    auto& ui = zq::UIManager::getInstance();
    if (!flag(map::popSources().leagueFinished)) {
        trackEventToJava("roundrobin", "action,roundrobin_icon_click");
        ui.popUpFormByName(kLeagueForm, false);
        return;
    }
    zq::UIBase* form = ui.popUpFormByName(kLeagueForm, false);
    // Touch is off on the form while the settlement is under way.
    if (form)
        form->setTouchEnable(false);
    // The steps below run later, when this icon may be gone, so they hold it weakly and test it
    // before each use.
    eng::Weak<RoundRobinBtnNode> self(this);
    scheduleOnce(
        [self](float) {
            const auto& collect = map::popSources().collectLeague;
            if (!collect) {
                if (RoundRobinBtnNode* node = self.get())
                    node->updateRankUI();
                return;
            }
            collect([self](bool started, int rank, int group) {
                auto& ui = zq::UIManager::getInstance();
                // The old league form is removed whether or not the next round started, and before
                // the icon is checked, so it goes even if the icon no longer exists.
                if (ui.isPopUpFormExit(kLeagueForm))
                    ui.removePopUpFormByName(kLeagueForm);
                RoundRobinBtnNode* node = self.get();
                if (!node)
                    return;
                // No new round means no rewards or tip to wait for; only the icon is brought up to
                // date.
                if (!started) {
                    node->updateRankUI();
                    return;
                }
                // The tip follows the reward form's closing, so the two do not overlap. rank and
                // group are copies from the old round, as the sources may already describe the new
                // one.
                whenClosed(ui.getPopUpForm(RewardPopup::kFormName), [self, rank, group] {
                    RoundRobinBtnNode* n = self.get();
                    if (!n)
                        return;
                    zq::UIBase* tip = zq::UIManager::getInstance().popUpFormByName(kRankTipForm, false);
                    if (tip && map::popSources().initRankTip)
                        map::popSources().initRankTip(tip, rank, group);
                    // The tip stays for 4 seconds; if it could not be opened the delay is 0, so
                    // the league form still follows. The tip is held weakly because it may have
                    // closed before the time is up.
                    n->scheduleOnce(
                        [self, tip = eng::Weak<zq::UIBase>(tip)](float) {
                            if (zq::UIBase* t = tip.get())
                                t->runOutAction();
                            zq::UIManager::getInstance().popUpFormByName(kLeagueForm, false);
                            if (RoundRobinBtnNode* m = self.get())
                                m->updateRankUI();
                        },
                        tip ? kRankTipSeconds : 0.0f, "ranktipclose");
                });
            });
        },
        kSettleDelay, "leaguesettle");
}

} // namespace zorm
