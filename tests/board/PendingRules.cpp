// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

#include "Classes/board/BirdEffect.h"
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"

namespace boardtest::pending {
Calls& calls() {
    static Calls c;
    return c;
}
} // namespace boardtest::pending

using boardtest::pending::calls;

void Board::changeIsCanBeTrigger(int row, int column, bool) {
    calls().armed.push_back({row, column});
}

void Board::addBatteryEnergy(CandyColor colour) {
    calls().batteryEnergy.push_back(colour);
}

eng::Sprite* Board::createAllTargetCopySprite(CandyAndTargetID) {
    return nullptr;
}

void PlayEffectLogic::showBackgroundEffect(Board*, int, int, LogicType, int) {}

void PlayEffectLogic::showFiveLineEffect(eng::Node*, BoxSprite*, const zq::AnimationID&, const eng::Vec2&,
                                         const eng::Vec2&, const std::function<void()>& onSelect) {
    if (onSelect)
        onSelect();
}

BirdEffect* BirdEffect::create() {
    return eng::createAutoreleased<BirdEffect>();
}

void BirdEffect::show() {}

void BirdEffect::showLightning(Board*, BoxSprite* piece, bool hideBirdLayer, float, bool backToLayer, int mode) {
    piece->setState(BoxSprite::State::Removing);
    calls().struck.push_back({eng::Ptr<BoxSprite>(piece), hideBirdLayer, backToLayer, mode});
}

void BirdEffect::boom() {}

// The controller's share of a move: the count only.
void LevelController::reduceMoveCount(int n) {
    if (timed || moves < 1)
        return;
    moves -= n;
}
void LevelController::stopUpdate() {}
void LevelController::startUpdate() {}

void Board::resetPos() {}
bool Board::canUseHammer(BoxSprite*) {
    return true;
}
bool Board::canUseCross(BoxSprite*) {
    return true;
}
bool Board::canUseColor(BoxSprite*) {
    return true;
}
bool Board::canUseExchange(BoxSprite* piece) {
    return piece && piece->isMovable();
}
void Board::drawSingleHammer(BoxSprite*) {}
void Board::drawCrossHammer(BoxSprite*) {}
void Board::drawOneColorHammer(BoxSprite*) {}
void Board::drawExchangeItem(BoxSprite*) {}
void Board::usePropAfterAni(GamePropsType, BoxSprite*, bool) {}
void Board::useRefreshHammer(bool) {}
void Board::useExchangeHammer(BoxSprite*, BoxSprite*, bool) {}

// Ends at once, as an effect whose animation is missing does.
void PlayEffectLogic::showAnimatonEffectWithParticle(eng::Node*, const zq::AnimationID&, const eng::Vec2&, int,
                                                     std::function<void()> done, std::string, bool) {
    if (done)
        done();
}
