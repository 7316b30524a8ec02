/*
 * Pays out the extra moves when the piece is destroyed and shows a copy of it flying to the
 * counter. destroy decides whether the moves are due and calls fly before the base class takes
 * over. fly adds the moves first; what follows is decoration, which ends early when the counter or
 * the copy cannot be had.
 */
#include "Classes/board/AddMovesSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

namespace {

constexpr int kCopyZ = 20;
constexpr float kCopyScale = 0.576f;
constexpr float kFlightBase = 0.7f;
// The flight takes 0.7, 0.8, 0.9 or 1.0 s.
constexpr long kFlightSteps = 4;
constexpr float kFlightStep = 0.1f;
constexpr float kEaseRate = 1.0f;
constexpr int kParticleZ = 10;
constexpr const char* kArrivalSound = "sounds/battle_goal_get.mp3";

// Depth-first from root itself, so the first match in child order wins; a null root gives null,
// which lets fly pass a missing form.
eng::Node* findByName(eng::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    if (root->getName() == name)
        return root;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* found = findByName(child, name))
            return found;
    return nullptr;
}

} // namespace

// The flag is ignored. The base is named because the one-argument override of this class calls
// this method, and an unqualified call would recurse without end.
bool AddMovesSprite::initWithType(CandyAndTargetID kind, bool) {
    return BoxSprite::initWithType(kind);
}

void AddMovesSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    // Under a charger the base class alone handles the hit, and no moves are given.
    if (cover && cover->getType() == kind::Charger) {
        BoxSprite::destroy();
        return;
    }
    // A second hit on a dying piece must not pay the moves again.
    if (dying)
        return;
    LevelController* controller = board ? board->getController() : nullptr;
    if (controller && !controller->finished)
        fly();
    BoxSprite::destroy();
}

void AddMovesSprite::fly() {
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    BoardHost& host = BoardHost::current();
    if (!controller || !host.hasBattleForm())
        return;
    controller->addMoves(kMoves, true);
    // The rest is the show: without a form on screen the moves are given all the same.
    eng::Node* form = host.battleForm();
    eng::Node* counter = findByName(form, kCounterElement);
    eng::Sprite* copy = counter ? board->createAllTargetCopySprite(kind::ExtraMoves) : nullptr;
    if (!copy)
        return;
    eng::Vec2 start = form->convertToNodeSpace(convertToWorldSpace(getAnchorPointInPoints()));
    eng::Vec2 end = form->convertToNodeSpace(counter->convertToWorldSpace(eng::Vec2(0, 0)));
    copy->setPosition(start);
    copy->setScale(kCopyScale);
    form->addChild(copy, kCopyZ);
    float seconds = kFlightBase + static_cast<float>(eng::random::lrand48() % kFlightSteps) * kFlightStep;
    // The form may close during the flight, so the counter is held weakly and checked on landing;
    // keep holds the copy while the callback takes it off the form.
    eng::Weak<eng::Node> weakCounter(counter);
    eng::Ptr<eng::Sprite> keep(copy);
    copy->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::BezierTo::create(seconds, eng::BezierConfig{start, start, end}), kEaseRate),
        eng::CallFunc::create([keep, weakCounter] {
            zq::SoundManager::getInstance().playSound(kArrivalSound, false, 1.0f, nullptr);
            keep->removeFromParent();
            if (eng::Node* c = weakCounter.get())
                PlayEffectLogic::createParticle(c, kArrivalParticle, eng::Vec2(0, 0), kParticleZ);
        })));
}
