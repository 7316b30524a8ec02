// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

#include "Classes/board/BirdEffect.h"
#include "Classes/board/Board.h"
#include "Classes/board/BoxSpritesFluctuationManager.h"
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

void Board::showBirdBackgroundLayer() {
    ++calls().birdLayerShown;
}

void Board::addDestroyButterflyDelayTimes(const int& n) {
    calls().butterflyDelayUnits += n;
}

void Board::addDestroyButterflyDelayTimes(BoxSprite* piece) {
    calls().butterflyDelayPieces.emplace_back(piece);
}

BoxSprite* Board::findTarget(BoxSprite*, const CellSet&) {
    return nullptr;
}

void Board::destroyButterfly(BoxSprite* butterfly, const CellSet&, std::function<void()> done) {
    removeCandy(butterfly);
    if (done)
        done();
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

void BoxSpritesFluctuationManager::bombFluctuating(BoxSprite*, float) {}
