// The HUD's answers to the developer panel's events. The game never opens the panel, so these run only in a
// developer's hands: they move between levels, restart one, change its moves or goals, and replay the record.
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/SunflowerBible.h"
#include "Classes/play/UIFormGame.h"

#include <algorithm>

namespace zorm {

namespace {

void restartLevel() {
    play::setGameState(play::State::Game);
}

} // namespace

void UIFormGame::registerNotification() {
    play::SunflowerBible::registJumpLevel(this, [](int level) {
        // The panel's automatic play keeps the level it is playing.
        if (play::GamePlayConfig::attack[0] != 0)
            return;
        LevelManager::getInstance().setSelectedLevel(level);
        restartLevel();
    });
    play::SunflowerBible::registCustomEvent(this,
                                            [this](const std::string& name, int value) { onDebugEvent(name, value); });
}

void UIFormGame::onDebugEvent(const std::string& name, int value) {
    using Panel = play::SunflowerBible;
    auto& levels = LevelManager::getInstance();
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* level = layer ? layer->controller() : nullptr;
    if (name == Panel::EVENT_NEXT_LEVEL || name == Panel::EVENT_LAST_LEVEL) {
        const int step = name == Panel::EVENT_NEXT_LEVEL ? 1 : -1;
        levels.setSelectedLevel(std::clamp(levels.selectedLevel() + step, 1, std::max(1, levels.levelCount())));
        restartLevel();
    } else if (name == Panel::EVENT_REPLAY) {
        restartLevel();
    } else if (name == Panel::EVENT_RECOVER) {
        auto& record = game::OperateBookManager::sharedInstance();
        if (record.book().level != 0) {
            levels.setSelectedLevel(record.book().level);
            record.setMode(game::OperateBookManager::Mode::Replaying);
        }
        restartLevel();
    } else if (!level) {
        return;
    } else if (name == Panel::EVENT_ADD_STEP) {
        level->addMoves(value, true);
    } else if (name == Panel::EVENT_LEVEL_ONE_TARGET) {
        for (Target& goal : level->getTargets())
            goal.collected = std::max(goal.collected, goal.needed - 1);
        layer->updateTargetInfo();
    } else if (name == Panel::EVENT_LEVEL_ONE_STEP) {
        level->moves = 1;
        layer->updateMoveCountUI();
    } else if (name == Panel::EVENT_RECOVER_TEST) {
        if (layer->nextRecordedStep())
            layer->restartRecordedLevel();
    } else if (name == Panel::EVENT_FOCUS_BOARD) {
        level->focusBoard(value);
    }
}

} // namespace zorm
