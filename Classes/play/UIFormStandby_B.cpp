#include "Classes/play/UIFormStandby_B.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"

#include <algorithm>

namespace zorm {

namespace {

using Type = LevelManager::Type;

// An event level's difficulty 3 shows as super hard.
int eventKind(int difficulty) {
    return difficulty >= 3 ? 2 : difficulty;
}

// The daily challenge's fifth level is its hard one.
constexpr int kHardDailyLevel = 5;
// Editor actions of the streak frame: in with the dialog, out with it.
constexpr int kStreakInAction = 904, kStreakOutAction = 905;

} // namespace

bool UIFormStandby_B::init() {
    if (!UICustomBase::init())
        return false;
    show(kStreakFrame, false);
    // Its openers fill it right after popping it up; one opened by name alone shows the selected level.
    nextTick(this, [this] {
        if (!filled_)
            initWithLevelId(std::max(LevelManager::getInstance().selectedLevel(), 1), 0);
    });
    return true;
}

void UIFormStandby_B::initWithLevelId(int level, int mode) {
    if (filled_)
        return;
    filled_ = true;
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kBackRefresh, this, [this] { onBack(); });

    auto& levels = LevelManager::getInstance();
    levels.setSelectedLevel(level);
    const auto type = static_cast<Type>(LevelManager::_nowBattleType);
    auto& slots = StandbyMainUINode::services();
    if (type == Type::WeekEvent && slots.setEventLevel)
        slots.setEventLevel(mode);

    int kind = 0;
    if (type == Type::Main)
        kind = levels.isHardMode(level);
    else if (type == Type::WeekEvent)
        kind = eventKind(slots.eventDifficulty ? slots.eventDifficulty(mode - 1) : 0);
    else
        kind = level == kHardDailyLevel ? 1 : 0;

    if (auto* holder = element(kBodyHolder)) {
        body_ = StandbyMainUINode::create(level, kind, mode);
        if (body_) {
            body_->setCascadeOpacityEnabled(true);
            holder->addChild(body_);
            body_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        }
    }
    if (auto* bar = element(kTitleBarHolder)) {
        auto* title = TitleNode::create({});
        if (title) {
            bar->addChild(title);
            play::placeCentre(title, bar);
        }
    }
    outActionDelegate += [this](zq::UIBase*) { outActionSeen_ = true; };
    initStreak(type == Type::Main);
    refreshTaskBtnGroup();
}

// The win streak's progress over the dialog, while the streak runs on a main level; it leaves with the dialog.
void UIFormStandby_B::initStreak(bool mainLevel) {
    auto& streak = seam::streakManager();
    const bool open = mainLevel && streak.isStreakOpen && streak.isStreakOpen();
    zq::UIBase* frame = element(kStreakFrame);
    show(kStreakFrame, open);
    if (!open || !frame)
        return;
    if (auto* holder = element(kStreakHolder); holder && loss::services().streakShow)
        if (eng::Node* widget = loss::services().streakShow(true)) {
            widget->setCascadeOpacityEnabled(true);
            holder->addChild(widget);
            play::placeCentre(widget, holder);
        }
    auto& actions = zq::PlimoActionDataManager::getInstance();
    actions.runActionByNode(frame, kStreakInAction, -1);
    frame->outActionDelegate +=
        [](zq::UIBase* self) { zq::PlimoActionDataManager::getInstance().runActionByNode(self, kStreakOutAction, -1); };
}

void UIFormStandby_B::refreshTaskBtnGroup() {
    constexpr int kMissionsFromLevel = 20;
    auto& waiting = StandbyMainUINode::services().missionRewardWaiting;
    const bool on = LevelManager::getInstance().getUnlockLevelId() >= kMissionsFromLevel && waiting && waiting();
    show(kTaskMark, on);
    if (auto* task = element(kTaskButton))
        task->setEnableUserTouch(on);
}

void UIFormStandby_B::onBack() {
    auto& data = GameData::getInstance();
    data.setNewSaveData(GameNewSaveData_SecondaryGoldTally, -1);
    if (zq::UIManager::getInstance().getFormByName(LevelManager::getBattleUI())) {
        // A level's HUD still cached behind the dialog: leave it for the map.
        play::enterToNextScene([] { play::setGameState(play::State::Map); }, play::NextScene::None);
    }
    // The dialog itself goes by its out action, which the back key and the close button's click both run.
}

} // namespace zorm
