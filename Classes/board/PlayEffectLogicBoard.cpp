// The effects the rules play on the board: an animation with its particle, the tile flash behind removed pieces,
// and the colour bomb's ray. Each removes its own node when it has played.
#include "Classes/board/Board.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/data/Tools.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"

#include <glm/geometric.hpp>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kTileFlash = "img/tx.png";
constexpr float kTileFlashScale = 0.72f;
constexpr int kTileFlashZ = 5;
constexpr int kRayZ = 21;

// Seconds for the three steps of one tile's flash: the wait before it shows, then the fade up and
// the fade down.
struct FlashTiming {
    float delay;
    float fadeIn;
    float fadeOut;
};

// The strong pointer keeps the node alive until the posted job has run. Posting also keeps a
// player from being detached in the middle of its own play-over callback.
void removeOnMainThread(eng::Node* node) {
    eng::Ptr<eng::Node> keep(node);
    eng::mainQueue::post([keep] { keep->removeFromParent(); });
}

// Calls fn once, on the first play-over of the player (it may report on every loop).
void onPlayedOnce(zq::AniPlayer* player, std::function<void()> fn) {
    // The flag is shared because a std::function may be copied; every copy then sees the same
    // "already reported". It is set before fn runs, so a report arriving from inside fn is ignored
    // too.
    auto done = std::make_shared<bool>(false);
    player->setPlayOverFunction([done, fn = std::move(fn)](void*) {
        if (*done)
            return;
        *done = true;
        fn();
    });
}

// A raised background flag means a flash already runs on the cell, so overlapping blasts do not
// stack tiles there. The flags are indexed directly, hence row and column must be on the board.
bool canFlash(const Board& board, int row, int column) {
    return board.isCanShowBgEffect(row, column) && !board.backgroundFlags[row][column];
}

void flashCell(Board& board, int row, int column, FlashTiming t) {
    eng::Sprite* tile = eng::Sprite::create(kTileFlash);
    // Leaving before the flag is raised matters: nothing would lower it again, and canFlash would
    // refuse the cell from then on.
    if (!tile)
        return;
    tile->setScale(kTileFlashScale);
    tile->setPosition(BoxSprite::cellCentre(row, column));
    tile->setOpacity(0);
    board.addChild(tile, kTileFlashZ);
    // Raised for the whole sequence, the initial delay included, and lowered by the callback after
    // the fade-out. The board is held weakly because it may be gone by then.
    board.backgroundFlags[row][column] = true;
    eng::Weak<Board> weak(&board);
    tile->runAction(eng::Sequence::create(eng::DelayTime::create(t.delay), eng::FadeIn::create(t.fadeIn),
                                          eng::FadeOut::create(t.fadeOut), eng::CallFunc::create([weak, row, column] {
                                              if (Board* b = weak.get())
                                                  b->backgroundFlags[row][column] = false;
                                          }),
                                          eng::RemoveSelf::create()));
}

// A square blast keeps the death particles of the plain candies it flashes under: the flash stands for them.
void markCell(Board& board, int row, int column, PlayEffectLogic::LogicType type) {
    if (type != PlayEffectLogic::LogicType::Square)
        return;
    BoxSprite* candy = board.getCandy(row, column, false);
    const CellInfo* cell = board.getCellInfo(row, column);
    // Only an uncovered plain colour is marked; under a cover or on another kind of piece the
    // particle setting stays as it was.
    if (candy && kind::isPlainColour(candy->getType()) && cell && !cell->hasTop())
        candy->noOwnParticle = true;
}

// Skins are named by the colour number as text, so colour 3 asks for skin "3". A null target is
// looked up as kind 0.
std::string raySkin(const BoxSprite* target) {
    CandyAndTargetID k = target ? target->getType() : 0;
    return std::to_string(static_cast<int>(kind::colourOf(k)));
}

} // namespace

void PlayEffectLogic::showAnimatonEffectWithParticle(eng::Node* parent, const zq::AnimationID& id,
                                                     const eng::Vec2& position, int z, std::function<void()> done,
                                                     std::string particle, bool particleFirst) {
    zq::AniPlayer* player =
        parent ? zq::AniPlayer::create(id.animation, id.action, id.sequence, true, zq::AniPlayState::Once) : nullptr;
    // Without a player no particle is shown either, but done still runs so that a caller waiting
    // for the effect goes on.
    if (!player) {
        if (done)
            done();
        return;
    }
    player->setPosition(position);
    parent->addChild(player, z);
    if (particleFirst)
        createParticle(parent, particle, position, z);
    eng::Weak<eng::Node> weakParent(parent);
    eng::Weak<zq::AniPlayer> weak(player);
    // Capturing by value copies position, which is a reference parameter and may not outlive this
    // call. Parent and player are captured weakly, since either can disappear while the animation
    // plays.
    onPlayedOnce(player, [=] {
        if (!particleFirst)
            if (eng::Node* p = weakParent.get())
                createParticle(p, particle, position, z);
        // The order on play-over is late particle, done, removal. The player is looked up after
        // done, which may already have taken it down.
        if (done)
            done();
        if (zq::AniPlayer* a = weak.get())
            removeOnMainThread(a);
    });
}

// Spreads flashes from the struck cell by giving farther cells longer delays. Line runs along the
// row and Cross along the column; cells that canFlash refuses are passed over.
void PlayEffectLogic::showBackgroundEffect(Board* board, int row, int column, LogicType type, int radius) {
    if (!board || !Board::inBoard(row, column))
        return;
    Board& b = *board;
    auto flashIfFree = [&](int r, int c, FlashTiming t) {
        if (!canFlash(b, r, c))
            return;
        // Marking comes after the canFlash test, so a piece loses its own particle only where a
        // new flash is about to start.
        markCell(b, r, c, type);
        flashCell(b, r, c, t);
    };
    switch (type) {
    // No delay and no fade-in, and the one case that does not ask canFlash.
    case LogicType::Single: flashCell(b, row, column, {0, 0, 0.2f}); break;
    case LogicType::Line:
        for (int c = 0; c < Board::kSize; ++c)
            flashIfFree(row, c, {0.1f * static_cast<float>(std::abs(c - column)), 0.2f, 0.6f});
        break;
    case LogicType::Cross:
        for (int r = 0; r < Board::kSize; ++r)
            flashIfFree(r, column, {0.1f * static_cast<float>(std::abs(r - row)), 0.2f, 0.6f});
        break;
    case LogicType::Square:
        // Radius 1 covers 3 x 3 cells and all of them start together after 0.2 seconds. The square
        // may hang over the edge, so inBoard has to be asked before the flags are indexed.
        for (int r = row - radius; r <= row + radius; ++r)
            for (int c = column - radius; c <= column + radius; ++c)
                if (Board::inBoard(r, c))
                    flashIfFree(r, c, {0.1f + 0.1f * static_cast<float>(radius), 0.1f, 0.3f});
        break;
    case LogicType::Whole:
        for (int r = 0; r < Board::kSize; ++r)
            for (int c = 0; c < Board::kSize; ++c) {
                // Steps are row plus column distance, less 2. The centre and its four direct
                // neighbours come out negative and do not flash; a cell 3 columns and 1 row away
                // gets 2 and waits 0.2 seconds.
                int steps = std::abs(c - column) + std::abs(r - row) - 2;
                if (steps >= 0 && canFlash(b, r, c))
                    flashCell(b, r, c, {0.1f * static_cast<float>(steps), 0.1f, 0.4f});
            }
        break;
    }
}

void PlayEffectLogic::showFiveLineEffect(eng::Node* parent, BoxSprite* target, const zq::AnimationID& id,
                                         const eng::Vec2& from, const eng::Vec2& to,
                                         const std::function<void()>& onSelect) {
    zq::AniPlayer* ray =
        parent ? zq::AniPlayer::create(id.animation, id.action, id.sequence, true, zq::AniPlayState::Once) : nullptr;
    if (!ray) {
        // Without its animation the strike still has to be queued, or the colour bomb would wait for ever.
        if (onSelect)
            onSelect();
        return;
    }
    ray->setPosition(from);
    // The ray may pass its "select" event more than once; the shared flag lets onSelect run for
    // the first only.
    auto selected = std::make_shared<bool>(false);
    ray->setEventNameListener([selected, onSelect](const char* event) {
        if (*selected || std::string(event) != "select")
            return;
        *selected = true;
        if (onSelect)
            onSelect();
    });
    // Only a skeleton-backed player has skins; any other kind keeps its own look.
    if (auto* skeleton = dynamic_cast<zq::SpineAniPlayer*>(ray->getPlayer()))
        skeleton->setSkin(raySkin(target));
    float width = ray->getPlayer()->getCollisionBox().size.width;
    // The ray is stretched along x to span the gap: 300 units with a box 150 wide gives scale 2. A
    // zero width would divide by zero, so the scale is then left alone.
    if (width > 0)
        ray->setScaleX(glm::distance(from, to) / width);
    ray->setRotation(Tools::getAngle(from, to));
    parent->addChild(ray, kRayZ);
    eng::Weak<zq::AniPlayer> weak(ray);
    // The ray itself holds this callback, so a strong pointer here would make it own itself and
    // never be freed.
    onPlayedOnce(ray, [weak] {
        if (zq::AniPlayer* r = weak.get())
            removeOnMainThread(r);
    });
}
