// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

#include "Classes/board/BirdEffect.h"
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"

#include <functional>
#include <utility>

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

// No swap of two neighbours lines up three of one colour.
bool Board::isNoMatch() {
    auto colourAt = [this](int row, int column) {
        BoxSprite* p = inBoard(row, column) ? getCandy(row, column, false) : nullptr;
        return p ? kind::colourOf(p->getType()) : CandyColor::None;
    };
    auto runThrough = [&](int row, int column, const std::function<CandyColor(int, int)>& at) {
        CandyColor c = at(row, column);
        if (c == CandyColor::None)
            return false;
        for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
            int n = 1;
            for (int k = 1; at(row + k * dr, column + k * dc) == c; ++k)
                ++n;
            for (int k = 1; at(row - k * dr, column - k * dc) == c; ++k)
                ++n;
            if (n >= 3)
                return true;
        }
        return false;
    };
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                int r2 = row + dr, c2 = column + dc;
                if (!inBoard(r2, c2))
                    continue;
                auto swapped = [&](int r, int c) {
                    if (r == row && c == column)
                        return colourAt(r2, c2);
                    if (r == r2 && c == c2)
                        return colourAt(row, column);
                    return colourAt(r, c);
                };
                if (runThrough(row, column, swapped) || runThrough(r2, c2, swapped))
                    return false;
            }
    return true;
}

void Board::processNoMatch() {
    ++calls().reshuffles;
}

void Board::RandColorTypeFlash() {}

void Board::showHint() {}

void Board::recoverBattery() {}

bool Board::doSpecilBoxSpriteLogic(float) {
    return true;
}

bool Board::hasChargerBoxsRun() const {
    return false;
}

bool Board::anyFlipFloorToTurn() const {
    return false;
}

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
