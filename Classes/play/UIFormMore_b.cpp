/*
 * Runs the revive offer of a lost level and what follows when it is refused. initUI builds the
 * offer group first, because its kind decides which of two time panels is used, and videoKind_
 * keeps that choice for the later calls. Refusing has two stages: decline lists what would be
 * lost, then giveUp or a further decline leads through noRevive to popLoseForm, which books the
 * failure. A video revive goes through videoRevive and commonReviveEnd, which removes the form.
 * After a failure, popExItemTip and afterFailure choose between a booster offer, the failed form
 * and the daily scene.
 */
#include "Classes/play/UIFormMore_b.h"

#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/PlayerClassify.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/ReviveBtnGroup.h"
#include "Classes/play/ReviveGiftNode.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

// Refresh functions are found in the UI manager by these strings, so the registering and the
// calling side must spell them alike.
constexpr auto kResetPromptRefresh = "ResetAlreadyPromptItem";
constexpr auto kCoinsRefresh = "updateCoinUI";
constexpr auto kBackRefresh = "UpdateFuncForBackmore_5_b";
// Time panels and their parts, for the video offer and for the others.
struct TimePanel {
    const char *control, *time, *timeNote, *goals, *losses, *lossArea, *lossAreaIn, *goalArea, *lossHeader,
        *dailyHeader;
};
// Both tables are filled by position, so a field added or moved in TimePanel must be moved in both
// rows as well.
constexpr TimePanel kVideoPanel{"or89", "tb57", "tb56", "tb36", "tb35", "or34", "or94", "or90", "tb30", "tb40"};
constexpr TimePanel kCoinPanel{"or95", "tb59", "tb58", "tb50", "tb52", "or99", "or101", "or96", "tb51", "tb53"};
// Rows of the list of losses.
constexpr auto kRowLandmark = "or57", kRowLeague = "or75", kRowStreak = "or59", kRowLastLife = "or56",
               kRowEventTargets = "or69", kRowEventEnergy = "or61", kEventTargetCount = "tb43";
// The goal icons of the time panel.
constexpr auto kTipGoal = "or62", kTipGoalHolder = "or63", kTipGoalLabel = "tb37";
// The bonus-moves flourish of the discount.
constexpr auto kBonusControl = "or80", kBonusHolder = "or78", kBonusGlow = "or77", kBonusLabel = "tb47",
               kBonusParticleAt = "or81", kGroupMovesLabel = "tb46", kGroupMovesTarget = "or82";
constexpr auto kBonusParticle = "town_shouji";
constexpr float kBonusWait = 0.5f, kBonusFlight = 0.5f, kBonusFade = 0.1f, kBonusParticleDelay = 1.2f;
// Added to the bonus for the label of the offer: 2 bonus moves read as "+7".
constexpr int kBaseMoves = 5;
// The loss panel's lines: a life goes, unlimited energy keeps it, an event's energy goes.
constexpr auto kLifeLine = "or86", kUnlimitedLine = "or87", kEventLine = "or88";
constexpr auto kStreakMark = "or67", kDecoration = "or31";
constexpr float kStreakScale = 0.8f;
// Difficulty mark actions: normal, hard, super hard.
constexpr int kMarkNormal = 33, kMarkHard = 45, kMarkSuperHard = 46;
// Compared only when the level is neither a main nor an event one.
constexpr int kHardDailyLevel = 5;
constexpr float kGoalScale = 0.7f, kPairOffset = 40.0f, kRowMargin = 10.0f;
constexpr auto kGoalCheck = "or3";
constexpr int kHoursFrom = 3600;
constexpr float kLoseFormDelay = 0.1f;
// Behaviour statistics of the revive offer: a revive made, a level given up.
constexpr int kStatRevive = 49, kStatGiveUp = 51;
// The coin landmark of a first try at the newest level under way.
constexpr int kLandmarkRunning = 2;

// Counts in memory only; writing the record out is left to the caller. Without a record nothing is
// counted.
void addTrait(RDGameTrait::Index index) {
    if (auto* data = UserBehaviorAnalyze::getInstance().getData())
        ++data->at(index);
}

// Accepts a null root, so callers can pass a panel that failed to load and simply get nothing
// back. The search uses this form's name, also for the panel of the offer group.
zq::UIBase* findIn(zq::UIBase* root, const char* name) {
    return root ? root->findChildByName(UIFormMore_b::kForm, name) : nullptr;
}

void showIn(zq::UIBase* root, const char* name, bool on) {
    if (auto* found = findIn(root, name))
        found->setVisible(on);
}

// Reports 0 when the layer or its controller is gone, the same as for a level with no goal
// missing.
int missingGoals() {
    auto* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    return c ? c->getLoseTargetCount() : 0;
}

} // namespace

bool UIFormMore_b::init() {
    if (!UICustomBase::init())
        return false;
    PlayerClassify::getInstance().addPopMore5FormCountTotal();
    // Cleared for each new offer. decline sets it once the losses are listed, and videoRevive
    // reports it, so the statistics tell a revive at the first prompt from one at the second.
    GameData::getInstance().secondPromptShown = false;
    initUI();
    return true;
}

void UIFormMore_b::initUI() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    const int seconds = layer ? layer->levelSeconds() : 0;
    // The second argument turns true at 3600 seconds; 3599 still passes false.
    const std::string timeText = TimeSystem::formatTime(seconds, seconds >= kHoursFrom, false, false, false, false);

    if (auto* holder = element(kGroupHolder)) {
        group_ = ReviveBtnGroup::create();
        if (group_) {
            holder->addChild(group_);
            group_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            // Listed with the holder, the offer's panel runs its out action with the form's and is found by name.
            if (group_->panel())
                loss::listLater(holder, group_->panel());
        }
    }
    // Must follow the creation of the group and precede the choice of the time panel. If the group
    // is missing, the flag is false and the coin panel is used.
    videoKind_ = group_ && group_->kind() == ReviveBtnGroup::Kind::Video;
    // The video's reward is registered on the form, so a video that ends after the offer has gone revives nothing.
    if (videoKind_)
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(ReviveBtnGroup::kVideoRefresh, this,
                                                                       [] { videoRevive(); });
    const unsigned streak = GameData::getInstance().getNoReviveTimes();
    // The bonus needs more than four main-level failures in a row without a revive, and a discount
    // on show. A streak of 5 gives 1 move and 7 gives 3, unless kBonusMovesCap is lower.
    if (group_ && group_->discountShown() && streak > 4 && loss::isMain()) {
        bonusMoves_ = std::min(int(streak) - 4, kBonusMovesCap);
        showBonusMoves();
    }
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(ReviveBtnGroup::kTouchRefresh, this,
                                                                   [this] { touchGuard_ = false; });
    // The back key closes the offer by its out action; closed so, the level is given up, or it would stand still.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kBackRefresh, this, [this] {
        // The same ending as noRevive but without close(), since the form is already on its way
        // out when this runs.
        if (loss::services().clearActivityTargets)
            loss::services().clearActivityTargets();
        setTouchEnable(false);
        popLoseForm();
    });
    GameInfoStats::getInstance().statsShowEvent(GameInfoStats::EventShowStatsType::CoinRevival);
    initStreak();

    int mark = kMarkNormal;
    // Main levels take the mark from their hard mode and events from a callback that counts as 0
    // when unset. In both, 1 is hard and 2 or more is super hard.
    if (loss::isMain()) {
        const int hard = LevelManager::getInstance().isHardMode(loss::currentLevel());
        mark = hard == 1 ? kMarkHard : hard >= 2 ? kMarkSuperHard : kMarkNormal;
    } else if (loss::isEvent()) {
        const int d = loss::services().eventDifficulty ? loss::services().eventDifficulty() : 0;
        mark = d == 1 ? kMarkHard : d >= 2 ? kMarkSuperHard : kMarkNormal;
    } else if (loss::currentLevel() == kHardDailyLevel) {
        mark = kMarkHard;
    }
    if (auto* player = CommonTools::getAnimation(element(kDifficultyMark)); player && player->getPlayer())
        player->getPlayer()->setActionID(mark, true);

    if (auto* holder = element(kGoalsHolder); holder && layer) {
        std::vector<zq::UIBase*> goals = layer->getTargetItemForms();
        const float width = holder->getContentSize().width;
        // The test for an empty list keeps the width from being divided by zero.
        const float step = goals.empty() ? 0.0f : width / float(goals.size());
        for (std::size_t i = 0; i < goals.size(); ++i) {
            zq::UIBase* item = goals[i];
            // Each goal sits in the middle of its share of the width. With a width of 300 and
            // three goals the step is 100 and x is 50, 150 and 250, which becomes -100, 0 and 100
            // after half the width is taken off.
            float x = step * (float(i) + 0.5f);
            // Two goals are pushed further apart: at a width of 300 they land at -115 and 115
            // instead of -75 and 75.
            if (goals.size() == 2)
                x += i == 0 ? -kPairOffset : kPairOffset;
            item->setScale(kGoalScale);
            item->setTag(int(i));
            // Looked up under the item's own form name, not kForm, as the goal items come from the
            // gameplay layer.
            if (auto* check = item->findChildByName(item->getFormName(), kGoalCheck))
                check->setVisible(false);
            // A goal form is placed by its origin, the goal's centre, as the holder's origin is its own centre.
            loss::adopt(holder, item);
            item->setPosition(x - width / 2, 0);
        }
    }

    const TimePanel& tp = videoKind_ ? kVideoPanel : kCoinPanel;
    if (auto* holder = element(kTimeHolder)) {
        // If the control cannot be made, timePanel_ stays null; the lookups through findIn then
        // find nothing and the form works on without its time panel.
        timePanel_ = zq::UIManager::getInstance().createUIControlByName(kForm, tp.control, true);
        if (timePanel_) {
            timePanel_->setVisible(true);
            loss::adopt(holder, timePanel_);
            play::placeCentre(timePanel_, holder);
            if (auto* label = dynamic_cast<zq::UILabelBase*>(findIn(timePanel_, tp.time)))
                label->setString(timeText);
            showIn(timePanel_, tp.timeNote, UserProperties::getInstance().failLevelTime);
        } else {
            eng::missing::note(std::string(kForm) + "/" + tp.control);
        }
    }
    // Takes no touch until decline has opened the loss panel and enabled it.
    if (auto* button = element(kGiveUpButton)) {
        button->setEnableUserTouch(false);
        button->setTouchEndCallback([this](zq::UIBase*) { giveUp(); });
    }
    onTap(kDeclineButton, [this] { decline(); });
    // Needs timePanel_ to be set already, as the goal list is searched inside it.
    targetUI(timePanel_, videoKind_);

    if (auto* player = CommonTools::getAnimation(element(kDecoration)); player && player->getPlayer())
        player->getPlayer()->setActionID(videoKind_ ? 0 : 1, true);
    if (auto* holder = element(kGiftHolder))
        if (auto* gift = ReviveGiftNode::create()) {
            holder->addChild(gift);
            gift->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            if (gift->panel())
                loss::listLater(holder, gift->panel());
        }
    // Run once now for the first value and registered under the refresh name, so a later change of
    // the gold can update the label through the same code.
    auto coins = [this] { setText(kCoinsLabel, GameData::getInstance().getGold()); };
    coins();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kCoinsRefresh, this, coins);
}

// Shows the extra moves flying from their own label into the offer's moves label, which then takes
// the sum. Without the holder or the control the flourish is left out, though bonusMoves_ keeps
// its value.
void UIFormMore_b::showBonusMoves() {
    auto* holder = element(kBonusHolder);
    auto* control = holder ? zq::UIManager::getInstance().createUIControlByName(kForm, kBonusControl, true) : nullptr;
    if (!control)
        return;
    control->setVisible(true);
    loss::adopt(holder, control);
    play::placeCentre(control, holder);
    if (auto* glow = findIn(control, kBonusGlow))
        glow->runEnterAction();
    if (auto* label = dynamic_cast<zq::UILabelBase*>(findIn(control, kBonusLabel))) {
        label->setString(fmt::format("+{}", bonusMoves_));
        label->runEnterAction();
        zq::UIBase* target = group_ ? findIn(group_->panel(), kGroupMovesTarget) : nullptr;
        // MoveTo works in the space of the label's parent, so the target's centre goes through
        // world space into that space. Without a target the label moves to where it already is and
        // just fades.
        const eng::Vec2 to = target && label->getParent()
                                 ? label->getParent()->convertToNodeSpace(target->convertToWorldSpace(
                                       {target->getContentSize().width / 2, target->getContentSize().height / 2}))
                                 : label->getPosition();
        const int total = bonusMoves_ + kBaseMoves;
        // The text changes only after 0.5 + 0.5 + 0.1 = 1.1 seconds, and the group may be gone by
        // then. The weak pointer is tested before group_, which is a plain pointer and would not
        // notice.
        eng::Weak<eng::Node> groupWatch(group_);
        label->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBonusWait), eng::MoveTo::create(kBonusFlight, to),
             eng::FadeOut::create(kBonusFade), eng::CallFunc::create([this, groupWatch, total] {
                 if (groupWatch.get() && group_)
                     if (auto* moves = dynamic_cast<zq::UILabelBase*>(findIn(group_->panel(), kGroupMovesLabel)))
                         moves->setString(fmt::format("+{}", total));
             }),
             eng::RemoveSelf::create()}));
    }
    // The sparks start at 1.2 seconds, a tenth of a second after the offer's label has taken the
    // new sum.
    if (auto* at = findIn(control, kBonusParticleAt)) {
        eng::Weak<eng::Node> watch(at);
        at->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBonusParticleDelay), eng::CallFunc::create([watch] {
                 if (auto* node = watch.get())
                     if (auto* sparks =
                             zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kBonusParticle))
                         node->addChild(sparks);
             })}));
    }
}

// The mark appears only on a main level with the streak open and a count other than 0; otherwise
// it is hidden, and unset callbacks have the same effect.
void UIFormMore_b::initStreak() {
    auto& s = loss::services();
    const bool open = s.streakOpen && s.streakOpen();
    const int count = s.streakCount ? s.streakCount() : 0;
    const bool shown = count != 0 && loss::isMain() && open;
    show(kStreakMark, shown);
    if (auto* mark = element(kStreakMark); mark && shown && s.streakShow)
        if (eng::Node* widget = s.streakShow(false)) {
            widget->setScale(kStreakScale);
            mark->addChild(widget);
            play::placeCentre(widget, mark);
        }
}

// The kind must match the panel passed in, since the two panels name their goal lists differently.
void UIFormMore_b::targetUI(zq::UIBase* panel, bool videoKind) {
    auto* list = findIn(panel, (videoKind ? kVideoPanel : kCoinPanel).goals);
    if (!list || !GamePlayLayer::_instance)
        return;
    loss::centreRow(list,
                    GamePlayLayer::_instance->getTargetItemFormsInTips(kForm, kTipGoal, kTipGoalHolder, kTipGoalLabel),
                    kRowMargin, true);
}

// Does two jobs: it fills the list of losses on the first decline and tells whether there is
// anything to lose. On a later call, or without a list, it only answers and builds no rows.
bool UIFormMore_b::loseTips(zq::UIBase* panel, bool videoKind) {
    const TimePanel& tp = videoKind ? kVideoPanel : kCoinPanel;
    auto* list = findIn(panel, tp.losses);
    const loss::Entries e = loss::entries(loss::Form::Revive);
    // The daily challenge's own part applies once: a second decline there gives up.
    const bool dailyPart = loss::isDaily() && firstDecline_;
    if (!list || !firstDecline_)
        return e.landmark || e.streak > 0 || e.lastLife || dailyPart || e.eventTargets > 0 || e.league;
    std::vector<zq::UIBase*> rows;
    // A row that cannot be created is left out of the list, and the caller gets null.
    auto add = [&rows](const char* name) {
        zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kForm, name, true);
        if (row) {
            row->setVisible(true);
            rows.push_back(row);
        }
        return row;
    };
    if (e.landmark)
        add(kRowLandmark);
    if (e.league)
        add(kRowLeague);
    if (e.streak > 0)
        loss::stepAnimation(add(kRowStreak), loss::streakStepsAhead(e.streak));
    if (e.lastLife)
        add(kRowLastLife);
    if (e.eventTargets > 0)
        if (auto* row = add(kRowEventTargets))
            if (auto* count = dynamic_cast<zq::UILabelBase*>(findIn(row, kEventTargetCount)))
                count->setString(std::to_string(e.eventTargets));
    // Event energy adds a row but does not count towards the result: if it is the only loss,
    // decline does not switch to the loss area.
    if (e.eventEnergy)
        add(kRowEventEnergy);
    if (loss::isDaily()) {
        showIn(panel, tp.lossHeader, false);
        showIn(panel, tp.dailyHeader, true);
    }
    loss::centreRow(list, rows, kRowMargin, false);
    // Together with the last return this is the same condition as in the early exit above; a new
    // kind of loss has to be added in both places.
    if (e.landmark || e.streak > 0 || e.lastLife || dailyPart)
        return true;
    return e.eventTargets > 0 || e.league;
}

// Outside the daily challenge the decline button is replaced by the give-up button, so the next
// refusal goes to giveUp. In the daily challenge the button stays: the first press always lists
// losses, and a second one reaches noRevive if no other loss is reported.
void UIFormMore_b::decline() {
    if (!loss::isDaily()) {
        if (auto* lossPanel = element(kLossPanel)) {
            lossPanel->setVisible(true);
            lossPanel->runEnterAction();
        }
        auto& data = GameData::getInstance();
        // On a main level exactly one of the first two lines shows, depending on unlimited energy;
        // on an event level only the third can.
        show(kLifeLine, loss::isMain() && !data.isBoundlessPower());
        show(kUnlimitedLine, loss::isMain() && data.isBoundlessPower());
        show(kEventLine, loss::isEvent());
        if (auto* button = element(kGiveUpButton))
            button->setEnableUserTouch(true);
        if (auto* button = element(kDeclineButton)) {
            button->setVisible(false);
            button->setEnableUserTouch(false);
        }
    }
    touchGuard_ = false;
    // Must be asked before firstDecline_ is cleared below, as loseTips reads that flag to decide
    // whether to build the rows.
    const bool losing = loseTips(timePanel_, videoKind_);
    const TimePanel& tp = videoKind_ ? kVideoPanel : kCoinPanel;
    if (losing) {
        GameData::getInstance().secondPromptShown = true;
        firstDecline_ = false;
        if (videoKind_ && group_)
            group_->setFreeTimeTb();
        showIn(timePanel_, tp.lossArea, true);
        if (auto* in = findIn(timePanel_, tp.lossAreaIn))
            in->runEnterAction();
        // The loss list takes over from the goals in the same panel, so one is hidden as the other
        // appears.
        showIn(timePanel_, tp.goalArea, false);
        return;
    }
    // Other levels stay on the form here and wait for the give-up button.
    if (loss::isDaily())
        noRevive();
}

// On the newest main level a running richRoad may put its own form in between. If popRichFail
// reports it as shown, its callback carries on to noRevive; in all other cases the level is given
// up at once.
void UIFormMore_b::giveUp() {
    auto& s = loss::services();
    if (loss::isMain() && loss::isNewest() && s.richRoadRunning && s.richRoadRunning() && s.popRichFail) {
        // The callback may come after this form has gone. The start level is still set then, but
        // noRevive is skipped.
        eng::Weak<eng::Node> watch(this);
        const bool shown = s.popRichFail([watch] {
            if (loss::services().setRichRoadStartLevel)
                loss::services().setRichRoadStartLevel(LevelManager::getInstance().getUnlockLevelId());
            if (auto* form = dynamic_cast<UIFormMore_b*>(watch.get()))
                form->noRevive();
        });
        if (shown)
            return;
    }
    noRevive();
}

void UIFormMore_b::noRevive() {
    auto& s = loss::services();
    if (s.clearActivityTargets)
        s.clearActivityTargets();
    auto& data = GameData::getInstance();
    // An unset dailyAttemptSpent counts as an attempt not yet spent, so the remaining conditions
    // decide.
    if (loss::isDaily() && !(s.dailyAttemptSpent && s.dailyAttemptSpent()) && !data.isBoundlessPower() &&
        data.energySpent) {
        setTouchEnable(false);
        hide("or3");
        hide("or13");
    }
    for (zq::UIBase* root : {static_cast<zq::UIBase*>(this), timePanel_})
        if (auto* area = findIn(root, kVideoPanel.lossArea)) {
            area->stopAllActions();
            area->setVisible(false);
        }
    // Touch goes off before the form starts to close, so another tap cannot reach popLoseForm
    // again and book the failure twice.
    setTouchEnable(false);
    close();
    popLoseForm();
}

// Books the failure and schedules what follows. Every call counts anew, so it must run once per
// lost level, either from noRevive or from the back key's refresh function.
void UIFormMore_b::popLoseForm() {
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    behaviour.recordWinOrLoseBehavior(false, false);
    behaviour.recordContinuousWinOrLoseBehavior(false, false);
    auto& data = GameData::getInstance();
    // The landmark is dropped only for the newest main level and only while it is marked as
    // running.
    if (loss::isMain() && loss::isNewest() && data.getUserGoldLandmark(loss::currentLevel()) == kLandmarkRunning)
        loss::clearLandmark();
    DcUtil::failLevel(missingGoals());
    if (loss::isMain()) {
        // This count feeds the bonus moves of later offers: going from 4 to 5 makes the next
        // discounted main-level offer carry one extra move. A revive sets it back to 0.
        data.setNoReviveTimes(data.getNoReviveTimes() + 1);
        ADs::getInstance().showADsForPass(false, true);
    }
    GamePlayLayer* layer = GamePlayLayer::_instance;
    // With no layer there is no node to carry the delay, so the next step runs directly.
    if (!layer) {
        UIFormMore::popExItemTip();
        return;
    }
    // Keeps the HUD from taking taps during the short wait before the next form.
    if (auto* hud = layer->hud())
        hud->setTouchEnable(false);
    // The delay runs on the layer and its callback captures nothing, so it does not depend on this
    // form, which is closing by then.
    layer->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLoseFormDelay), eng::CallFunc::create([] { UIFormMore::popExItemTip(); })}));
}

// The common ending of a revive: it raises the level's revive count, ends the run of failures
// without a revive and removes the form. Nothing after the removal uses the form, so only
// singletons may be used from there on.
void UIFormMore_b::commonReviveEnd() {
    if (GamePlayLayer* layer = GamePlayLayer::_instance)
        if (LevelController* c = layer->controller())
            c->setReviveTimes(c->reviveTimes + 1);
    GameData::getInstance().setNoReviveTimes(0);
    auto& ui = zq::UIManager::getInstance();
    ui.callUIRefreshFunctionsWithName(kResetPromptRefresh, true);
    ui.removePopUpFormByName(kForm);
    // Counted before the save below, so the saved record includes this revive.
    addTrait(RDGameTrait::revivals);
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    behaviour.save(SaveType::Behavior);
    PlayerClassify::getInstance().StartCheckEventByType(ClassifyEventType::Revive, -1);
    behaviour.userBehaviorStats(kStatRevive);
}

// Called by the registered video reward without a form pointer, so it works from singletons and
// the current layer only. The retry is reported before the layer revives the level, with the
// missing goals as they stood at the loss.
void UIFormMore_b::videoRevive() {
    DcUtil::retryLevel(RetryType::Video, GameData::getInstance().secondPromptShown, missingGoals());
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::ADRevival, 0);
    GameData::getInstance().revivedInLevel = true;
    if (GamePlayLayer* layer = GamePlayLayer::_instance)
        layer->revive(GamePlayLayer::kMoves4);
    commonReviveEnd();
}

// ---------------------------------------------------------------- after a given-up level

void UIFormMore::popExItemTip() {
    auto& levels = LevelManager::getInstance();
    // Raised before the test below, so the failure that brings the count up to kExItemFromTries
    // already qualifies. Daily failures are counted too, though they never lead to the offer.
    ++levels.sameLevelTries;
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatGiveUp);
    if (loss::isDaily() || levels.sameLevelTries < kExItemFromTries || !GameData::getInstance().canPopExItemTip()) {
        afterFailure();
        return;
    }
    auto* offer = dynamic_cast<zq::UICustomBase*>(zq::UIManager::getInstance().popUpFormByName(kExItemForm, true));
    // Without the offer there is no exit to wait for, so the failure goes on directly; otherwise
    // nothing would follow the lost level.
    if (!offer) {
        afterFailure();
        return;
    }
    // Either button closes the offer by its click action; what follows runs once it has gone, and only while the
    // level it followed is still there.
    offer->onTap("bt2", [] {
        if (loss::services().rememberPreLevelBoosters)
            loss::services().rememberPreLevelBoosters({GamePropsType_Pre1, GamePropsType_Pre2});
        // Taking the offer starts the count again, so it takes a new run of failures to bring the
        // offer back.
        LevelManager::getInstance().sameLevelTries = 0;
    });
    eng::Weak<eng::Node> level(GamePlayLayer::_instance);
    offer->onExitDelegate += [level](zq::UIBase*) {
        // What follows is queued rather than run inside the exit callback. The layer is tested in
        // the queued function, as it may go away between the two.
        zq::Tools::pushFunctionToPlimoThread([level] {
            if (level.get())
                afterFailure();
        });
    };
}

// A daily level goes back to the daily event scene without the failed form; other levels open that
// form, which books its own counters when it is created.
void UIFormMore::afterFailure() {
    auto& s = loss::services();
    if (loss::isDaily()) {
        // The progress is reset before the scene change is requested.
        if (s.resetDailyProgress)
            s.resetDailyProgress();
        play::enterToNextScene([] { play::setGameState(play::State::DailyEvent); }, play::NextScene::None);
        return;
    }
    // Told before the failed form is opened, and only for the newest main level; a replay of an
    // older level passes by.
    if (loss::isMain() && loss::isNewest() && s.newestLevelLost)
        s.newestLevelLost();
    zq::UIManager::getInstance().popUpFormByName(kFailForm, true);
}

} // namespace zorm
