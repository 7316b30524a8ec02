/*
 * Collects the pieces a colour bomb strikes and removes them together at the burst. show starts
 * the burst and arranges for boom to run at its event and again at its end, after which the node
 * leaves its parent. showLightning lifts one piece above the board and queues its removal in
 * pending_, which boom empties. The queue belongs to this node, so a strike has to be queued
 * before the last boom.
 */
#include "Classes/board/BirdEffect.h"

#include "Classes/board/Board.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"

#include <memory>

namespace {

constexpr int kSoundRecord = 6;
constexpr int kParticleRecord = 1;
constexpr const char* kBurstSkeleton = "new_effects";
constexpr const char* kBurstAnimation = "5xiao";
constexpr const char* kBurstEvent = "boom";
constexpr const char* kBurstBone = "zzz_lizi";
// The burst animation's "boom" event and its length, which the strikes (at most a second after the start) fit in.
constexpr float kBurstBoomSeconds = 1.3f;
constexpr float kBurstSeconds = 1.5f;
constexpr const char* kLightningSkeleton = "wuxiaotexiao";
constexpr const char* kLightningLoop = "xiaoshandain";
constexpr const char* kLightningFlash = "dianguang";
constexpr int kLiftZ = 20;
// The top a hit lifts goes this much above its own order while it waits.
constexpr int kTopLiftZ = 21;
constexpr int kLightningZ = 20;
constexpr int kLiftAction = 901;
constexpr int kHitScore = 50;
const eng::Vec2 kLookCentre{BoxSprite::kFrameSize / 2, BoxSprite::kFrameSize / 2};

const zorm::Effect* effect(int n) {
    auto* data = zorm::RunDataManager::getInstance().getRunData<zorm::RDEffectData>(zorm::RunDataManager::EFFECT);
    return data ? data->getEffectByType(n) : nullptr;
}

// Moves a node to another parent at a z, keeping its actions and timers.
void reparent(eng::Node* node, eng::Node* parent, int z) {
    // A node already under parent is left as it is, z included; the put-back steps in
    // showLightning rely on this.
    if (!node || !parent || node->getParent() == parent)
        return;
    // The old parent may hold the last reference, so keep carries the node across the gap between
    // the two parents.
    eng::Ptr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node, z);
}

} // namespace

void BirdEffect::show() {
    if (const zorm::Effect* e = effect(kSoundRecord); e && !e->text2.empty())
        zq::SoundManager::getInstance().playSound(e->text2, false, 1.0f, nullptr);
    zq::Spine* burst = zq::Spine::create(kBurstSkeleton);
    if (!burst) {
        // Without the burst's art the strikes, which come up to a second later, would wait for ever and hold the
        // board: the burst's event and end come at the times its animation has.
        eng::Weak<BirdEffect> self(this);
        // The second wait is 1.5 - 1.3 = 0.2 s, and its boom takes the strikes queued after the
        // first one.
        runAction(eng::Sequence::create(eng::DelayTime::create(kBurstBoomSeconds), eng::CallFunc::create([self] {
                                            if (BirdEffect* b = self.get())
                                                b->boom();
                                        }),
                                        eng::DelayTime::create(kBurstSeconds - kBurstBoomSeconds),
                                        eng::CallFunc::create([self] {
                                            if (BirdEffect* b = self.get()) {
                                                b->boom();
                                                // Not from inside its own action.
                                                eng::Ptr<BirdEffect> keep(b);
                                                eng::mainQueue::post([keep] { keep->removeFromParent(); });
                                            }
                                        })));
        return;
    }
    burst->setAnimation(0, kBurstAnimation, false);
    addChild(burst);
    eng::Weak<BirdEffect> self(this);
    burst->setEventNameListener([self](const std::string& name) {
        if (name == kBurstEvent)
            if (BirdEffect* b = self.get())
                b->boom();
    });
    // Makes only the first completion count. The flag is shared because the lambda cannot change a
    // plain captured copy, and copies of the listener must see the same value.
    auto ended = std::make_shared<bool>(false);
    burst->setCompleteListener([self, ended](const auto&) {
        if (*ended)
            return;
        *ended = true;
        if (BirdEffect* b = self.get()) {
            // Takes whatever the event left, and must precede the removal, since pending_ goes
            // with this node.
            b->boom();
            b->removeFromParent();
        }
    });
    if (const zorm::Effect* e = effect(kParticleRecord))
        PlayEffectLogic::createParticle(burst, e->name, burst->getBonePosition(kBurstBone), 0);
}

void BirdEffect::showLightning(Board* board, BoxSprite* piece, bool hideBirdLayer, float, bool backToLayer, int mode) {
    if (!board || !piece)
        return;
    int row = piece->getRow(), column = piece->getCol();
    int z = piece->getLocalZOrder();
    // The board's own layers stand at z 0 to 13, so a piece of order 0 lifted to 20 is drawn over
    // them all.
    reparent(piece, board, z + kLiftZ);
    piece->setPosition(BoxSprite::cellCentre(row, column));
    // A cell with a top gets no lightning.
    const CellInfo* cell = board->getCellInfo(row, column);
    if (cell && !cell->hasTop())
        if (zq::Spine* bolt = zq::Spine::create(kLightningSkeleton)) {
            bolt->setAnimation(0, kLightningLoop, true);
            bolt->setAnimation(1, kLightningFlash, false);
            bolt->setPosition(kLookCentre);
            CandyAndTargetID k = piece->getType();
            bolt->setSkin(kind::isPlainColour(k) ? std::to_string(k) : "0");
            piece->addChild(bolt, kLightningZ);
        }
    eng::Weak<Board> weakBoard(board);
    eng::Weak<BoxSprite> weakPiece(piece);
    pending_.push_back([=] {
        Board* b = weakBoard.get();
        BoxSprite* p = weakPiece.get();
        if (!b || !p)
            return;
        // The top is looked up at the cell where the strike landed. One still in its layer is left
        // alone by reparent, so 21 comes off only a lifted top's order.
        if (BoxSprite* top = b->getTop(row, column).first)
            reparent(top, b->getLayer(Board::ZOrder::Tops), top->getLocalZOrder() - kTopLiftZ);
        // Undoes the lift: an order of 5 became 25 at the strike and is 5 again here.
        if (backToLayer)
            reparent(p, b->getLayer(Board::ZOrder::Pieces), p->getLocalZOrder() - kLiftZ);
        if (kind::isButterfly(p->getType())) {
            p->deleteOthers();
            p->setIsDeleteOthers(false);
        }
        if (hideBirdLayer)
            b->hideBirdBackgroundLayer();
        DeleteOptions options;
        options.score = kHitScore;
        options.dieSound = kind::isPlainColour(p->getType());
        options.mode = mode;
        b->deleteBoxSprite(p, options);
    });
    // Set at the strike, not at the burst, so the piece already counts as being removed while it
    // waits.
    piece->setState(BoxSprite::State::Removing);
    zq::PlimoActionDataManager::getInstance().runActionByNode(piece, kLiftAction, -1);
}

void BirdEffect::boom() {
    // Emptying pending_ before running the queue leaves a repeated call nothing to do, so each
    // strike is removed once. It also lets a removal queue new strikes: they go into the emptied
    // pending_ and wait for the next boom, without changing the vector being walked.
    std::vector<std::function<void()>> queue;
    queue.swap(pending_);
    for (auto& fn : queue)
        fn();
}
