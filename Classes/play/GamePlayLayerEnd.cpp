// The level's end: the win's bookkeeping and victory banner, the end-of-level bonus that turns the moves left into
// specials and fires them, its skip, the hand-off to the win form, and the hand-offs when the moves run out or the
// board cannot be reshuffled; also the combo banners.

#include "Classes/board/Board.h"
#include "Classes/board/GameBoardEvent.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/StepCounter.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/FirstVictoryManager.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <optional>

namespace {

// The pre-level booster tutorials: switched on by winning level 7, off again after 15, whose win leaves the next
// level's start piece (booster 6) to be taught on level 16.
constexpr int kPreLevelTeachFrom = 7, kPreLevelTeachUntil = 15, kPreLevelTeachBooster = 6;
constexpr auto kStageClearSound = "sounds/battle_stage_clear.mp3";
constexpr auto kStageWinSound = "sounds/battle_stage_win.mp3";
constexpr auto kFireworkSound = "sounds/ui_firework.mp3";
constexpr auto kNoMoveSound = "sounds/battle_nomove.mp3";
constexpr auto kFireworkParticle = "dabaoshi_yanhua";
constexpr auto kTrailParticle = "xbs_js";
constexpr auto kChangeParticle = "shencheng";
// The bonus particle at the move counter when the general constants name none.
constexpr auto kDefaultBonusParticle = "xbs_guanqia_xing";
// The banner's animation raises an event of this name, and playVictory answers it with the
// firework particle and sound.
constexpr auto kFireworkEvent = "lizi";
constexpr auto kNoMoveAnimation = "nomove";
// Scheduling and both places that unschedule the bonus tick must use this same key, or the tick
// would keep running.
constexpr auto kSuperTimeKey = "supertime";
constexpr auto kResetPromptRefresh = "ResetAlreadyPromptItem";
constexpr int kClosingAction = 564;
constexpr float kVictoryDelay = 0.5f;
constexpr float kSuperTimeEvery = 0.2f;
// The interval spaces the firing: the first special goes off after 0.15 seconds, the second after
// 0.30, and so on.
constexpr float kEmptyBonusDelay = 0.2f, kFiringDelay = 0.8f, kFiringInterval = 0.15f;
// convertForBonus uses the flight time twice, for the trail's move and for the delay before the
// piece turns. Both must stay equal, or the piece changes before or after the trail lands.
constexpr float kTrailFlight = 0.4f, kTrailLinger = 0.4f, kBonusParticleLife = 0.2f;
constexpr float kAfterLastFire = 0.5f;
constexpr float kClosingExtra = 0.3f;
constexpr float kWinMusicVolume = 0.1f;
constexpr float kLoseDelay = 1.0f;
constexpr float kNoMoveRise = 100.0f, kComboRise = 150.0f;
constexpr int kAppearZ = 100;
constexpr int kBonusParticleZ = 101, kTrailZ = 100, kChangeZ = 99, kNoMoveZ = 200, kComboZ = 500;
// The four scan orders of the firing.
constexpr int kScanOrders = 4;
// Mascot reactions.
constexpr int kMascotCheer = 0, kMascotBigCombo = 1, kMascotOutOfMoves = 4;
// Combos of three or more show a banner, rows 0 to 4; five or more also make the mascot react.
constexpr int kComboMin = 3, kComboMascot = 5, kComboRows = 4;
// First-attempt landmark values: under way, won at once.
constexpr int kLandmarkUnderWay = 2, kLandmarkWonFirst = 1;

bool isSpecial(CandyAndTargetID k) {
    // Each family covers six consecutive kinds. The colour bomb is left out on purpose, because
    // isFirable adds it and skipSettle scores it at its own rate.
    return (k >= kind::VerticalStripe && k <= kind::VerticalStripe + 5) ||
           (k >= kind::HorizontalStripe && k <= kind::HorizontalStripe + 5) || (k >= kind::Bomb && k <= kind::Bomb + 5);
}

// Decides whether the bonus may fire the piece in a cell. A special or colour bomb stays put on a
// FlipFloorDown floor, and under a Charger or one of the four treasure box kinds.
bool isFirable(PlayLevel& level, int row, int column) {
    const CandyAndTargetID k = level.pieceKind(row, column);
    if (!isSpecial(k) && k != kind::ColourBomb)
        return false;
    if (level.bottomKind(row, column) == kind::FlipFloorDown)
        return false;
    const CandyAndTargetID t = level.topKind(row, column);
    return !((t >= kind::TreasureBox && t <= kind::TreasureBox + 3) || t == kind::Charger);
}

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

// Positions are in the form's own coordinates, so world points must be converted first. The result
// is null without a form or when the particle cannot be created; callers that animate it test for
// that.
eng::Node* particleAt(zq::UIBase* form, const std::string& name, eng::Vec2 at, int z) {
    if (!form)
        return nullptr;
    auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(name);
    if (!group)
        return nullptr;
    group->setPosition(at);
    form->addChild(group, z);
    return group;
}

} // namespace

// Empty until something is assigned through the returned reference, which is why handOver tests it
// before calling.
std::function<void()>& GamePlayLayer::leaveToMap() {
    static std::function<void()> leave;
    return leave;
}

// Both handOver and showWinForm open forms through this function, so replacing it through the
// reference changes how the level's closing forms are opened.
std::function<zq::UIBase*(const std::string&)>& GamePlayLayer::formOpener() {
    static std::function<zq::UIBase*(const std::string&)> opener = [](const std::string& name) {
        return zq::UIManager::getInstance().popUpFormByName(name, false);
    };
    return opener;
}

// Tries the names in order and stops at the first form that opens. An empty list goes straight to
// the map, which showWinForm uses when its own form is missing.
zq::UIBase* GamePlayLayer::handOver(std::initializer_list<const char*> forms) {
    for (const char* name : forms) {
        if (zq::UIBase* form = formOpener()(name))
            return form;
    }
    // None of the forms is in this build: the level still ends, back on the map.
    if (leaveToMap())
        leaveToMap()();
    return nullptr;
}

// ---------------------------------------------------------------- win

void GamePlayLayer::settleTeach(int level) {
    // A booster tutorial counts as learnt only once its level is won; a lost try shows it again.
    GuideManager* guide = GuideManager::getInstance();
    guide->setTeachOver(level);
    // Past this point only a win on the newest level counts; winning an old level again must not
    // switch the pre-level tutorials on or off.
    if (level != LevelManager::getInstance().getUnlockLevelId())
        return;
    if (level == kPreLevelTeachFrom) {
        guide->setEnterItemTeachEnable(true);
    } else if (level == kPreLevelTeachUntil) {
        guide->setEnterItemTeachEnable(false);
        guide->setNextItemTeach(kPreLevelTeachBooster, kPreLevelTeachUntil + 1);
    } else {
        guide->checkNextLevelIsItemTeach(level);
    }
}

// Starts the end of a won level: locks the board, refunds energy, records the first-try mark,
// reports the win and then plays the banner after half a second. The bonus comes later, once the
// banner has raised victoryMark.
void GamePlayLayer::showWin() {
    LevelController* c = controller();
    if (!c)
        return;
    playSound(kStageClearSound);
    // Once this is set, playComboAnimation shows no further banners over the victory.
    c->finished = true;
    level_->setBoardTouchEnable(false);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kResetPromptRefresh, true);

    auto& data = GameData::getInstance();
    switch (static_cast<LevelManager::Type>(LevelManager::_nowBattleType)) {
    case LevelManager::Type::Main:
        // Lowering the mark along with the refund makes sure one spent point is returned once; a
        // second pass would find it cleared.
        if (data.energySpent) {
            data.energySpent = false;
            data.setTowerPower(data.getTowerPower() + 1);
        }
        settleTeach(c->getLevel().levelId);
        break;
    case LevelManager::Type::Daily:
        // The daily entries are given back by the daily map's service; an energy point spent is refunded, and the
        // mark stays.
        if (data.energySpent)
            data.setTowerPower(data.getTowerPower() + 1);
        break;
    case LevelManager::Type::WeekEvent: break;
    }

    auto& levels = LevelManager::getInstance();
    const int level = c->getLevel().levelId;
    int landmark = 0;
    if (level == levels.getUnlockLevelId() && LevelManager::_nowBattleType != int(LevelManager::Type::Daily) &&
        data.getUserGoldLandmark(level) == kLandmarkUnderWay) {
        // Reached only on the newest level, outside the daily mode, while the mark still says the
        // first attempt is under way. The stored mark then changes, so a later win of the same
        // level reports 0.
        data.setUserGoldLandmark(level, kLandmarkWonFirst);
        landmark = 1;
    }
    // Reported before the bonus begins, so c->moves still holds what the player had left.
    DcUtil::finishLevel(c->moves, landmark);
    battleUiIcon(kMascotCheer, true);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kVictoryDelay), eng::CallFunc::create([this] { playVictory(); })}));
}

void GamePlayLayer::playVictory() {
    auto* form = dynamic_cast<zq::UICustomBase*>(hud());
    // The animation can end after the layer is gone. The weak reference is tested first, and the
    // captured this is used only when it is still alive.
    auto done = [weak = eng::Weak<eng::Node>(this), this] {
        if (!weak.get())
            return;
        // The banner, its rays and the dim go with the fireworks, so the bonus that follows plays in view.
        if (auto* f = dynamic_cast<zq::UICustomBase*>(hud())) {
            for (const char* name :
                 {battle::kVictoryFireworks, battle::kVictoryBanner, battle::kVictoryRays, battle::kVictoryShade})
                f->hide(name);
        }
        if (LevelController* c = controller())
            c->victoryMark = true;
    };
    zq::UIBase* banner = form ? form->element(battle::kVictoryBanner) : nullptr;
    if (form) {
        form->show(battle::kVictoryBanner);
        form->show(battle::kVictoryFireworks);
        form->show(battle::kVictoryRays);
        form->show(battle::kVictoryShade);
    }
    if (banner)
        banner->runEnterAction();
    zq::AniPlayer* player = banner ? zorm::CommonTools::getAnimation(banner) : nullptr;
    // Without a banner or an animation the action falls back to 0, and playOnceThen is still
    // called, since its ending is what raises victoryMark here.
    int action = player && player->getPlayer() ? player->getPlayer()->getActionID() : 0;
    zorm::playOnceThen(
        player, action, kFireworkEvent,
        [this] {
            playSound(kFireworkSound);
            auto* f = dynamic_cast<zq::UICustomBase*>(hud());
            zq::UIBase* at = f ? f->element(battle::kVictoryFireworks) : nullptr;
            if (auto* group =
                    at ? zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kFireworkParticle)
                       : nullptr)
                at->addChild(group, -1);
        },
        done);
}

// ---------------------------------------------------------------- the end-of-level bonus

void GamePlayLayer::processSuperTime() {
    // Prepares the bonus: lists the plain pieces that may turn, fixes how many will, marks the
    // board busy and starts the tick. While bonusBusy_ is set, further calls do nothing.
    LevelController* c = controller();
    if (!c || bonusBusy_)
        return;
    bonusCandidates_.clear();
    for (int row = 0; row < Board::kSize; ++row) {
        for (int column = 0; column < Board::kSize; ++column) {
            const CandyAndTargetID k = level_->pieceKind(row, column);
            if (k < kind::Red || k > kind::Purple)
                continue;
            // Pieces covered by any top or lying on a FlipFloorDown floor are passed over, so a
            // move is not spent on a piece that isFirable could reject for its floor or top.
            if (level_->topKind(row, column) != 0 || level_->bottomKind(row, column) == kind::FlipFloorDown)
                continue;
            bonusCandidates_.push_back({row, column});
        }
    }
    // bonusTick lowers c->moves one at a time, so the starting number is kept here for skipSettle
    // to pay out in full.
    bonusMovesAtStart_ = c->moves;
    // Each move needs a piece of its own: with 12 moves and 8 plain pieces, 8 are turned and 4
    // moves stay unspent.
    bonusLeft_ = std::min(c->moves, int(bonusCandidates_.size()));
    level_->setBusy(true);
    bonusBusy_ = true;
    // With no moves or no plain piece there is nothing to turn, but specials already on the board
    // are still fired. The tag lets skipSettle stop this waiting step.
    if (bonusLeft_ < 1) {
        auto* step = eng::Sequence::create({eng::DelayTime::create(kEmptyBonusDelay), eng::CallFunc::create([this] {
                                                processForWinWithType(int(eng::random::lrand48() % kScanOrders),
                                                                      kFiringInterval);
                                            })});
        step->setTag(kBonusActionTag);
        runAction(step);
        return;
    }
    changeSkipSettleBtnState(true);
    schedule([this](float) { bonusTick(); }, kSuperTimeEvery, kSuperTimeKey);
}

eng::Vec2 GamePlayLayer::movesLabelInHud() const {
    auto* form = hud();
    auto* label = form ? form->findChildByName(battle::kHudForm, battle::kMovesLabel) : nullptr;
    if (!form || !label)
        return {};
    // The label sits deeper in the form, so its origin goes through world space to reach the HUD's
    // coordinates, where the particles are added.
    return form->convertToNodeSpace(label->convertToWorldSpace({}));
}

// Each tick spends one move on one random piece; the tick after the last one hands over to the
// firing. With 3 moves, the ticks at 0.2, 0.4 and 0.6 seconds turn pieces, the tick at 0.8 starts
// the wait, and the firing begins at about 1.6.
void GamePlayLayer::bonusTick() {
    LevelController* c = controller();
    if (!c || c->bonusSkipped) {
        unschedule(kSuperTimeKey);
        return;
    }
    if (bonusLeft_ > 0) {
        const eng::Vec2 start = movesLabelInHud();
        std::string bonusParticle = kDefaultBonusParticle;
        // The general constants may name another particle; the default stays when they are missing
        // or the text is empty.
        if (auto* general =
                zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
            general && !general->getGeneralData().text11.empty())
            bonusParticle = general->getGeneralData().text11;
        if (eng::Node* spark = particleAt(hud(), bonusParticle, start, kBonusParticleZ))
            spark->runAction(
                eng::Sequence::create({eng::DelayTime::create(kBonusParticleLife), eng::RemoveSelf::create()}));
        // bonusLeft_ starts no larger than the list and both shrink by one together, so this
        // mainly guards the range of randomInt below.
        if (bonusCandidates_.empty())
            return;
        const int pick = eng::random::randomInt(0, int(bonusCandidates_.size()) - 1);
        const Cell cell = bonusCandidates_[pick];
        // Taking the cell off the list keeps two moves from landing on the same piece.
        bonusCandidates_.erase(bonusCandidates_.begin() + pick);
        --bonusLeft_;
        // The piece is marked at once although it turns only when the trail arrives, so it does
        // not pass for an idle piece in between.
        level_->setPieceState(cell.row, cell.column, BoxSprite::State::Animating);
        level_->reduceMoveCount(1);
        updateMoveCountUI();
        convertForBonus(cell, start);
        return;
    }
    // The bonus's own busy mark goes down before the 0.8 second wait; from here on the states of
    // the picked pieces have to keep the board from looking idle.
    lowerBonusBusy();
    auto* step =
        eng::Sequence::create({eng::DelayTime::create(kFiringDelay), eng::CallFunc::create([this] {
                                   // The remainder gives an order from 0 to 3, so the direction in
                                   // which the specials go off differs from win to win.
                                   processForWinWithType(int(eng::random::lrand48() % kScanOrders), kFiringInterval);
                               })});
    step->setTag(kBonusActionTag);
    runAction(step);
    unschedule(kSuperTimeKey);
}

eng::Vec2 GamePlayLayer::cellInWorld(Cell cell) const {
    Board* board = level_ ? level_->currentBoard() : nullptr;
    // The middle of a cell is half a cell past its corner: column 2, row 0 gives x = 2.5 and y =
    // 0.5 cell sizes. Without a board this point is returned unconverted.
    const eng::Vec2 centre{cell.column * kCellSize + kCellSize / 2, cell.row * kCellSize + kCellSize / 2};
    return board ? board->convertToWorldSpace(centre) : centre;
}

// Sends a trail from the move counter to the cell and turns the piece into a special on arrival.
// Two positions are needed: the HUD's coordinates for the particles and the world's for the board
// event.
void GamePlayLayer::convertForBonus(Cell cell, eng::Vec2 from) {
    zq::UIBase* form = hud();
    const eng::Vec2 centre = cellInWorld(cell);
    const eng::Vec2 target = form ? form->convertToNodeSpace(centre) : centre;
    if (eng::Node* trail = particleAt(form, kTrailParticle, from, kTrailZ)) {
        trail->runAction(eng::Sequence::create({eng::MoveTo::create(kTrailFlight, target),
                                                eng::DelayTime::create(kTrailLinger), eng::RemoveSelf::create()}));
    }
    // The piece turns when the trail reaches it, whether or not the trail could be drawn.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kTrailFlight), eng::CallFunc::create([this, cell, target, centre] {
             LevelController* c = controller();
             // This action carries no tag, so skipSettle cannot stop it. The flag check is what
             // keeps a trail already in flight from turning a piece after the skip.
             if (!c || c->bonusSkipped)
                 return;
             particleAt(hud(), kChangeParticle, target, kChangeZ);
             const int r = c->getRandom().random(5, 7);
             // With r at 5, 6 or 7 the kind rises by 49, 59 or 69: kind 1 becomes 50, 60 or 70,
             // and kind 2 becomes 51, 61 or 71. The new kind therefore keeps the plain piece's
             // place within its family.
             const CandyAndTargetID turned = level_->pieceKind(cell.row, cell.column) + 10 * r - 1;
             level_->turn(cell.row, cell.column, turned);
             GameBoardEvent step(GameBoardEvent::EVENT_STEP);
             step.kinds.push_back(turned);
             // The event takes the world position, not the HUD one used for the particle just
             // above.
             step.positions.push_back(centre);
             step.dispatch();
             showTurned(cell, turned);
         })}));
}

// The turned piece waits to be fired (state 6), which keeps the board busy: without it the controller would start
// the bonus again on the idle board between the last turn and the firing. Its appearing animation (the kind's
// second animation in the element table), when it has one, plays first with the piece hidden.
void GamePlayLayer::showTurned(Cell cell, CandyAndTargetID turned) {
    Board* board = level_ ? level_->currentBoard() : nullptr;
    BoxSprite* piece = board ? board->getCandy(cell.row, cell.column, false) : nullptr;
    if (!piece)
        return;
    const auto* elements =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDElementData>(zorm::RunDataManager::ELEMENT);
    const zorm::Element* record = elements ? elements->getElementByType(turned) : nullptr;
    const std::optional<zq::AnimationID> appear = record ? PlayEffectLogic::animationOf(record->anim5) : std::nullopt;
    // Without an appearing animation the piece goes straight to the waiting state.
    if (!appear) {
        piece->setState(BoxSprite::State::Exploding);
        return;
    }
    // While hidden, the piece has a state other than idle, so the board stays busy until the
    // animation ends and the callback makes it visible and ready to fire.
    piece->setState(BoxSprite::State::Removing);
    piece->setVisible(false);
    // The piece may be removed while its animation plays, so the callback holds it weakly.
    eng::Weak<BoxSprite> weak(piece);
    PlayEffectLogic::showAnimatonEffect(board, *appear, piece->getPosition(), kAppearZ, false,
                                        [weak] {
                                            if (BoxSprite* p = weak.get()) {
                                                p->setVisible(true);
                                                p->setState(BoxSprite::State::Exploding);
                                            }
                                        },
                                        {});
}

void GamePlayLayer::lowerBonusBusy() {
    // The flag makes repeated calls harmless and keeps this from clearing a busy mark that the
    // bonus did not set. That matters because the tick, the firing's end and the skip each call
    // it.
    if (!bonusBusy_)
        return;
    bonusBusy_ = false;
    if (level_)
        level_->setBusy(false);
}

// Collects the specials in one of four scan orders, fires them one after another, and ends the
// bonus when the last has gone.
void GamePlayLayer::processForWinWithType(int order, float interval) {
    if (!level_ || !controller())
        return;
    // Order 0 runs both rows and columns upwards, 1 reverses the rows, 2 reverses the columns and
    // 3 reverses both, starting from the last row and last column.
    const bool outerDown = order == 1 || order == 3, innerDown = order == 2 || order == 3;
    std::vector<Cell> firable;
    for (int i = 0; i < Board::kSize; ++i) {
        const int a = outerDown ? Board::kSize - 1 - i : i;
        for (int j = 0; j < Board::kSize; ++j) {
            const int b = innerDown ? Board::kSize - 1 - j : j;
            if (!isFirable(*level_, a, b))
                continue;
            // Each collected piece is put into the waiting state now, not when its turn comes, so
            // the board stays busy through the whole firing. The list is fixed here; a special
            // that appears later is not added.
            level_->setPieceState(a, b, BoxSprite::State::Exploding);
            firable.push_back({a, b});
        }
    }
    // Shared by the two endings, the empty list and the last piece's leaving, so both raise
    // bonusDone and lower the busy mark.
    auto finish = [this] {
        level_->processAfterWin();
        if (LevelController* lc = controller())
            lc->bonusDone = true;
        // With nothing left to fire the bonus's own busy mark goes with the bonus-done flag.
        lowerBonusBusy();
    };
    if (firable.empty()) {
        finish();
        return;
    }
    eng::Weak<eng::Node> self(this);
    for (std::size_t i = 0; i < firable.size(); ++i) {
        const Cell cell = firable[i];
        std::function<void()> gone;
        // Only the last piece in the list gets a callback; the others are fired with an empty
        // function. With 3 pieces the shots come at 0.15, 0.30 and 0.45 seconds, and the bonus
        // ends half a second after the third has gone.
        if (i + 1 == firable.size()) {
            // The last one's leaving ends the bonus. A board torn down with the scene must not end it.
            gone = [self, this, finish] {
                if (!self.get())
                    return;
                runAction(
                    eng::Sequence::create({eng::DelayTime::create(kAfterLastFire), eng::CallFunc::create(finish)}));
            };
        }
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(float(i + 1) * interval), eng::CallFunc::create([this, cell, gone] {
                 // These delayed shots have no tag either, so each one checks for a skip itself
                 // before firing.
                 if (LevelController* lc = controller(); lc && lc->bonusSkipped)
                     return;
                 level_->fire(cell.row, cell.column, gone);
             })}));
    }
}

void GamePlayLayer::processAfterWin() {
    // Raises the same mark as the end of the victory banner, so it makes no difference which of
    // them comes first.
    if (LevelController* c = controller())
        c->victoryMark = true;
}

// ---------------------------------------------------------------- skip

void GamePlayLayer::changeSkipSettleBtnState(bool shown) {
    auto* form = dynamic_cast<zorm::UIFormGame*>(hud());
    if (!form)
        return;
    // The hint and the button's touch follow the argument. The booster buttons are hidden when the
    // skip appears but not brought back when it goes, and the title bar is hidden in both cases.
    form->show(battle::kSkipHint, shown);
    if (shown)
        form->hidePropBtnForSkipSettle();
    if (auto* skip = form->element(battle::kSkipButton))
        skip->setEnableUserTouch(shown);
    form->hide(battle::kTitleBar);
}

// Cuts the bonus short: stops what is pending, takes the moves away, pays their worth as score and
// settles the level. Once the win form is up it does nothing.
void GamePlayLayer::skipSettle() {
    LevelController* c = controller();
    if (!c || hasWinForm())
        return;
    zq::SoundManager::getInstance().setAllSoundStop();
    // This stops only the tagged waiting step. Trails and shots already scheduled run on and give
    // up when they see bonusSkipped, so the flag is needed as well.
    stopActionByTag(kBonusActionTag);
    unschedule(kSuperTimeKey);
    c->bonusSkipped = true;
    // Adding the negative of the current count brings the moves to zero. The payout below
    // therefore has to use the number saved at the start.
    level_->addMoves(-c->moves, true);
    updateMoveCountUI();
    // What the moves left at the bonus's start were worth, and every special still on the board.
    int bonus = kSkipPerMove * bonusMovesAtStart_;
    {
        for (int i = 0; i < Board::kCells; ++i) {
            // The single index counts through the rows: the first kSize values are row 0, and
            // kSize + 2 is row 1, column 2.
            const int row = i / Board::kSize, column = i % Board::kSize;
            const CandyAndTargetID k = level_->pieceKind(row, column);
            if (k == 0)
                continue;
            // Plain pieces are stopped too, not just the ones that score, so that nothing is left
            // moving when the level settles.
            level_->stopPiece(row, column);
            // Pieces turned before the skip count here as specials on top of their move. Starting
            // with 10 moves, with 3 specials and one colour bomb on the board, the bonus is 10
            // times kSkipPerMove, 3 times kSkipPerSpecial and one kSkipPerColourBomb.
            if (isSpecial(k))
                bonus += kSkipPerSpecial;
            else if (k == kind::ColourBomb)
                bonus += kSkipPerColourBomb;
        }
    }
    lowerBonusBusy();
    c->addScore(bonus);
    updateScoreUI();
    // Comes last, after the score is complete and the busy mark is down.
    level_->settle();
}

// ---------------------------------------------------------------- the win form

bool GamePlayLayer::hasWinForm() const {
    // Serves as the "already finished" test for skipSettle, showWinLayer and afterClosing, so that
    // the ending is not run twice.
    return zq::UIManager::getInstance().getPopUpForm(battle::kWinForm) != nullptr;
}

// Stops the level's update, sends the goals panel and the event holder away, and waits for the
// board's closing before afterClosing opens the win form.
void GamePlayLayer::showWinLayer() {
    if (hasWinForm() || !level_)
        return;
    level_->stopUpdate();
    if (auto* form = dynamic_cast<zq::UICustomBase*>(hud())) {
        if (zq::UIBase* goals = form->element(battle::kGoalsPanel))
            zq::PlimoActionDataManager::getInstance().runActionByNode(goals, kClosingAction, -1);
        if (zq::UIBase* event = form->element(battle::kEventHolder))
            event->runOutAction();
    }
    // showClosing starts the closing and returns how long it takes; the extra 0.3 seconds leave a
    // short pause. A closing of 1.2 seconds brings the win form after 1.5.
    const float delay = level_->showClosing() + kClosingExtra;
    // The streak callback may be unset, and daily levels do not count towards a streak.
    if (auto& streakWon = seam::streakManager().checkStreakForWin;
        streakWon && LevelManager::_nowBattleType != int(LevelManager::Type::Daily))
        streakWon();
    runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([this] { afterClosing(); })}));
}

void GamePlayLayer::afterClosing() {
    // Checked again because the form may have been opened during the wait.
    if (hasWinForm())
        return;
    zq::Tools::pushFunctionToPlimoThread([] { bridge::host().closeBanner(); });
    zq::UIManager::getInstance().removePopUpFormByName(battle::kPauseForm);
    playSound(kStageWinSound);
    // The music is turned down so that the win sound stands out.
    zq::SoundManager::getInstance().setMusicVolume(kWinMusicVolume);
    // The battle pass counts the newest main level; a tower level is always the tower's newest stage.
    auto& levels = LevelManager::getInstance();
    const auto type = static_cast<LevelManager::Type>(LevelManager::_nowBattleType);
    // With level 20 as the newest main level, winning 20 counts but replaying 12 does not. Daily
    // levels do not count at all.
    const bool newest = (type == LevelManager::Type::Main && levels.selectedLevel() == levels.getUnlockLevelId()) ||
                        type == LevelManager::Type::WeekEvent;
    if (auto& pass = play::levelFeatures().newestLevelWon; pass && newest)
        pass();
    showWinForm();
    level_->setBoardTouchEnable(true);
}

// Counts the win first, then opens the form, so the count does not depend on the form being
// available.
void GamePlayLayer::showWinForm() {
    // First victory counts one win a day, of the newest main level or of an event level.
    if (auto& countWin = seam::firstVictoryManager().countWin)
        countWin(LevelManager::getInstance().isNewestUnlockLv(), LevelManager::_nowBattleType);
    if (!formOpener()(battle::kWinForm)) {
        // Without the win form the level's result is still kept before the map opens.
        if (LevelController* c = controller()) {
            auto& levels = LevelManager::getInstance();
            // A won level is stored with at least one star: a starCount_ of 0 is saved as 1, and 3
            // stays 3.
            levels.setLevelStarCount(c->getLevel().levelId, std::max(1, starCount_));
            levels.setLevelScore(c->getLevel().levelId, c->score);
            levels.save();
        }
        handOver({});
    }
}

// ---------------------------------------------------------------- out of moves, reshuffle failure

void GamePlayLayer::showMoreForm() {
    LevelController* c = controller();
    if (!c)
        return;
    c->finished = true;
    level_->setBoardTouchEnable(false);
    // Cleared so that the cascade cut off by the loss does not add to a combo after a revive.
    c->cascadeCount = 0;
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->popupGameStepEnd();
    zq::Tools::pushFunctionToPlimoThread([] { bridge::host().closeBanner(); });

    // Runs after the delay or the banner, when the layer may already be gone; the weak reference
    // is tested before anything else.
    auto offer = [weak = eng::Weak<eng::Node>(this), this] {
        if (!weak.get())
            return;
        // Open pop-ups go first, since clearing them after handOver would also take away the form
        // it has just opened.
        zq::UIManager::getInstance().removeAllPopUpForm();
        if (UserProperties::getInstance().failLevelTime)
            unschedule("leveltime");
        // Declined, the revive offer leads on to the level-failed form; without it that form comes at once.
        handOver({battle::kReviveForm, battle::kFailForm});
        battleUiIcon(kMascotOutOfMoves, true);
    };
    // Moves left over mean that the "no more moves" banner would be wrong, so the offer simply
    // comes after a second.
    if (c->moves > 0) {
        // A step bomb ended the level with moves left.
        runAction(eng::Sequence::create({eng::DelayTime::create(kLoseDelay), eng::CallFunc::create(offer)}));
        return;
    }
    // The banner may be null if its animation is missing; the checks around it and the weak
    // reference allow for that.
    zq::AniPlayer* noMove = zq::AniPlayer::create(kNoMoveAnimation, 0);
    if (noMove) {
        const auto& view = eng::Director::getInstance().getView();
        // Centred across the visible width and 100 units above the middle of the design height: a
        // 640 by 1136 view puts it at 320, 668.
        noMove->setPosition({view.getVisibleSize().width / 2, view.getDesignResolutionSize().height / 2 + kNoMoveRise});
        if (zq::UIBase* form = hud())
            form->addChild(noMove, kNoMoveZ);
        else
            addChild(noMove, kNoMoveZ);
    }
    playSound(kNoMoveSound);
    eng::Weak<eng::Node> banner(noMove);
    zorm::playOnceThen(noMove, 0, [offer, banner] {
        offer();
        // The removal is queued instead of done on the spot, because the player is still inside
        // its own callback here and must not be destroyed under it.
        zq::Tools::pushFunctionToPlimoThread([banner] {
            if (eng::Node* b = banner.get())
                b->removeFromParent();
        });
    });
}

// Ends a level whose board cannot be reshuffled. Unlike showMoreForm it goes straight to the fail
// form, without offering a revive.
void GamePlayLayer::showFailFormByShuffle() {
    LevelController* c = controller();
    if (!c)
        return;
    c->finished = true;
    level_->setBoardTouchEnable(false);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLoseDelay), eng::CallFunc::create([] { handOver({battle::kFailForm}); })}));
}

// ---------------------------------------------------------------- revives

namespace {

bool stepBombAtZero(const LevelController& c) {
    Board* board = c.getCurrentBoard();
    if (!board)
        return false;
    // The kind is tested first and the cast confirms that the piece really has a counter. One step
    // bomb at zero or below is enough.
    for (const auto& piece : board->pieces)
        if (kind::isStepBomb(piece->getType()))
            if (auto* counter = dynamic_cast<const StepCounter*>(piece.get()); counter && counter->stepsLeft() <= 0)
                return true;
    return false;
}

} // namespace

// Reopens a lost level: gives the moves, resets a step bomb that ran out, adds time on a timed
// level, and takes back the finished flag and the touch lock set by showMoreForm.
void GamePlayLayer::revive(CandyAndTargetID moveBonus) {
    LevelController* c = controller();
    if (!c || !level_)
        return;
    // Read before the moves arrive: with moves again the level no longer reads as over.
    const bool bombAtZero = stepBombAtZero(*c);
    changeEmoji(EmojiState::Normal);
    c->resetMovesTink();
    // The extra moves are granted through the same path as other boosters; the false in the pair
    // goes along with the booster's kind.
    useProps({{moveBonus, false}});
    // Without this, a bomb still standing at zero would remain so after the revive.
    if (bombAtZero)
        c->resurgenceStepBomp();
    if (c->timed)
        c->addTime(kReviveSeconds, true);
    // Comes after moves, bomb and time are in place, so play resumes on a level that is no longer
    // lost.
    c->finished = false;
    level_->setBoardTouchEnable(true);
}

// ---------------------------------------------------------------- combo banners

void GamePlayLayer::playComboAnimation(int count) {
    LevelController* c = controller();
    // Short cascades show nothing, and a finished level gets no banner over its ending.
    if (!c || count < kComboMin || c->finished)
        return;
    // A count of 3 gives row 0, 5 gives row 2, and 7 or more stay at row 4, the last one.
    showComboAniByIndex(std::min(count - kComboMin, kComboRows), {});
    if (count >= kComboMascot)
        battleUiIcon(kMascotBigCombo, false);
    // Starts the count afresh, so the next banner needs a new run of at least three.
    c->cascadeCount = 0;
}

// Plays the table's banner and sound for a row, then calls done if one was given. A missing table
// or row leaves the player null, and every step below allows for that.
void GamePlayLayer::showComboAniByIndex(int row, std::function<void()> done) {
    const auto* combos = zorm::RunDataManager::getInstance().getRunData<zorm::RDComboData>(zorm::RunDataManager::COMBO);
    const zorm::Combo* combo = combos ? combos->getComboByType(row) : nullptr;
    zq::AniPlayer* player = nullptr;
    // A first word of -1 is a row without a banner.
    if (combo && combo->kinds.size() >= 2 && combo->kinds[0] >= 0)
        player = zq::AniPlayer::create(zq::AnimationID(combo->kinds[0], combo->kinds[1]));
    // The sound does not depend on the banner: a row without an animation can still be heard.
    if (combo && !combo->sound.empty())
        zq::SoundManager::getInstance().playSound(combo->sound, false, 1.0f, nullptr);
    if (player) {
        const auto& view = eng::Director::getInstance().getView();
        // Placed like the no-move banner but 150 units above the middle, so a 640 by 1136 view
        // gives 320, 718.
        player->setPosition({view.getVisibleSize().width / 2, view.getDesignResolutionSize().height / 2 + kComboRise});
        if (zq::UIBase* form = hud())
            form->addChild(player, kComboZ);
        else
            addChild(player, kComboZ);
    }
    // A banner the table lacks still lets the level go on.
    eng::Weak<eng::Node> banner(player);
    // done and the weak banner are captured by value, because this method has returned long before
    // the animation ends.
    zorm::playOnceThen(player, player && player->getPlayer() ? player->getPlayer()->getActionID() : 0, [done, banner] {
        if (done)
            done();
        // Queued for the same reason as in showMoreForm: the player must outlive the callback it
        // is running.
        zq::Tools::pushFunctionToPlimoThread([banner] {
            if (eng::Node* b = banner.get())
                b->removeFromParent();
        });
    });
}
