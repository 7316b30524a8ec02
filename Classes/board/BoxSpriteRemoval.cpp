// The standard removal of a piece: death effect and sound, score, goal counting, the goal fly, leaving the board.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/BoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int kDeathEffectZ = 20;
constexpr int kDeathParticleZ = 30;
constexpr int kSceneParticleZ = 4000;
constexpr int kDeathVariants = 3;
constexpr float kOneTick = 1.0f / 60.0f;

constexpr int kFlyZ = 13;
constexpr float kFlyScale = 0.576f;
constexpr float kFlyShort = 0.8f, kFlyLong = 0.9f, kFlyFadeLead = 0.2f;
constexpr int kTickMarkTag = 100;
constexpr const char* kTickMark = "duigou";

// One wood tile's break sound at a time, however many tiles go together.
bool woodSoundPlaying = false;

// Takes the piece out as well as finding it. The list may hold the last reference, so the caller
// must keep its own.
bool inList(Board::Pieces& list, BoxSprite* piece) {
    auto it = std::find_if(list.begin(), list.end(), [piece](const auto& p) { return p.get() == piece; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The target of a goal: a colour goal takes any piece of its colour, the "any" goals their families.
bool matchesTarget(CandyAndTargetID goal, CandyAndTargetID k) {
    // The number of a plain colour goal is also the colour's value, so a special piece that bears
    // the colour matches too.
    if (kind::isPlainColour(goal))
        return kind::colourOf(k) == static_cast<CandyColor>(goal);
    if (goal == k)
        return true;
    switch (goal) {
    case kind::AnyElfGoal: return kind::isElf(k);
    case kind::AnyVerticalGoal: return kind::isVerticalStripe(k);
    case kind::AnyHorizontalGoal: return kind::isHorizontalStripe(k);
    case kind::AnyBombGoal: return kind::isBomb(k);
    default: return false;
    }
}

LevelController* controllerOf(const BoxSprite* piece) {
    return piece->getBoard() ? piece->getBoard()->getController() : nullptr;
}

} // namespace

void BoxSprite::destroy() {
    if (!board_)
        return;
    // A charger over the piece takes the blow instead; the charger itself, going, stands over its own cell.
    BoxSprite* cover = board_->getTop(row_, column_).first;
    // Without the test against this, a charger would find itself on top and call its own destroy
    // without end.
    if (cover && cover != this && cover->getType() == kind::Charger) {
        cover->destroy();
        // The piece survives the blow: it goes back to idle, dying stays unset, and nothing is
        // scored or counted for it.
        state_ = State::Idle;
        return;
    }
    dying = true;
    LevelController* controller = controllerOf(this);
    // Missions count the kind whether or not a goal wants it, but no longer once the level is
    // finished.
    if (controller && !controller->finished)
        BoardHost::current().collectForMissions(kind_);

    if (controller)
        for (const Target& t : controller->goals) {
            // Narrower than matchesTarget: only the exact kind or an elf skips the death effect. A
            // bomb under the any-bomb goal still shows its effect and is counted later through
            // _clean.
            bool matches = t.kind == kind_ || (t.kind == kind::AnyElfGoal && kind::isElf(kind_));
            if (!matches || t.isComplete())
                continue;
            // A plain piece that may not count has no copy to fly, so it falls through to the
            // ordinary death effect.
            if (kind::isPlainColour(kind_) && !goalEligible)
                break;
            // Its goal copy flies instead of the death effect.
            showDeadSound();
            _clean();
            return;
        }
    if (!showDeadEffect_) {
        showDeadSound();
        _clean();
        return;
    }
    if (onRemoved) {
        // The effect may outlast other references to the piece, so the callback holds one until
        // _clean has run.
        eng::Ptr<BoxSprite> self(this);
        showDeadEffect([self] { self->_clean(); });
    } else {
        showDeadEffect(nullptr);
        // With nobody waiting, the piece is cleaned at once. The effect is shown on the board, not
        // on the piece, and does not need it any more.
        _clean();
    }
}

void BoxSprite::showDeadEffect(std::function<void()> done) {
    // done is called even when nothing can be shown, because destroy relies on it to reach _clean.
    if (!showDeadEffect_ || !element_ || !board_) {
        if (done)
            done();
        return;
    }
    auto death = PlayEffectLogic::animationOf(element_->anim2);
    if (death) {
        // The variants share one length, so the choice is visual and not the level's to make.
        if (randomDeathVariant)
            death->action += eng::random::randomInt(0, kDeathVariants - 1);
        // done goes to the effect here and is called directly in the branch below, so a removal
        // without a death animation does not hang.
        PlayEffectLogic::showAnimatonEffect(board_, *death, getPosition(), kDeathEffectZ, false, done,
                                            element_->text10);
    } else if (done) {
        done();
    }
    const std::string& particle = element_->text7;
    if (!particle.empty()) {
        if (kind::isStripe(kind_)) {
            // A stripe's particle goes into the running scene, high above the board's own effects,
            // so its position is converted to world space. The others stay in board space.
            if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
                PlayEffectLogic::createParticle(scene, particle, board_->convertToWorldSpace(getPosition()),
                                                kSceneParticleZ);
        } else if (!kind::isPlainColour(kind_) || !noOwnParticle) {
            // Reached by special pieces in every case, and by plain ones only while noOwnParticle
            // is off.
            PlayEffectLogic::createParticle(board_, particle, getPosition(), kDeathParticleZ);
        }
    }
    showDeadSound();
}

void BoxSprite::showDeadSound() {
    if (!playDeathSound || kind::isPlainColour(kind_) || !element_ || element_->text4.empty())
        return;
    auto& sound = zq::SoundManager::getInstance();
    if (!kind::isWood(kind_)) {
        sound.playSound(element_->text4, false, 1.0f, nullptr);
        return;
    }
    if (woodSoundPlaying)
        return;
    int id = sound.playSound(element_->text4, false, 1.0f, nullptr);
    // No sound started means no finish callback. Setting the flag here would silence wood for
    // good.
    if (id == zq::SoundManager::kNoSound)
        return;
    woodSoundPlaying = true;
    eng::AudioEngine::setFinishCallback(id, [](int, const std::string&) { woodSoundPlaying = false; });
}

void BoxSprite::_clean() {
    // Leaving the lists below may drop the last outside reference, and the code after it still
    // uses the piece.
    eng::Ptr<BoxSprite> self(this);
    Board* board = board_;
    // The board can go away before the delays are over, so the callback must not hold a plain
    // pointer to it.
    eng::Weak<Board> weakBoard(board);
    // The piece hides after hideDelay and leaves its parent after extraRemovalDelay + hideDelay
    // more. With 0.2 and 0.1 it is hidden at 0.2 s and removed at 0.2 + 0.1 + 0.2 = 0.5 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(hideDelay), eng::Hide::create(),
                                    eng::DelayTime::create(extraRemovalDelay + hideDelay),
                                    eng::CallFunc::create([this, weakBoard] {
                                        eng::Ptr<BoxSprite> keep(this);
                                        if (Board* b = weakBoard.get())
                                            b->removeFromeDelayBoxSpriteList(this);
                                        removeFromParent();
                                    })));
    // Runs while the piece is still in the board's lists, and also when there is no board.
    if (onRemoved)
        onRemoved();
    if (!board)
        return;
    // The search stops at the first list that holds the piece. The result is false for one taken
    // off earlier, as changeBoxSprite does, and then no obstacle mark is set.
    bool listed = inList(board->tops, this) || inList(board->pieces, this) || inList(board->bottoms, this);
    board->addToDelayBoxSpriteList(this);

    LevelController* controller = board->getController();
    if (!controller)
        return;
    // Score is given even to a piece that may not count for goals; only countForGoals depends on
    // goalEligible.
    controller->addScore(scoreValue);
    if (listed && kind::marksObstacle(kind_))
        controller->obstacleMark = true;
    BoardHost::current().setLastRemovalCell(row_, column_, controller->currentBoard);
    if (!goalEligible || controller->isGoalAttainment())
        return;
    countForGoals();
}

void BoxSprite::countForGoals() {
    // Used without a null test: _clean calls this only after it has found a controller.
    LevelController* controller = controllerOf(this);
    BoardHost& host = BoardHost::current();
    const auto& goals = controller->goals;
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
        const Target& t = goals[i];
        // A score goal takes any kind and needs no flying copy, so it is fed directly and the loop
        // goes on to the next goal.
        if (t.kind == kind::ScoreGoal) {
            controller->onCandyAcquired(kind_, &fedGoals_);
            host.updateTargetInfo();
            continue;
        }
        if (!matchesTarget(t.kind, kind_))
            continue;
        if (!host.hasBattleForm() || t.isComplete())
            return;
        // A colour goal is credited with its own kind, so a special piece of that colour flies as
        // the plain colour's copy. Other goals get the piece's real kind.
        CandyAndTargetID matched = kind::isPlainColour(t.kind) ? t.kind : kind_;
        std::string sound = onFlyToTargetEnded();
        eng::Node* form = host.battleForm();
        // The copy leaves when the piece hides, which comes before its removal, so flyToTarget
        // still finds a parent to start from. Delays up to 1/60 s count as none. The action runs
        // on the board and holds both piece and form until then.
        if (hideDelay > kOneTick && board_) {
            eng::Ptr<BoxSprite> self(this);
            eng::Ptr<eng::Node> keepForm(form);
            board_->runAction(eng::Sequence::create(eng::DelayTime::create(hideDelay),
                                                    eng::CallFunc::create([self, keepForm, sound, matched, i] {
                                                        self->flyToTarget(keepForm.get(), sound, matched, i);
                                                    })));
        } else {
            flyToTarget(form, sound, matched, i);
        }
    }
}

void BoxSprite::flyToTarget(eng::Node* form, const std::string& sound, CandyAndTargetID kind, int targetIndex) {
    LevelController* controller = controllerOf(this);
    // Counted before anything is drawn, so the goal advances even when no copy can fly.
    if (controller)
        controller->onCandyAcquired(kind, &fedGoals_);
    if (!form || !getParent())
        return;
    BoardHost& host = BoardHost::current();
    // The piece and the icon live under different parents, so both points go through world space
    // into the form's space. Without an icon the copy flies to the form's origin.
    eng::Vec2 start = form->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition()));
    eng::Node* icon = host.targetItemImage(targetIndex);
    eng::Vec2 end{0, 0};
    if (icon) {
        auto size = icon->getContentSize();
        end = form->convertToNodeSpace(icon->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    zq::Spine* fly = zq::Spine::create("goal");
    if (!fly)
        return;
    fly->setSkin("");
    fly->setPosition(start);
    fly->setScale(kFlyScale);
    form->addChild(fly, kFlyZ);
    // The form may close during the flight, so the callbacks hold the copy and the icon weakly and
    // test them before use.
    eng::Weak<zq::Spine> weakFly(fly);
    eng::Weak<eng::Node> weakIcon(icon);
    // The stand animation loops and can complete again and again; the flag lets only the first
    // completion start the flight.
    auto shown = std::make_shared<bool>(false);
    fly->setAnimation(0, fmt::format("goal_{}_show", kind), false);
    fly->setCompleteListener([=](const auto&) {
        zq::Spine* f = weakFly.get();
        if (!f || *shown)
            return;
        *shown = true;
        f->setAnimation(0, fmt::format("goal_{}_stand", kind), true);
        float seconds = eng::random::randomInt(0, 1) ? kFlyLong : kFlyShort;
        // Both control points are the same, halfway across at the starting height. From (0, 0) to
        // (200, 300) they are (100, 0), so the copy sets off sideways and then turns up to the
        // icon.
        eng::BezierConfig path{{(start.x + end.x) / 2, start.y}, {(start.x + end.x) / 2, start.y}, end};
        auto vanish = [weakFly, weakIcon, sound, kind] {
            // The goal was counted at the start of the flight, but its display is refreshed only
            // now, as the copy reaches the icon.
            BoardHost::current().updateTargetInfo();
            zq::Spine* f = weakFly.get();
            if (!f)
                return;
            f->setAnimation(0, fmt::format("goal_{}_tdead", kind), false);
            auto ended = std::make_shared<bool>(false);
            f->setCompleteListener([weakFly, weakIcon, sound, ended](const auto&) {
                if (*ended)
                    return;
                *ended = true;
                zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
                eng::Node* icon = weakIcon.get();
                // The tag allows one tick mark per icon at a time, so copies that arrive close
                // together share it. It removes itself when it has played.
                if (icon && !icon->getChildByTag(kTickMarkTag))
                    if (auto* tick = zq::AniPlayer::create(kTickMark, 1, 0, true)) {
                        tick->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
                        auto size = icon->getContentSize();
                        tick->setPosition(size.width / 2, size.height / 2);
                        icon->addChild(tick, -1, kTickMarkTag);
                        eng::Weak<zq::AniPlayer> weakTick(tick);
                        tick->setPlayOverFunction([weakTick](auto&&...) {
                            if (zq::AniPlayer* t = weakTick.get())
                                t->removeFromParent();
                        });
                    }
                if (zq::Spine* f = weakFly.get())
                    f->removeFromParent();
            });
        };
        f->runAction(eng::EaseSineInOut::create(eng::BezierTo::create(seconds, path)));
        // Runs beside the flight and starts the vanishing 0.2 s before its end: after 0.6 s of a
        // 0.8 s flight, or 0.7 s of a 0.9 s one.
        f->runAction(
            eng::Sequence::create(eng::DelayTime::create(seconds - kFlyFadeLead), eng::CallFunc::create(vanish)));
    });
}
