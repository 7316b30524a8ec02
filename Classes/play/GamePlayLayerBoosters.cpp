// The gameplay layer's answers to the board about boosters and tutorials: whether a tutorial is on screen (no hint,
// no exchange preview), whether the booster being used is the one a tutorial teaches (it then costs nothing), the
// statistics and mission step of a spent booster, the free booster's button, and the hammer's shake.
#include "Classes/play/GamePlayLayer.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool GamePlayLayer::isTutorialRunning() const {
    return zq::TeachManager::getInstance().isTeachRunning();
}

bool GamePlayLayer::isBoosterTutorial(GamePropsType type) const {
    return GuideManager::getInstance()->isTeachingItem(type);
}

eng::Node* GamePlayLayer::gameLayer() const {
    return const_cast<GamePlayLayer*>(this);
}

void GamePlayLayer::shakeScene(float duration, float interval) {
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        zorm::shakeNode(scene, duration, interval);
}

void GamePlayLayer::changeBoosterButtonState(GamePropsType type, int state) {
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->changeBtnState(type, static_cast<zorm::UIFormGame::PropBtnState>(state));
}

void GamePlayLayer::statsEvent(int kind, int value) {
    GameInfoStats::getInstance().statsEvent(static_cast<GameInfoStats::StatsEventType>(kind), value);
}

void GamePlayLayer::logEvent(const std::string& name) {
    DcUtil::onEvent(name);
}

void GamePlayLayer::usePropInLevel(GamePropsType type, int free) {
    DcUtil::usePropInLevel(type, free != 0);
}

int GamePlayLayer::changeMissionTypeFinish(int type, int sub, int value) {
    auto& finish = seam::missionSystem().changeMissionTypeFinish;
    return finish ? finish(type, sub, value) : 0;
}
