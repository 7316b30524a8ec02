// The combinations of two special pieces swapped together. Both pieces are already gone when these run (the swap's
// follow-up removed them without firing); each combination clears its area from the first piece's cell.
//
// Line with bomb, two bombs and two colour bombs play an animation before their blast. While it plays they hold a
// running marker and stop the level controller, so that nothing falls into the cells about to be cleared; the
// marker drops and the controller restarts only once the last of their volleys has been fired, even when the
// animation is shorter than the volleys or missing, since a board that refills between two volleys would clear
// pieces that were never in the blast.
#include "Classes/board/SpecialItemLogic.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoxSpritesFluctuationManager.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/RunningMarker.h"
#include "Classes/board/SceneShake.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/animation/SpineParticleEffect.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

#include "engine/action/Actions.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kEffectZ = 20;
constexpr float kSoundVolume = 1.0f;
constexpr int kHitScoreStep = 5;

// Rows of the effect table.
constexpr int kEffectLineAndBomb = 0;
constexpr int kEffectBombAndBomb = 3;
constexpr int kEffectLineAndLine = 4;
constexpr int kEffectFiveAndFive = 5;
// Group of the new-style effects that two bombs play, one per colour.
constexpr int kNewEffectBombAndBomb = 2;

// Line with bomb: the first volley, the pause between the two, and the shake before each.
constexpr float kFirstVolleySeconds = 0.7f;
constexpr float kSecondVolleySeconds = 0.77f;
constexpr float kVolleyShakeSeconds = 0.3f;
constexpr float kBombShakeSeconds = 0.3f;
constexpr float kFiveShakeSeconds = 1.4f;

constexpr const char* kFiveSkeleton = "new_effects";
constexpr const char* kFiveAnimation = "5x_5x";
constexpr const char* kFiveBoom = "boom";

const zorm::Effect* effectOfType(int type) {
    const auto* table =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDEffectData>(zorm::RunDataManager::EFFECT);
    return table ? table->getEffectByType(type) : nullptr;
}

// The effect table's text columns: the skin, then the sound.
std::string skinOf(const zorm::Effect* e) {
    return e ? e->text2 : std::string();
}
std::string soundOf(const zorm::Effect* e) {
    return e ? e->text3 : std::string();
}

void playSound(const std::string& path) {
    if (!path.empty())
        zq::SoundManager::getInstance().playSound(path, false, kSoundVolume, nullptr);
}

// The effect's animation, once, at the cell centre on the board.
void showEffect(Board* board, int type, int row, int column) {
    const zorm::Effect* e = effectOfType(type);
    if (!e)
        return;
    if (auto id = PlayEffectLogic::animationOf(e->anim))
        PlayEffectLogic::showAnimatonEffect(board, *id, BoxSprite::cellCentre(row, column), kEffectZ, false, nullptr,
                                            skinOf(e));
}

bool originGolden(Board* board, int row, int column) {
    const CellInfo* cell = board->getCellInfo(row, column);
    return cell && cell->hasGoldenFloor();
}

// Holds a combination's marker and the stopped controller until `arrive` has been called `parts` times.
class Hold {
public:
    Hold(Board* board, const char* marker, int parts)
        : marker_(RunningMarker::shared(board, marker)), controller_(board->getController()), parts_(parts) {
        if (controller_)
            controller_->stopUpdate();
    }
    void arrive() {
        if (--parts_ != 0)
            return;
        marker_->release();
        if (controller_)
            controller_->startUpdate();
    }

private:
    std::shared_ptr<RunningMarker> marker_;
    LevelController* controller_;
    int parts_;
};

void after(Board* board, float seconds, std::function<void()> fn) {
    board->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
}

// Three lines through the origin and its two neighbours, along rows or along columns.
void fireThreeLines(Board* board, int row, int column, bool rows, CandyAndTargetID kindA, CandyAndTargetID kindB,
                    bool golden, bool particle) {
    for (int k = -1; k <= 1; ++k) {
        const int r = rows ? row + k : row, c = rows ? column : column + k;
        if (!Board::inBoard(r, c))
            continue;
        if (rows)
            SpecialItemLogic::_doHorizontalLineLogicWithEffect(board, r, c, kindA, kindB, golden, {}, true, particle);
        else
            SpecialItemLogic::_doVerticalLineLogicWithEffect(board, r, c, kindA, kindB, golden, {}, true, particle);
    }
}

// Calls `done` once, on the first tick after the node has left its parent.
void whenGone(Board* board, eng::Node* node, std::function<void()> done) {
    eng::Weak<eng::Node> watched(node);
    auto key = std::make_shared<std::string>("effectGone" + std::to_string(reinterpret_cast<std::uintptr_t>(node)));
    eng::Weak<Board> self(board);
    board->schedule(
        [watched, key, self, done](float) {
            eng::Node* n = watched.get();
            if (n && n->getParent())
                return;
            if (Board* b = self.get())
                b->unschedule(*key);
            done();
        },
        *key);
}

} // namespace

void SpecialItemLogic::doLineAndLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindH,
                                                    CandyAndTargetID kindV, bool forceOrigin) {
    if (!board)
        return;
    auto& ripple = BoxSpritesFluctuationManager::getInstance();
    ripple.crossFluctuating(board, row, column, 1.0f, 1.0f);
    doVerticalLineLogicWithEffect(board, row, column, kindH, kindV, false, {}, forceOrigin, true, false);
    doHorizontalLineLogicWithEffect(board, row, column, kindH, kindV, false, {}, forceOrigin, true, false);
    ripple.verticalLineFluctuating(board, row, column, 1.0f, 1.0f);
    ripple.horizontalLineFluctuating(board, row, column, 1.0f, 1.0f);
    showEffect(board, kEffectLineAndLine, row, column);
    playSound(soundOf(effectOfType(kEffectLineAndLine)));
}

void SpecialItemLogic::doLineAndBombLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindA,
                                                    CandyAndTargetID kindB) {
    if (!board)
        return;
    const CandyAndTargetID line = kind::isStripe(kindA) ? kindA : kindB;
    if (!kind::isStripe(line) || PlayEffectLogic::checkEffectColor(line) < 0)
        return;
    const bool rowsFirst = kind::isHorizontalStripe(line);
    const bool golden = originGolden(board, row, column);
    if (!lineAndBombEffectEnable) {
        fireThreeLines(board, row, column, rowsFirst, kindA, kindB, golden, false);
        fireThreeLines(board, row, column, !rowsFirst, kindA, kindB, golden, false);
        showEffect(board, kEffectLineAndBomb, row, column);
        return;
    }
    // Two parts: the effect leaving the scene, the second volley fired.
    auto hold = std::make_shared<Hold>(board, kRunLineAndBomb, 2);
    if (auto* effect = zq::SpineParticleEffect::create(line, zq::SpineParticleEffect::GroupAndBones)) {
        effect->setPosition(BoxSprite::cellCentre(row, column));
        board->addChild(effect, kEffectZ);
        whenGone(board, effect, [hold] { hold->arrive(); });
    } else {
        hold->arrive();
    }
    playSound(soundOf(effectOfType(kEffectLineAndBomb)));
    eng::Weak<Board> self(board);
    after(board, kFirstVolleySeconds, [=] {
        Board* b = self.get();
        if (!b)
            return;
        shakeRunningScene(kVolleyShakeSeconds);
        fireThreeLines(b, row, column, rowsFirst, kindA, kindB, golden, true);
        after(b, kSecondVolleySeconds, [=] {
            if (Board* b2 = self.get()) {
                shakeRunningScene(kVolleyShakeSeconds);
                fireThreeLines(b2, row, column, !rowsFirst, kindA, kindB, golden, true);
            }
            hold->arrive();
        });
    });
}

void SpecialItemLogic::doBombAndBombLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kindA,
                                                    CandyAndTargetID kindB) {
    if (!board)
        return;
    const int colour = PlayEffectLogic::checkEffectColor(kindA);
    if (colour < 0)
        return;
    if (!bombAndBombEffectEnable) {
        _doBombAndBombLogic(board, row, column, kindA, kindB);
        return;
    }
    auto hold = std::make_shared<Hold>(board, kRunBombAndBomb, 1);
    const zorm::Effect* bombs = effectOfType(kEffectBombAndBomb);
    zorm::NewEffect look;
    if (const auto* table =
            zorm::RunDataManager::getInstance().getRunData<zorm::RDEffectData>(zorm::RunDataManager::EFFECT))
        look = table->getNewEffectByType(kNewEffectBombAndBomb, colour);
    const std::string particle = look.text2.empty() ? skinOf(bombs) : look.text2;
    playSound(soundOf(bombs));
    eng::Weak<Board> self(board);
    auto blast = [self, row, column, kindA, kindB, hold] {
        if (Board* b = self.get()) {
            shakeRunningScene(kBombShakeSeconds);
            _doBombAndBombLogic(b, row, column, kindA, kindB);
            showEffect(b, kEffectBombAndBomb, row, column);
        }
        hold->arrive();
    };
    if (auto id = PlayEffectLogic::animationOf(look.anim))
        PlayEffectLogic::showAnimatonEffectWithParticle(board, *id, BoxSprite::cellCentre(row, column), kEffectZ, blast,
                                                        particle, true);
    else
        blast();
}

void SpecialItemLogic::_doBombAndBombLogic(Board* board, int row, int column, CandyAndTargetID kindA,
                                           CandyAndTargetID kindB) {
    constexpr int kRadius = 2;
    doBombLogic(board, row, column, kRadius, kindA, kindB, false, {}, false);
}

void SpecialItemLogic::doFiveAndFiveLogicWithEffect(Board* board, int row, int column) {
    if (!board || !Board::inBoard(row, column))
        return;
    if (!fiveAndFiveEffectEnable) {
        _doFiveAndFiveLogic(board, row, column);
        return;
    }
    board->showBirdBackgroundLayer();
    auto hold = std::make_shared<Hold>(board, kRunFiveAndFive, 1);
    shakeRunningScene(kFiveShakeSeconds);
    playSound(soundOf(effectOfType(kEffectFiveAndFive)));

    eng::Weak<Board> self(board);
    auto blasted = std::make_shared<bool>(false);
    // The blast runs once: at "boom", or when the animation ends without one, so that a faulty animation cannot
    // leave the board locked.
    auto blast = [self, row, column, hold, blasted] {
        if (*blasted)
            return;
        *blasted = true;
        if (Board* b = self.get())
            _doFiveAndFiveLogic(b, row, column);
        hold->arrive();
    };
    zq::Spine* skeleton = zq::Spine::create(kFiveSkeleton);
    if (!skeleton || !skeleton->findAnimation(kFiveAnimation)) {
        board->hideBirdBackgroundLayer();
        blast();
        return;
    }
    skeleton->setPosition(BoxSprite::cellCentre(row, column));
    board->addChild(skeleton, kEffectZ);
    skeleton->setAnimation(0, kFiveAnimation, false);
    skeleton->setEventNameListener([self, blast](const std::string& name) {
        if (Board* b = self.get())
            b->hideBirdBackgroundLayer();
        if (name == kFiveBoom)
            blast();
    });
    eng::Weak<zq::Spine> weak(skeleton);
    auto ended = std::make_shared<bool>(false);
    skeleton->setCompleteListener([weak, ended, blast, self, blasted](const auto&) {
        if (*ended)
            return;
        *ended = true;
        if (!*blasted) {
            if (Board* b = self.get())
                b->hideBirdBackgroundLayer();
            blast();
        }
        if (zq::Spine* s = weak.get())
            s->removeFromParent();
    });
}

void SpecialItemLogic::_doFiveAndFiveLogic(Board* board, int row, int column) {
    if (!board)
        return;
    const bool golden = originGolden(board, row, column);
    eng::Weak<Board> self(board);
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c) {
            CellInfo* cell = board->getCellInfo(r, c);
            if (!cell || cell->noCell)
                continue;
            const float delay =
                static_cast<float>(std::abs(r - row) + std::abs(c - column) + 1) * SpecialItemLogic::kStepSeconds;
            BoxSprite* piece = board->getCandy(r, c, true);
            if (piece && piece->isBreakable() && piece->getState() == BoxSprite::State::Idle) {
                if (golden)
                    cell->setBottomTypeAsGoldenFloor(piece->getType(), kind::GoldenMarker);
                piece->extraRemovalDelay = SpecialItemLogic::kHitRemovalDelay;
                piece->setState(BoxSprite::State::Removing);
                if (!kind::isTreasureBox(cell->covers[0]) && cell->covers[0] != kind::Mask)
                    piece->setIsDeleteOthers(false);
                if (kind::isPlainColour(piece->getType()))
                    piece->collectedByFloor = true;
                eng::Weak<BoxSprite> weak(piece);
                after(board, delay, [self, weak, r, c, golden] {
                    Board* b = self.get();
                    BoxSprite* p = weak.get();
                    if (!b || !p)
                        return;
                    if (LevelController* lc = b->getController())
                        lc->pieceScoreStep += kHitScoreStep;
                    b->changeIsCanBeTrigger(r, c, false);
                    DeleteOptions o;
                    // A colour bomb is not set off by another one: only the floor under it is hit.
                    o.apply = p->getType() != kind::ColourBomb;
                    o.golden = golden;
                    o.mode = 1;
                    b->deleteBoxSprite(p, o);
                });
                continue;
            }
            if (cell->hasTop() || cell->floors[1] != kind::Ice)
                continue;
            after(board, delay, [self, r, c] {
                Board* b = self.get();
                if (!b)
                    return;
                if (LevelController* lc = b->getController())
                    lc->pieceScoreStep += kHitScoreStep;
                if (BoxSprite* ice = b->getBottom(r, c).second; ice && ice->getType() == kind::Ice)
                    ice->destroy();
            });
        }
    PlayEffectLogic::showBackgroundEffect(board, row, column, PlayEffectLogic::LogicType::Whole, 0);
}
