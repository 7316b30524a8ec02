#include "Classes/play/UIFormStandby_B.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/zormCore/component/ui/UIManager.h"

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
    refreshTaskBtnGroup();
}

void UIFormStandby_B::refreshTaskBtnGroup() {
    // The missions' reward mark waits for the missions' service; until then it stays off.
    show(kTaskMark, false);
    if (auto* task = element(kTaskButton))
        task->setEnableUserTouch(false);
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
