/*
 * Fits the shared retry panel to the tower. offerVideo decides on the video and records the offer
 * when it makes one; close gives up the try, keeps the level marked as in progress and returns to
 * the tower's scene.
 */
#include "Classes/events/tower/EventLoseMainUINode.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/GameData.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"

namespace zorm {

namespace {

// Behaviour statistics: the retry video offered.
constexpr int kStatVideoOffered = 21;
// The video comes from the second loss in a row.
constexpr int kLossesBeforeVideo = 1;

} // namespace

EventLoseMainUINode* EventLoseMainUINode::create() {
    auto* node = new EventLoseMainUINode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The unlocked stage can pass kStages once all are won, so the title stops at the last stage.
int EventLoseMainUINode::titleNumber() const {
    return std::min(EventManager::getInstance().getUnlockStage(), EventManager::kStages);
}

// One loss in a row gets no video, two do. A refusal returns before the statistics, so they count
// real offers.
bool EventLoseMainUINode::offerVideo() {
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    if (!bridge::host().hasRewardAd(kVideoPlacement) ||
        behaviour.getContinuousWinOrLoseTimes(false) <= kLossesBeforeVideo)
        return false;
    behaviour.userBehaviorStats(kStatVideoOffered);
    behaviour.recordADShowBehavior();
    behaviour.recordContinuousWinOrLoseBehavior(false, true);
    return true;
}

void EventLoseMainUINode::close() {
    if (panel())
        panel()->setTouchEnable(false);
    GameData::getInstance().setNewSaveData(GameNewSaveData_SecondaryGoldTally, -1);
    auto& levels = LevelManager::getInstance();
    levels.clearFlyProps();
    levels.setReturnMode(0);
    // EventManager::resetRunIfDead needs this mark together with zero energy to end the run.
    EventManager::getInstance().setResetLevel(true);
    nextTick(this, [] {
        RuntimeConfigManager::getInstance().enterToNextScene(
            [] { zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::Event), false, {}); },
            RuntimeConfigManager::Level);
    });
}

} // namespace zorm
