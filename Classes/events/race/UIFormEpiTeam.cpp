/*
 * Sets up a new race and presents its team. `init` joins the race first, then fills the prize, the
 * stage and the list from the race system's state, so nothing may be read before the join.
 * `createItem` builds one row per member; a rival's row starts in a searching state and shows its
 * portrait later through a timed action of its own.
 */
#include "Classes/events/race/UIFormEpiTeam.h"

#include "Classes/common/CommonTools.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace zorm {

namespace {
// A rival's portrait is searched for 1.3 s to 2.1 s, in tenths.
constexpr float kSearchBase = 1.3f;
constexpr int kSearchSteps = 9;
} // namespace

bool UIFormEpiTeam::init() {
    if (!UICustomBase::init())
        return false;
    auto& race = ChapterSystem::getInstance();
    // Opening this form is what starts the race. The stage, prize and members read below are those
    // that hold after this call.
    race.join();
    // The sparkle is created only when its delay of 1.2 s is over, and is left out if the particle
    // group cannot be made.
    if (zq::UIBase* holder = element(kSparkleHolder))
        holder->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kSparkleDelay), eng::CallFunc::create([holder] {
                 if (auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kSparkle))
                     holder->addChild(group);
             })}));
    // The layout's click closes the form; the handler stops a second press.
    if (zq::UIBase* close = element(kCloseButton))
        close->setTouchEndCallback([close](zq::UIBase*) { close->setEnableUserTouch(false); });
    // Place 1 is asked for whatever the ranking, since the form advertises the top prize.
    const int prize = race.awardCoins(race.stage(), 1);
    setText(kPrizeLabel, fmt::format("x{}", prize));
    CommonTools::getInstance().changeAniAction(element(kPrizeCoins), ChapterSystem::coinStage(prize), true);
    setText(kStageLabel, race.stage());
    if (auto* list = element<zq::UIListView>(kTeamList)) {
        const auto& members = race.getTeamMemberVec(false);
        // The numbers are positions in the team, where 0 is the player, who so lands in the third
        // row. Positions beyond the team's size are skipped, and a shorter team gives fewer rows.
        for (int i : kRowOrder)
            if (i < static_cast<int>(members.size()))
                if (zq::UIBase* row = createItem(members, i))
                    list->pushBackCustomItem(row);
    }
    return true;
}

// Answers null when the row's layout cannot be created, and the caller then leaves that row out.
// `i` must be a valid position in `members`.
zq::UIBase* UIFormEpiTeam::createItem(const std::vector<ChapterTeamMember>& members, int i) {
    zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kForm, kRow, true);
    if (!row)
        return nullptr;
    row->setPosition({0, 0});
    const ChapterTeamMember& m = members[static_cast<std::size_t>(i)];
    zq::UIBase* avatar = row->getChildByName(kRowAvatar);
    zq::UIBase* searching = row->getChildByName(kRowSearching);
    auto& tools = CommonTools::getInstance();
    // The player's portrait is known at once, so this row has no search and no timer.
    if (m.name == ChapterSystem::kPlayerName) {
        tools.changeAniAction(avatar, tools.avatar().icon, false);
        if (searching)
            searching->setVisible(false);
    } else {
        if (searching)
            searching->setVisible(true);
        if (avatar)
            avatar->setVisible(false);
        // Drawn per row, so the portraits turn up at different moments. A draw of 23 leaves 5
        // after division by 9, which gives 1.8 s.
        const float delay = kSearchBase + static_cast<float>(eng::random::lrand48() % kSearchSteps) / 10.f;
        // Copied out so that the delayed callback holds a plain number and does not depend on the
        // member list, which may have changed by then.
        const int icon = m.icon;
        // The action runs on the row itself and captures only the row's children and the icon,
        // nothing of the form.
        row->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([=] {
                                                  if (searching)
                                                      searching->setVisible(false);
                                                  if (avatar) {
                                                      avatar->setVisible(true);
                                                      CommonTools::getInstance().changeAniAction(avatar, icon, false);
                                                  }
                                              })}));
    }
    if (auto* name = row->getChildByName<zq::UILabelBase>(kRowName))
        name->setFormatString(m.name);
    return row;
}

} // namespace zorm
