/*
 * Runs the two warnings shown before a level is abandoned, one for restarting and one for leaving,
 * on a shared base. On init each fills a summary of what the move costs, a list of what would be
 * lost and the streak mark, all chosen by battle type. On confirm each settles the streak and the
 * activity targets through the hooks in loss::services, reports the level's exit and clears the
 * level marks. The restart then opens the fail form, while leaving books the failure if enough
 * time was played and changes scene.
 */
#include "Classes/play/UIFormRetryTips.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

namespace zorm {

namespace {

constexpr auto kSummaryLayout = "retry_tips";
constexpr auto kLifeRow = "or14", kEventEnergyRow = "or15", kStreakRow = "or17";
constexpr auto kStreakHeader = "tb19", kPlainHeader = "tb4";
constexpr auto kList = "or7", kEventTargetCount = "tb25", kShade = "or2";
constexpr float kListGap = 24.0f;
constexpr float kHintIn = 0.1f, kHintStay = 4.0f, kHintOut = 0.3f;
// The summary's streak row plays action 2 for a streak of 1, 3 for 2, 4 for more.
constexpr int kStreakActionBase = 1, kStreakActionTop = 4;

// The entry at index n - 1 names the slots for n rows, so each number of rows has its own
// arrangement: two rows go to "or19" and "or20".
const std::vector<std::vector<std::string>>& defaultSlots() {
    static const std::vector<std::vector<std::string>> slots{{"or18"}, {"or19", "or20"}, {"or21", "or22", "or23"}};
    return slots;
}

// Builds a fresh copy of a named row and shows it whatever its visibility in the layout; null when
// it cannot be built.
zq::UIBase* control(const char* layout, const char* name) {
    zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(layout, name, true);
    if (row)
        row->setVisible(true);
    return row;
}

void setAction(zq::UIBase* row, int action) {
    if (auto* player = row ? CommonTools::getAnimation(row) : nullptr; player && player->getPlayer())
        player->getPlayer()->setActionID(action, true);
}

// Counts as 0 when a hook is not set or the streak feature is closed, so callers need only one
// test.
int streakCount() {
    auto& s = loss::services();
    return s.streakOpen && s.streakOpen() && s.streakCount ? s.streakCount() : 0;
}

} // namespace

// ---------------------------------------------------------------- shared

void LeaveWarning::setUIVisible(const std::string& name, bool visible) {
    if (auto* found = element(name))
        found->setVisible(visible);
}

// Fills the summary with the event energy row in an event, or the life row on a main level unless
// the player's lives are boundless, and adds the streak row on a main level with a streak of at
// least 1. The number of rows picks the slot arrangement, and the header follows whether the
// streak row was built.
void LeaveWarning::showBackToMapTips(LeaveWarning* form, const std::vector<std::vector<std::string>>& slotNames) {
    if (!form)
        return;
    const auto& slots = slotNames.empty() ? defaultSlots() : slotNames;
    std::vector<zq::UIBase*> rows;
    auto& data = GameData::getInstance();
    if (loss::isEvent()) {
        if (auto* row = control(kSummaryLayout, kEventEnergyRow))
            rows.push_back(row);
    } else if (loss::isMain() && !data.isBoundlessPower()) {
        if (auto* row = control(kSummaryLayout, kLifeRow))
            rows.push_back(row);
    }
    const int streak = streakCount();
    bool streakAdded = false;
    if (loss::isMain() && streak >= 1)
        if (auto* row = control(kSummaryLayout, kStreakRow)) {
            setAction(row, std::min(kStreakActionBase + streak, kStreakActionTop));
            rows.push_back(row);
            streakAdded = true;
        }
    // With no rows, or more than the arrangements provide for, nothing is placed; the check also
    // keeps size - 1 from wrapping round at zero.
    if (!rows.empty() && rows.size() <= slots.size()) {
        const auto& names = slots[rows.size() - 1];
        for (std::size_t i = 0; i < rows.size() && i < names.size(); ++i) {
            zq::UIBase* slot = form->element(names[i]);
            if (!slot)
                continue;
            // The row is handed to its slot before it is centred, as the centring is relative to
            // that slot.
            loss::adopt(slot, rows[i]);
            play::placeCentre(rows[i], slot);
        }
    }
    form->setUIVisible(kStreakHeader, streakAdded);
    form->setUIVisible(kPlainHeader, !streakAdded);
}

// Shows one header by precedence (event, spent daily attempt, free start, plain) and lists what
// would be lost. The daily header can be chosen only when quitting, so a restart may leave its
// name null.
void LeaveWarning::loseTips(const Names& n, bool quit) {
    auto& s = loss::services();
    const bool dailySpent = quit && loss::isDaily() && s.dailyAttemptSpent && s.dailyAttemptSpent();
    const char* header = n.plainHeader;
    if (loss::isEvent())
        header = n.eventHeader;
    else if (dailySpent)
        header = n.dailyHeader;
    else if (loss::freeStart())
        header = n.freeHeader;
    // All headers are hidden before the chosen one is shown, because two kinds may share one
    // element and hiding afterwards could take the chosen one away. Null names are skipped, since
    // a string cannot be made from them.
    for (const char* name : {n.eventHeader, n.dailyHeader, n.freeHeader, n.plainHeader})
        if (name)
            setUIVisible(name, false);
    setUIVisible(header, true);

    const loss::Entries e = loss::entries(quit ? loss::Form::QuitWarning : loss::Form::RetryWarning);
    std::vector<zq::UIBase*> rows;
    auto add = [&rows, &n](const char* name) {
        zq::UIBase* row = control(n.layout, name);
        if (row)
            rows.push_back(row);
        return row;
    };
    if (e.landmark)
        add(n.landmark);
    if (e.league)
        add(n.league);
    if (e.streak > 0)
        loss::stepAnimation(add(n.streak), loss::streakStepsAhead(e.streak));
    // The row stays in the list even if its count label is not found; only the number is then left
    // as the layout has it.
    if (e.eventTargets > 0)
        if (auto* row = add(n.eventTargets))
            if (auto* count = dynamic_cast<zq::UILabelBase*>(row->findChildByName(n.layout, kEventTargetCount)))
                count->setString(std::to_string(e.eventTargets));
    bool grow = false;
    // With nothing else to lose, the list falls back on the level's goals, taken from the gameplay
    // layer. Only this case sets the grow flag for the row's layout.
    if (rows.empty() && GamePlayLayer::_instance) {
        rows = GamePlayLayer::_instance->getTargetItemFormsInTips(n.layout, n.goalRow, n.goalHolder, n.goalLabel);
        grow = true;
    }
    loss::centreRow(element(kList), rows, kListGap, grow);
}

// The mark needs a non-zero count, a main level and an open streak feature. The mark's visibility
// is set in either case, so a layout that has it on by default does not show it wrongly.
void LeaveWarning::initStreak(const char* mark) {
    auto& s = loss::services();
    const int count = s.streakCount ? s.streakCount() : 0;
    const bool shown = count != 0 && loss::isMain() && s.streakOpen && s.streakOpen();
    setUIVisible(mark, shown);
    if (auto* holder = element(mark); holder && shown && s.streakShow)
        if (eng::Node* widget = s.streakShow(false)) {
            holder->addChild(widget);
            play::placeCentre(widget, holder);
        }
}

// ---------------------------------------------------------------- restart

bool UIFormRetryTips::init() {
    if (!UICustomBase::init())
        return false;
    // The empty list selects the default slots.
    showBackToMapTips(this, {});
    onTap(kConfirmButton, [this] { confirm(); });
    loseTips({kForm, "or26", nullptr, "or25", "or24", "or12", "or40", "or17", "or36", "or27", "or11", "tb7", "or33"},
             false);
    initStreak("or33");
    return true;
}

void UIFormRetryTips::confirm() {
    setTouchEnable(false);
    hide(kShade);
    auto& s = loss::services();
    // The hooks are optional, so each is tested before it is called.
    if (s.checkStreakForBreak)
        s.checkStreakForBreak();
    if (s.clearActivityTargets)
        s.clearActivityTargets();
    auto& levels = LevelManager::getInstance();
    if (loss::isMain()) {
        // Only a restart of the newest level clears the landmark and moves the rich road's start;
        // replaying an older level leaves both alone.
        if (loss::isNewest()) {
            loss::clearLandmark();
            if (s.richRoadRunning && s.richRoadRunning() && s.setRichRoadStartLevel)
                s.setRichRoadStartLevel(levels.getUnlockLevelId());
        }
        levels.retryMark = false;
    }
    DcUtil::exitLevel();
    // The continuation is moved out first because removing the form may destroy it and its
    // members. From here on only locals and the managers are used.
    auto continuation = std::move(continuation_);
    auto& ui = zq::UIManager::getInstance();
    ui.removePopUpFormByName(kForm);
    levels.levelStartMark = false;
    if (continuation)
        continuation();
    ui.popUpFormByName(battle::kFailForm, true);
}

// ---------------------------------------------------------------- leave

bool UIFormTowerFail::init() {
    if (!UICustomBase::init())
        return false;
    showBackToMapTips(this, {});
    onTap(kConfirmButton, [this] { confirm(); });
    loseTips({kForm, "or32", "or25", "or25", "or24", "or13", "or42", "or17", "or38", "or30", "or11", "tb7", "or35"},
             true);
    initStreak("or35");
    return true;
}

void UIFormTowerFail::confirm() {
    auto& events = seam::eventManager();
    // In an event with no energy left, the first tap only flashes the hint and the second one
    // leaves. With energy 3 the first tap leaves straight away. An unset energy hook counts as 0.
    if (loss::isEvent() && firstCloseHint_ && (events.getEventEnergy ? events.getEventEnergy() : 0) == 0) {
        firstCloseHint_ = false;
        loss::flashHint(element(kEventHint), kHintIn, kHintStay, kHintOut);
        return;
    }
    // A hint still flashing from the first tap is stopped before it is hidden, so its remaining
    // actions cannot go on changing it.
    if (auto* hint = element(kEventHint)) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    setTouchEnable(false);
    hide(kShade);
    auto& s = loss::services();
    if (s.checkStreakForBreak)
        s.checkStreakForBreak();
    if (s.clearActivityTargets)
        s.clearActivityTargets();
    // Leaving moves the rich road's start under the same conditions as a restart: a main level,
    // the newest one, with the road running.
    if (loss::isMain() && loss::isNewest() && s.richRoadRunning && s.richRoadRunning() && s.setRichRoadStartLevel)
        s.setRichRoadStartLevel(LevelManager::getInstance().getUnlockLevelId());
    changeScene();
}

void UIFormTowerFail::changeScene() {
    auto* hud = dynamic_cast<UIFormGame*>(zq::UIManager::getInstance().getFormByName(battle::kHudForm));
    // The failure is booked only when the HUD's play time is over the threshold, so a level left
    // almost at once does not count. Without the HUD nothing is booked.
    if (hud && hud->continueSeconds() > kBookedAfterSeconds) {
        auto& behaviour = UserBehaviorAnalyze::getInstance();
        if (auto* record = behaviour.getData()) {
            // Both counters are raised before the per-level saves that follow, so those run with
            // the new values in place.
            ++record->at(RDGameTrait::levelFails);
            ++record->at(RDGameTrait::levelFailsForOffer);
            const int code = loss::levelCode();
            behaviour.saveLevelBehavior<RDGameTrait::levelFails>(code, EveryLevelInfo::LevelFails);
            behaviour.saveLevelBehavior<RDGameTrait::levelFailsForOffer>(code, EveryLevelInfo::LevelFailsForOffer);
        }
    }
    auto& levels = LevelManager::getInstance();
    levels.levelStartMark = false;
    levels.retryMark = false;
    // Every battle type but the daily one passes here, whereas the restart clears the landmark on
    // main levels only.
    if (loss::isNewest() && !loss::isDaily())
        loss::clearLandmark();
    DcUtil::exitLevel();
    // The battle type is read now and captured by value, so the callback depends neither on this
    // form nor on the level manager's type when it runs.
    const bool event = loss::isEvent(), daily = loss::isDaily();
    play::enterToNextScene(
        [event, daily] {
            // Daily is tested before event, and whatever is neither returns to the map. Each
            // branch runs its optional hook, if it has one, before the game state changes.
            if (daily) {
                if (loss::services().resetDailyProgress)
                    loss::services().resetDailyProgress();
                play::setGameState(play::State::DailyEvent);
            } else if (event) {
                if (StandbyMainUINode::services().eventStarted)
                    StandbyMainUINode::services().eventStarted();
                play::setGameState(play::State::Event);
            } else {
                play::setGameState(play::State::Map);
            }
        },
        event ? play::NextScene::Level : play::NextScene::None);
}

} // namespace zorm
