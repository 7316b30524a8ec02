/*
 * Settles the stage rewards first and animates afterwards. `init` copies each member's last shown
 * points, then `initProgress` works out the old and new totals, collects the rewards to display
 * and makes the claim, which overwrites the stored points. From there the bar runs through
 * `runAnimation`, the repeating `updateProgress` and `endAnimation`, while `fillRow` books the
 * gains of the member rows on separate delays. Touch stays off until the bar's part has ended, and
 * the collected rewards are shown just after. A refresh function keeps the remaining time current
 * and closes the form at the season's end.
 */
#include "Classes/features/team/UIFormTeamPoint.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {
constexpr const char* kTimerRefresh = "UpdateTimerUI";
constexpr float kGrowScale = 0.5f;

std::string markName(int first, int stage) {
    return "or" + std::to_string(first + stage);
}
} // namespace

bool UIFormTeamPoint::init() {
    if (!UICustomBase::init())
        return false;
    // Must come before `initProgress`: its claim stores the current points as shown, after which
    // `fillRow` would find no gain to animate.
    for (const TeamMember& member : TeamPointSystem::getInstance().getTeamMemberVec(false))
        shownPoints_[member.name] = TeamPointSystem::getInstance().getLastPoint(member.name);
    initProgress();
    initMembers();
    initTimeLeft();
    auto& data = GameData::getInstance();
    if (!data.isFirstPopForm(TeamPointSystem::kFormHome)) {
        data.setFirstPopForm(TeamPointSystem::kFormHome, true);
        CommonTools::getInstance().delayTimeDo(this, kHelpDelay,
                                               [] { zq::UIManager::getInstance().popUpFormByName(kHelpForm, false); });
    }
    return true;
}

void UIFormTeamPoint::initProgress() {
    auto& team = TeamPointSystem::getInstance();
    shown_ = static_cast<float>(team.getAllLastPoint());
    final_ = static_cast<float>(team.getStagePoint(TeamPointSystem::kStages - 1));
    next_ = static_cast<float>(team.getCurStagePoint(static_cast<int>(shown_)));
    // Capped so that points beyond the last stage do not push the bar or the label past its end.
    total_ = std::min(final_, static_cast<float>(team.getCurPoint()));
    if (auto* label = element<zq::UILabelFNT>(kTotal))
        label->reset(static_cast<int>(std::min(final_, shown_)));
    setText(kNextStage, static_cast<int>(next_));
    for (int stage = 0; stage < TeamPointSystem::kStages; ++stage) {
        const bool reached = shown_ >= static_cast<float>(team.getStagePoint(stage));
        show(markName(kFirstMark, stage), reached);
        // The count doubles as the index of the first stage not yet shown, which relies on stage
        // points that rise. With stages at 100, 200 and 300 and 80 points shown, it stays 0; a
        // total of 230 then makes the loop below collect stages 0 and 1.
        shownStages_ += reached ? 1 : 0;
    }
    // The grant, with every member's points taken as shown in the same tick.
    for (int stage = shownStages_; stage < TeamPointSystem::kStages; ++stage)
        if (total_ >= static_cast<float>(team.getStagePoint(stage)))
            team.getItemRewards(stage, granted_);
    team.claimReachedStages(false);

    auto* bar = element<zq::UIProgressBar>(kBar);
    // A total that has not grown cannot have reached a new stage, so the other branch just sets
    // the bar and leaves nothing to celebrate.
    if (total_ - shown_ > 0) {
        if (bar)
            bar->setPercent(shown_, final_, true);
        animating_ = true;
        setTouchEnable(false);
        CommonTools::getInstance().delayTimeDo(this, kAnimationDelay, [this] { runAnimation(); });
    } else if (bar) {
        bar->setPercent(total_, final_, true);
    }
}

void UIFormTeamPoint::runAnimation() {
    if (auto* label = element<zq::UILabelFNT>(kTotal)) {
        label->setRollFrames(kRollFrames);
        label->setString(static_cast<int>(std::min(total_, final_)), true);
    }
    value_ = shown_;
    schedule([this](float) { updateProgress(); }, kProgressTick, kProgressTimer);
}

// Each tick adds a 120th of the total, not of the gain, so a small gain ends sooner. From 80 to
// 230 a step is about 1.92: after 78 ticks the value is 229.5, and the 79th passes 230 and ends
// the run, about 1.3 s in. From 0 it takes about 120 ticks.
void UIFormTeamPoint::updateProgress() {
    auto& team = TeamPointSystem::getInstance();
    value_ += total_ / kProgressSteps;
    // The next-stage figure moves on only if the final total gets that far too. The last step can
    // overshoot the total, so the smaller of the two lookups is taken.
    if (value_ >= next_ && total_ >= next_) {
        next_ = static_cast<float>(
            std::min(team.getCurStagePoint(static_cast<int>(value_)), team.getCurStagePoint(static_cast<int>(total_))));
        setText(kNextStage, static_cast<int>(next_));
    }
    auto* bar = element<zq::UIProgressBar>(kBar);
    if (value_ <= total_ && value_ <= final_) {
        if (bar)
            bar->setPercent(value_, final_, true);
        return;
    }
    // Stopped before `endAnimation`, so the ending plays once. The bar is then set to the exact
    // total, because the last step went past it.
    unschedule(kProgressTimer);
    if (bar)
        bar->setPercent(total_, final_, true);
    endAnimation();
}

void UIFormTeamPoint::endAnimation() {
    auto& team = TeamPointSystem::getInstance();
    int reached = 0;
    for (int stage = 0; stage < TeamPointSystem::kStages; ++stage) {
        const bool on = total_ >= static_cast<float>(team.getStagePoint(stage));
        show(markName(kFirstMark, stage), on);
        if (!on)
            continue;
        // `reached` still holds the number of stages before this one, so those marked at the
        // opening are passed over: with one shown earlier, stage 0 is skipped and stage 1
        // celebrates.
        if (reached >= shownStages_)
            if (zq::UIBase* target = element(markName(kFirstTarget, stage))) {
                // The glow behind a newly reached mark shows for its celebration.
                target->setVisible(true);
                if (eng::FiniteTimeAction* action =
                        zq::PlimoActionDataManager::getInstance().getGameActionBy(kCelebrationAction))
                    target->runAction(action);
            }
        ++reached;
    }
    CommonTools::getInstance().delayTimeDo(this, kTouchDelay, [this] {
        animating_ = false;
        setTouchEnable(true);
        if (!granted_.empty())
            CommonTools::getInstance().showAward(granted_, false, false, false, FromUIName_None, {}, false, false);
    });
}

void UIFormTeamPoint::initMembers() {
    auto* list = element<zq::UIListView>(kMembers);
    if (!list)
        return;
    list->removeAllItems();
    const auto members = TeamPointSystem::getInstance().getTeamMemberVec(true);
    for (std::size_t i = 0; i < members.size(); ++i) {
        zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kForm, kRowTemplate);
        if (!row)
            return;
        row->setVisible(true);
        row->setPosition(eng::Vec2(0, 0));
        fillRow(row, members[i], static_cast<int>(i));
        list->pushBackCustomItem(row);
    }
}

void UIFormTeamPoint::fillRow(zq::UIBase* row, const TeamMember& member, int position) {
    auto child = [row](const char* name) { return row->findChildByName(kForm, name); };
    auto& tools = CommonTools::getInstance();
    if (zq::UIBase* portrait = child(kRowPortrait)) {
        tools.changeAniAction(portrait, member.isPlayer() ? tools.avatar().icon : member.icon, false);
        portrait->setScale(kPortraitScale);
    }
    if (zq::UIBase* first = child(kRowFirst))
        first->setVisible(position == 0);
    if (auto* name = dynamic_cast<zq::UILabelBase*>(child(kRowName)))
        name->setString(member.name);
    auto* points = dynamic_cast<zq::UILabelFNT*>(child(kRowPoints));
    zq::UIBase* gain = child(kRowGain);
    if (gain)
        gain->setVisible(false);
    // A member without a stored entry counts from 0. Points equal to or below the last shown ones
    // are set at once and take no place in the queue of gains.
    const auto it = shownPoints_.find(member.name);
    const int last = it == shownPoints_.end() ? 0 : it->second;
    if (last >= member.points) {
        if (points)
            points->reset(member.points);
        return;
    }
    if (points)
        points->reset(last);
    // Only rows with a gain advance the counter, so they start at 0, 0.5 and 1 s with no pause for
    // unchanged rows. A third such row going from 40 to 55 shows "+ 15" at 1 s, starts counting at
    // 1.25 s and gets its particles at 1.65 s.
    const float start = static_cast<float>(animatedRows_++) * kRowSpacing;
    const int target = member.points;
    eng::Ptr<zq::UIBase> keepGain(gain);
    eng::Ptr<zq::UILabelFNT> keepPoints(points);
    tools.delayTimeDo(this, start, [this, keepGain, keepPoints, target, last] {
        if (zq::UIBase* g = keepGain.get()) {
            if (auto* text = dynamic_cast<zq::UILabelBase*>(g))
                text->setString(fmt::format("+ {}", target - last));
            g->setVisible(true);
            g->runEnterAction();
        }
        CommonTools::getInstance().delayTimeDo(this, kCountDelay, [keepPoints, target] {
            if (zq::UILabelFNT* p = keepPoints.get()) {
                p->setRollFrames(kRollFrames);
                p->setString(target, true);
            }
        });
        CommonTools::getInstance().delayTimeDo(this, kGrowDelay, [keepGain] {
            zq::UIBase* g = keepGain.get();
            if (!g)
                return;
            if (auto* grow = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kGrowParticle)) {
                grow->setPosition(eng::Vec2(0, 0));
                grow->setScale(kGrowScale);
                g->addChild(grow);
            }
        });
    });
}

void UIFormTeamPoint::initTimeLeft() {
    auto refresh = [this] {
        const int left = ActConfig::getInstance().getActSurplusTime(kEvent);
        if (left < 1) {
            close();
            return;
        }
        setText(kTimeLeft, TimeSystem::formatTime(left, true, false, false, false, true));
    };
    // Called once directly so that the time is filled in before the first periodic refresh; with
    // less than one second left it closes the form instead.
    refresh();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this, refresh);
}

} // namespace zorm
