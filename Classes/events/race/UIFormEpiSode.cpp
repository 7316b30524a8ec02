/*
 * Draws the standing of a running race and animates the bars from empty to each member's score.
 * `init` builds everything through `initUI`, which also counts the opening, and then handles what
 * belongs to the first opening alone. Each bar runs its own timed fill, and the second bar of the
 * last member calls `endStep` when done. If the race has just been finished, `endStep` opens the
 * result form and closes this one.
 */
#include "Classes/events/race/UIFormEpiSode.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/race/RaceForms.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

namespace {
constexpr const char* kMainMenu = "map";

std::string numbered(const char* prefix, int n) {
    return fmt::format("{}{}", prefix, n);
}
} // namespace

bool UIFormEpiSode::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    auto& race = ChapterSystem::getInstance();
    // `initUI` has already raised the counter, so 1 means the first opening. Testing before that
    // call would need 0 instead.
    if (race.sodeOpenTimes() == 1) {
        race.aiPointTwo();
        bridge::host().trackEvent("race", "action,enter_user");
    }
    if (race.flagLevelId() == race.getUnlockLv())
        setTouchEnable(false);
    return true;
}

void UIFormEpiSode::initUI() {
    auto& race = ChapterSystem::getInstance();
    // The handler only blocks a second press; it does not close the form itself.
    if (zq::UIBase* close = element(kCloseButton))
        close->setTouchEndCallback([close](zq::UIBase*) { close->setEnableUserTouch(false); });
    onTap(kPlayButton, [this] {
        // Turned off first, so that a double tap cannot open the level twice.
        if (zq::UIBase* play = element(kPlayButton))
            play->setEnableUserTouch(false);
        auto& r = ChapterSystem::getInstance();
        if (r.flagLevelId() != r.getUnlockLv() + 1)
            bridge::host().trackEvent("race", "action,event_play_click");
        // The level opens when there is no map form or when the map accepts touch. A map with its
        // touch switched off blocks the opening, yet this form closes either way.
        zq::UIBase* menu = zq::UIManager::getInstance().getFormByName(kMainMenu);
        if (!menu || menu->getEnableUserTouch())
            standby::open(r.getUnlockLv(), standby::kMainLevel);
        close();
    });
    setText(kStageLabel, race.stage());
    race.setSodeOpenTime(race.sodeOpenTimes() + 1);

    const std::vector<ChapterTeamMember> members = race.getTeamMemberVec(false);
    for (int i = 0; i < static_cast<int>(members.size()) && i < ChapterSystem::kMembers; ++i) {
        // Widgets are found by number: member 2 has bars tb14 and tb25, prize label tb19 and coin
        // picture or7. The ranges for bars and prizes lie side by side, so five members fit and a
        // sixth would run from the first bars into the prize labels.
        auto* barA = element<zq::UIProgressBar>(numbered("tb", kFirstBarA + i));
        auto* barB = element<zq::UIProgressBar>(numbered("tb", kFirstBarB + i));
        const ChapterTeamMember& m = members[static_cast<std::size_t>(i)];
        const int percent = race.barPercent(m.score);
        if (barA) {
            // The fill starts only after 0.5 s; until then the bar must stand empty instead of at
            // the layout's value.
            barA->setPercent(0, true);
            fillBar(barA, percent, false);
        }
        if (barB) {
            barB->setPercent(0, true);
            // The head goes on at 0 percent before the fill starts, because `fillBar` finds it by
            // name on the bar and never creates one.
            if (zq::UIBase* head = createItem(members, i))
                registerBarHead(barB, head, 0);
            // All fills share one delay and one length, so the end of a single bar stands for all.
            // The hand-over to the result form hangs on this bar, which takes a full team.
            fillBar(barB, percent, i == ChapterSystem::kMembers - 1);
        }
        // The prize follows the member's present place, not the position in the list, so it
        // changes as the ranking does.
        const int place = race.getRanking(m.name);
        const int coins = race.awardCoins(race.stage(), place);
        setText(numbered("tb", kFirstPrize + i), std::to_string(coins));
        CommonTools::getInstance().changeAniAction(element(numbered("or", kFirstCoins + i)),
                                                   ChapterSystem::coinStage(coins), true);
    }
    const int flag = race.flagLevelId();
    const int e = UserProperties::getInstance().race.eventLevel;
    // The milestones are `e` levels apart and end two below the flag level. With a flag of 32 and
    // a step of 5 they read 15, 20, 25 and 30.
    setText("tb7", flag - 2 - 3 * e);
    setText("tb8", flag - 2 - 2 * e);
    setText("tb9", flag - 2 - e);
    setText("tb10", flag - 2);
}

void UIFormEpiSode::fillBar(zq::UIProgressBar* bar, int percent, bool last) {
    // The bar rests for 0.5 s and fills for 0.8 s, slowing towards the end. Each update moves the
    // head along with the bar; a first bar is given no head, so the lookup there finds none.
    auto* fill = eng::EaseOf<eng::EaseKind::SineOut>::create(
        eng::ActionFloat::create(kBarFill, 0.f, static_cast<float>(percent), [bar](float v) {
            bar->setPercent(v, true);
            if (auto* head = dynamic_cast<zq::UIBase*>(bar->eng::Node::getChildByName(kBarHead)))
                registerBarHead(bar, head, v);
        }));
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(kBarDelay), fill};
    if (last)
        steps.push_back(eng::CallFunc::create([this] { endStep(); }));
    bar->runAction(eng::Sequence::create(steps));
}

// After the finishing win the form hands over to the result form once the last bar has filled.
void UIFormEpiSode::endStep() {
    auto& race = ChapterSystem::getInstance();
    if (race.flagLevelId() != race.getUnlockLv() + 1)
        return;
    // The result form is opened before this one closes, half a second after the last bar has
    // filled.
    runAction(eng::Sequence::create({eng::DelayTime::create(kHandOverDelay), eng::CallFunc::create([this] {
                                         zq::UIManager::getInstance().popUpFormByName(zorm::race::kResultForm, true);
                                         close();
                                     })}));
}

zq::UIBase* UIFormEpiSode::createItem(const std::vector<ChapterTeamMember>& members, int i) {
    zq::UIBase* head = zq::UIManager::getInstance().createUIControlByName(kForm, kHead, true);
    if (!head)
        return nullptr;
    const ChapterTeamMember& m = members[static_cast<std::size_t>(i)];
    auto& tools = CommonTools::getInstance();
    // The player is told apart by name, not by index. The player's portrait comes from the current
    // avatar setting, a rival's from the icon kept in the member.
    if (m.name == ChapterSystem::kPlayerName) {
        tools.changeAniAction(head->getChildByName(kHeadAvatar), tools.avatar().icon, false);
    } else {
        tools.changeAniAction(head->getChildByName(kHeadRing), 1, true);
        tools.changeAniAction(head->getChildByName(kHeadAvatar), m.icon, false);
    }
    if (auto* place = head->getChildByName<zq::UILabelBase>(kHeadPlace))
        place->setString(ChapterSystem::getInstance().getRanking(m.name));
    return head;
}

// The head rides the end of the bar: added on first use, then placed for the bar's percent. A bar's children are
// placed from its centre, so 0 percent puts the head's left edge on the bar's left end.
void UIFormEpiSode::registerBarHead(zq::UIProgressBar* bar, zq::UIBase* head, float percent) {
    if (!bar || !head)
        return;
    // `fillBar` passes the same head again on each update, so it is named and added once and
    // afterwards only moved.
    if (head->getParent() != bar) {
        head->setName(kBarHead);
        bar->addChild(head);
    }
    const eng::Size size = bar->getContentSize();
    // On a bar 200 wide with a head 40 wide, 0 percent gives -80 and 50 percent gives 20. The
    // head's left edge is then at -100 and at 0, exactly where the fill ends.
    head->setPosition({percent * size.width / 100.f + head->getContentSize().width / 2 - size.width / 2, 0.f});
}

} // namespace zorm
