/*
 * Collects hits as energy and, once full, turns idle candies on the board into the charger's own
 * colour. destroy() does not remove the piece but adds one energy, which updates the look, sound
 * and label. energesis() then checks that enough candies can be changed and sends one drop to each
 * through fly(). When a drop lands, arrive() swaps the candy for a new one of kind model_. The
 * State of the charger and of the targeted candies ties these steps together across the animation.
 */
#include "Classes/board/ChargeBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PieceLabel.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"

#include <algorithm>

namespace {

// These values are passed to the animation player as action IDs, so they must match the
// animation's own numbering.
enum Action : int { Empty = 0, RestOne = 1, RestTwo = 2, ChargeOne = 3, ChargeTwo = 4, ChargeFull = 5, Release = 6 };

const eng::Vec2 kCentre{BoxSprite::kFrameSize / 2, BoxSprite::kFrameSize / 2};
constexpr int kEffectZ = 100;
constexpr int kSprayZ = 99;
constexpr float kFlySeconds = 1.0f;
constexpr float kFlyEaseRate = 2.0f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kGrowScale = 2.0f;
constexpr float kSettleSeconds = 0.5f;
// The second control point lies 0 to 8 tenths of the way to the candy, drawn apart for x and y.
constexpr long kControlTenths = 9;
constexpr float kTenth = 0.1f;

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

bool onFaceDownFlipFloor(const Board& board, int row, int column) {
    const CellInfo* cell = board.getCellInfo(row, column);
    return cell && cell->floors[1] == kind::FlipFloorDown;
}

// done runs when the particle group has played out (it removes itself); a missing group ends at once. A group
// that never finishes (a looping one) would hold done back, so a turn effect must be a one-shot group.
void whenParticleEnds(eng::Node* particle, std::function<void()> done) {
    // The cast also yields null for a null particle, so both a missing effect and a node of
    // another type finish at once.
    auto* group = dynamic_cast<zq::ParticleGroup*>(particle);
    if (!group) {
        if (done)
            done();
        return;
    }
    group->setFinishedCallback([done](eng::Node*) {
        if (done)
            done();
    });
}

} // namespace

bool ChargeBoxSprite::initWithType(CandyAndTargetID kind) {
    bool made = BoxSprite::initWithType(kind);
    tint = eng::Rgb{0, 0, 255};
    // The label shows the hits still needed, so it starts at kFull and not at zero.
    label_ = piecelabel::attach(*this, {}, kFull, false);
    return made;
}

void ChargeBoxSprite::initWithCopyType(CandyAndTargetID kind) {
    model_ = kind;
    // A level without its own setting keeps three: a release of none would never end the charger's turn.
    if (Board* board = getBoard())
        if (LevelController* controller = board->getController();
            controller && controller->getChargeReleaseItemCount() > 0)
            releaseCount_ = controller->getChargeReleaseItemCount();
}

// A hit is ignored once the level is finished or while the charger lies on a face-down flip floor;
// otherwise it charges by one.
void ChargeBoxSprite::destroy() {
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    if ((controller && controller->finished) || (board && onFaceDownFlipFloor(*board, getRow(), getCol())))
        return;
    addEnergy();
}

void ChargeBoxSprite::showLabel() {
    if (label_)
        label_->setString(std::to_string(kFull - energy_));
}

void ChargeBoxSprite::addEnergy() {
    // Hits on a full charger are dropped, so the label never goes below zero and the full look is
    // not restarted.
    if (energy_ >= kFull)
        return;
    ++energy_;
    changeStatus();
    showLabel();
}

// Plays an action once, then loops restOn; a negative restOn starts no loop.
void ChargeBoxSprite::playAction(int action, int restOn) {
    zq::AniPlayer* look = getAnimation();
    if (!look)
        return;
    zq::BaseAniPlayer* player = look->getPlayer();
    player->setPlayState(zq::AniPlayState::Once, true);
    player->setActionID(action, true);
    // The callback may run after the animation is gone, so it holds a weak reference and checks
    // it.
    eng::Weak<zq::AniPlayer> weak(look);
    look->setPlayOverFunction([weak, restOn](void*) {
        if (restOn < 0)
            return;
        // Clearing the play-over function from inside itself would destroy the running callback,
        // so the change waits for the main queue.
        eng::mainQueue::post([weak, restOn] {
            if (zq::AniPlayer* p = weak.get()) {
                p->setPlayOverFunction(nullptr);
                p->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
                p->getPlayer()->setActionID(restOn, true);
            }
        });
    });
}

void ChargeBoxSprite::destoryParticalPaoPao(bool large) {
    removeChildByName(kSmallBubblesName);
    if (large)
        removeChildByName(kLargeBubblesName);
}

void ChargeBoxSprite::changeStatus() {
    auto bubbles = [this](const char* group, const char* name) {
        if (eng::Node* p = PlayEffectLogic::createParticle(this, group, kCentre, kEffectZ))
            p->setName(name);
    };
    // Each case relies on energy_ being updated first. The bubbles of the previous level are
    // removed before new ones are added, so the two sizes never show together.
    switch (energy_) {
    case 1:
        destoryParticalPaoPao(true);
        bubbles(kSmallBubbles, kSmallBubblesName);
        playSound(kChargeSound);
        playAction(ChargeOne, RestOne);
        break;
    case 2:
        destoryParticalPaoPao(true);
        bubbles(kLargeBubbles, kLargeBubblesName);
        playSound(kChargeSound);
        playAction(ChargeTwo, RestTwo);
        break;
    case kFull:
        playSound(kChargeSound);
        playAction(ChargeFull, -1);
        break;
    default: playAction(Empty, Empty); break;
    }
}

// Lists the cells whose candy may be changed: an idle plain colour other than model_, on a movable
// cell with no cover piece on it. The result is shuffled with the controller's generator; without
// a controller it stays in row order.
std::vector<std::array<int, 2>> ChargeBoxSprite::gatherCandidates() const {
    std::vector<std::array<int, 2>> cells;
    Board* board = getBoard();
    if (!board)
        return cells;
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            const CellInfo* cell = board->getCellInfo(row, column);
            BoxSprite* piece = board->getCandy(row, column, false);
            // isMovable reads the cell's stored layers, while getTop asks the board for a cover
            // piece; either one rules the cell out.
            if (!cell || !piece || !cell->isMovable() || board->getTop(row, column).first)
                continue;
            CandyAndTargetID k = piece->getType();
            if (kind::isPlainColour(k) && k != model_ && piece->getState() == State::Idle)
                cells.push_back({row, column});
        }
    if (LevelController* controller = board->getController())
        controller->random.shuffle(cells.begin(), cells.end());
    return cells;
}

// Returns true only when a release has started. The caller must expect false both for a charger
// that is not full and for one that finds too few candies.
bool ChargeBoxSprite::energesis() {
    if (energy_ < kFull)
        return false;
    Board* board = getBoard();
    if (!board)
        return false;
    std::vector<std::array<int, 2>> cells = gatherCandidates();
    if (static_cast<int>(cells.size()) < releaseCount_) {
        // Too few candies: the charger falls back to one short of full, so a further hit fills it
        // again and allows another try. With releaseCount_ 3 and two candidates, nothing is
        // released.
        energy_ = kFull - 1;
        showLabel();
        changeStatus();
        return false;
    }
    // fly() takes candidates from the front, so this order decides which candies change for a
    // given shuffle.
    std::reverse(cells.begin(), cells.end());
    candidates_ = std::move(cells);
    setState(State::Animating);
    PlayEffectLogic::createParticle(this, kReleaseGlow, kCentre, kEffectZ);
    eng::Node* layer = board->getLayer(Board::ZOrder::InFlight);
    for (int i = 0; i < releaseCount_; ++i) {
        // The drop is carried by a plain node, so that it flies its time even when its particle is missing.
        eng::Node* drop = eng::Node::create();
        drop->setPosition(getPosition());
        layer->addChild(drop, kSprayZ);
        PlayEffectLogic::createParticle(drop, kSpray, eng::Vec2(0, 0), 0);
        // Each call reserves its target before the next one searches, so the drops go to different
        // candies.
        fly(drop, nullptr);
    }
    destoryParticalPaoPao(true);
    // Reset before showLabel(), which computes its number from energy_ and so shows kFull again.
    energy_ = 0;
    playAction(Release, Empty);
    showLabel();
    return true;
}

// Sends the drop to the first candidate that still holds an idle piece. The drop must already have
// its start position, since the curve begins there.
void ChargeBoxSprite::fly(eng::Node* drop, std::function<void()> done) {
    Board* board = getBoard();
    if (!board || !drop)
        return;
    BoxSprite* target = nullptr;
    for (auto [row, column] : candidates_) {
        BoxSprite* piece = board->getCandy(row, column, false);
        if (piece && piece->getState() == State::Idle) {
            target = piece;
            break;
        }
    }
    if (!target) {
        drop->removeFromParent();
        return;
    }
    // Reserves the candy: the idle test above then skips it for later drops, and gatherCandidates
    // skips it too.
    target->setState(State::Animating);
    int row = target->getRow(), column = target->getCol();
    eng::Vec2 from = drop->getPosition(), to = BoxSprite::cellCentre(row, column);
    // Draws 0 to 0.8 in steps of 0.1. With from.x 100, to.x 300 and a draw of 4, the control point
    // lies at 100 + 200 * 0.4 = 180.
    float tx = static_cast<float>(eng::random::lrand48() % kControlTenths) * kTenth;
    float ty = static_cast<float>(eng::random::lrand48() % kControlTenths) * kTenth;
    eng::BezierConfig curve{from, from + eng::Vec2((to.x - from.x) * tx, (to.y - from.y) * ty), to};
    drop->setScale(0.0f);
    // The drop ends at the candy's scale, so it has the candy's size when it lands.
    float settle = target->getScale();
    eng::Weak<ChargeBoxSprite> weak(this);
    eng::Ptr<eng::Node> keep(drop);
    // Growing and settling take 0.4 + 0.5 = 0.9 seconds, inside the one-second flight, so the
    // final scale is reached before arrival. The callback holds the drop strongly but the charger
    // weakly, as the charger may be gone by then.
    drop->runAction(eng::Spawn::create(
        eng::Sequence::create(eng::EaseIn::create(eng::BezierTo::create(kFlySeconds, curve), kFlyEaseRate),
                              eng::CallFunc::create([weak, keep, row, column, done] {
                                  if (ChargeBoxSprite* self = weak.get())
                                      self->arrive(keep.get(), row, column, done);
                                  else
                                      keep->removeFromParent();
                              })),
        eng::Sequence::create(eng::ScaleTo::create(kGrowSeconds, kGrowScale),
                              eng::ScaleTo::create(kSettleSeconds, settle))));
}

// Runs once for each drop that lands. The candy is looked up again by row and column, so no
// pointer to it has to outlive the flight.
void ChargeBoxSprite::arrive(eng::Node* drop, int row, int column, std::function<void()> done) {
    Board* board = getBoard();
    // Ends the Animating state set by energesis(); the drops of one release share the same flight
    // time.
    setState(State::Idle);
    drop->removeFromParent();
    if (!board)
        return;
    // The old candy leaves the cell before the new one takes its place.
    if (BoxSprite* old = board->getCandy(row, column, false))
        board->removeCandy(old);
    playSound(kSquirtSound);
    BoxSprite* fresh = board->createBoxSprite(model_);
    if (!fresh) {
        if (done)
            done();
        return;
    }
    fresh->setPos(row, column);
    // Passes done on to the turn effect, so it runs when the effect has played out, not when the
    // candy is placed.
    whenParticleEnds(PlayEffectLogic::createParticle(fresh, kTurn, kCentre, kEffectZ), std::move(done));
}
