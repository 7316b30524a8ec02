#include "Classes/play/GamePlayLayer.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/action/Actions.h"
#include "engine/io/Store.h"

#include <algorithm>

namespace {

// Timers and refreshes of the level's start.
constexpr auto kLevelTimeKey = "leveltime";
constexpr auto kCheckNoPopFormKey = "checkNoPopForm";
constexpr float kCheckNoPopFormEvery = 0.1f;
constexpr auto kRefreshForGameLayer = "RefreshForGamelayer";
constexpr auto kUpdatePropsRefresh = "updatePropsUI";
constexpr auto kDailyPlayKey = "EveryDayPlayGameTimes";
// The fifth level of a day is counted in the statistics.
constexpr int kDailyPlayCounted = 4;
constexpr auto kDailyPlayEvent = GameInfoStats::StatsEventType::PlayFive;
constexpr float kNextStepAfterExtraMoves = 2.5f;
constexpr float kNoticeDelay = 0.2f;
constexpr float kGoalItemGrow = 0.3f;
constexpr int kGoalItemZ = 100;
// Two goals sit apart: in the pop-up by 60 units each way, on the HUD by 40.
constexpr float kPopupPairOffset = 60.0f;
// The lucky shop is offered after two losses in a row to a player with more than 500 coins, its kind by coins.
constexpr int kLuckyShopMark = 2;
constexpr int kLuckyShopCoins = 500, kLuckyShopMid = 800, kLuckyShopHigh = 1000;
constexpr float kMusicVolumeAfterLevel = 0.6f;

GamePlayLayer::LevelChoice choiceFor(int battleType) {
    auto& levels = LevelManager::getInstance();
    switch (static_cast<LevelManager::Type>(battleType)) {
    case LevelManager::Type::Main: {
        // A game scene entered with no level chosen plays the first.
        int id = std::max(levels.selectedLevel(), 1);
        int seed = levels.levelSeed();
        // A stored seed serves one start only.
        levels.setLevelSeed(0);
        return {id, seed, id};
    }
    case LevelManager::Type::WeekEvent: return {levels.selectedLevel(), 0, levels.selectedLevel()};
    case LevelManager::Type::Daily: return {levels.selectedLevel(), 0, levels.selectedLevel()};
    }
    return {1, 0, 1};
}

} // namespace

GamePlayLayer* GamePlayLayer::_instance = nullptr;
int GamePlayLayer::luckyShopKind = 0;

PlayLevelFactory& GamePlayLayer::levelFactory() {
    static PlayLevelFactory factory;
    return factory;
}

GamePlayLayer::PropsApplier& GamePlayLayer::propsApplier() {
    static PropsApplier applier;
    return applier;
}

GamePlayLayer* GamePlayLayer::create() {
    return eng::createAutoreleased<GamePlayLayer>();
}

GamePlayLayer::GamePlayLayer() = default;

GamePlayLayer::LevelChoice GamePlayLayer::chooseLevel() {
    return choiceFor(LevelManager::_nowBattleType);
}

bool GamePlayLayer::init() {
    if (!eng::Layer::init())
        return false;
    lastClearedColumn_ = lastClearedRow_ = 0;
    lastClearedBoard_ = -1;
    _instance = this;
    BoardHost::install(this);

    LevelChoice choice = chooseLevel();
    code_ = choice.code;
    // The failed-attempt count belongs to one level: a different level starts it again.
    if (auto& levels = LevelManager::getInstance(); levels.sameLevelTriesOf != choice.code) {
        levels.sameLevelTriesOf = choice.code;
        levels.sameLevelTries = 0;
    }
    if (levelFactory())
        level_ = levelFactory()(choice.levelId, choice.seed);
    initBattleuiForm();
    if (level_) {
        if (Board* board = level_->currentBoard(); board && !board->getParent())
            addChild(board);
        level_->startLevel();
        level_->setBoardTouchEnable(false);
    }
    initGoalForm();
    countEveryDayPlay();
    updateLevelTime();
    return true;
}

void GamePlayLayer::onExit() {
    eng::Layer::onExit();
}

GamePlayLayer::~GamePlayLayer() {
    zq::SoundManager::getInstance().setMusicVolume(kMusicVolumeAfterLevel);
    if (_instance == this) {
        _instance = nullptr;
        BoardHost::install(nullptr);
    }
    scoreBar_ = nullptr;
    GuideManager* guide = GuideManager::getInstance();
    guide->setItemTeachType(GamePropsType_None);
    guide->setItemTeachRunning(false);
}

zq::UIBase* GamePlayLayer::hud() const {
    return zq::UIManager::getInstance().getFormByName(LevelManager::getBattleUI());
}

eng::Node* GamePlayLayer::battleForm() const {
    return hud();
}

void GamePlayLayer::setLastRemovalCell(int row, int column, int board) {
    lastClearedRow_ = row;
    lastClearedColumn_ = column;
    lastClearedBoard_ = board;
}

// ---------------------------------------------------------------- HUD build

void GamePlayLayer::initBattleuiForm() {
    initScoreProgressBar();
    updateMoveCountUI();
    updateScoreUI();
    updateTargetInfo();
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kUpdatePropsRefresh, true);
}

// ---------------------------------------------------------------- goal pop-up and opening

void GamePlayLayer::initGoalForm() {
    if (!level_)
        return;
    if (controller()->timed) {
        openTimedLevel();
        return;
    }
    auto& ui = zq::UIManager::getInstance();
    zq::UIBase* popup = ui.popUpFormByName(battle::kGoalForm, false);
    if (!popup) {
        // No goal pop-up in this build: the opening follows at once, as if it had closed.
        zorm::nextTick(this, [this] { onGoalClosed(); });
        return;
    }
    std::vector<eng::Ptr<zq::UIBase>> items = getGoalTargetItemForms();
    auto* holder = popup->findChildByName(battle::kGoalForm, battle::kGoalPopupItems);
    const bool pair = items.size() == 2;
    // An element's own origin is its centre: the goals spread over the holder's width around it, two of them 60
    // units further apart.
    const float width = holder ? holder->getContentSize().width : 0.0f;
    const float spacing = items.empty() ? 0.0f : width / float(items.size());
    for (std::size_t i = 0; holder && i < items.size(); ++i) {
        zq::UIBase* item = items[i].get();
        float x = spacing * (float(i) + 0.5f) - width / 2;
        if (pair)
            x += i == 0 ? -kPopupPairOffset : kPopupPairOffset;
        item->setPosition({x, 0.0f});
        item->setScale(0.0f);
        holder->addChild(item, kGoalItemZ);
        item->runAction(eng::ScaleTo::create(kGoalItemGrow, 1.0f));
    }
    if (auto* one = popup->findChildByName(battle::kGoalForm, battle::kGoalPopupOneRow))
        one->setVisible(!pair);
    if (auto* two = popup->findChildByName(battle::kGoalForm, battle::kGoalPopupTwoGoals))
        two->setVisible(pair);
    // The pop-up closes itself through its own actions; only then does the level open. A pop-up torn down with a
    // dying level must not start the opening, so the layer's lifetime guards it.
    popup->onExitDelegate += [weak = eng::Weak<eng::Node>(this), this](zq::UIBase*) {
        if (weak.get())
            onGoalClosed();
    };
}

void GamePlayLayer::onGoalClosed() {
    if (!level_ || opened_)
        return;
    opened_ = true;
    level_->showOpening([weak = eng::Weak<eng::Node>(this), this] {
        if (!weak.get())
            return;
        level_->setBoardTouchEnable(true);
        displayTargetByTopRight();
        if (zq::UIBase* form = hud())
            zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kRefreshForGameLayer, form,
                                                                           [this] { runLevelBeforeEvent(); });
        runFuncBeforeLevelStart();
    });
}

void GamePlayLayer::showTimedResult(int shells) {
    if (const auto& result = play::levelFeatures().timedResult)
        result(shells);
}

void GamePlayLayer::openTimedLevel() {
    // A timed level has no goal pop-up and none of the steps before the first move: its start banner, then play.
    level_->setBoardTouchEnable(false);
    opened_ = true;
    zorm::nextTick(this, [this] {
        level_->showOpening([weak = eng::Weak<eng::Node>(this), this] {
            if (!weak.get())
                return;
            showComboAniByIndex(7, [this] {
                displayTargetByTopRight();
                updateTargetInfo();
                updateMoveCountUI();
                level_->setBoardTouchEnable(true);
                controller()->settled = true;
                zorm::CommonTools::getInstance().setBusy(false);
            });
        });
    });
}

// ---------------------------------------------------------------- the chain before the first move

void GamePlayLayer::runFuncBeforeLevelStart() {
    if (LevelManager::_nowBattleType == int(LevelManager::Type::Main))
        initTeach();
    auto& runner = zq::TeachManager::getInstance();
    if (runner.getCurrentTeachIndex() < 0) {
        funcBeforeLevelStart();
        return;
    }
    // A tutorial shows the first move, so the reminder of unchosen boosters would only get in its way. The chain
    // goes on once the tutorial is over, nothing is popped up and the board has come to rest.
    reminderHandled_ = true;
    eng::Weak<eng::Node> weak(this);
    runner.setTeachEndCallback([weak, this](int) {
        zq::TeachManager::getInstance().setTeachEndCallback(nullptr);
        if (!weak.get())
            return;
        schedule(
            [this](float) {
                const LevelController* c = controller();
                if (!zq::UIManager::getInstance().getPopUpForms().empty() || (c && !c->settled))
                    return;
                unschedule(kCheckNoPopFormKey);
                funcBeforeLevelStart();
            },
            kCheckNoPopFormEvery, kCheckNoPopFormKey);
    });
}

void GamePlayLayer::initTeach() {
    if (teachChecked_)
        return;
    teachChecked_ = true;
    // An outside program driving the level, or a record being played back, must meet the board as it is.
    const bool replaying =
        game::OperateBookManager::hasInstance() &&
        game::OperateBookManager::sharedInstance().mode() == game::OperateBookManager::Mode::Replaying;
    if (LevelManager::getInstance().agentMode() || replaying)
        return;
    if (const LevelController* c = controller())
        GuideManager::getInstance()->doGuide(c->getLevel().levelId);
}

void GamePlayLayer::funcBeforeLevelStart() {
    if (!popLuckyShop())
        runLevelBeforeEvent();
}

bool GamePlayLayer::popLuckyShop() {
    auto& levels = LevelManager::getInstance();
    int coins = GameData::getInstance().getGold();
    if (levels.lossStreak() != kLuckyShopMark || coins <= kLuckyShopCoins)
        return false;
    // The shop reads its kind as it is built, and continues the chain through "RefreshForGamelayer" when done.
    luckyShopKind = coins <= kLuckyShopMid ? 0 : coins <= kLuckyShopHigh ? 1 : 2;
    zq::UIBase* shop = zq::UIManager::getInstance().popUpFormByName(battle::kLuckyShopForm, false);
    if (!shop)
        return false;
    levels.setLossStreak(0);
    return true;
}

void GamePlayLayer::runLevelBeforeEvent() {
    auto& data = GameData::getInstance();
    const int back = data.getBackMoves();
    if (back >= 1) {
        useProps({{kExtraMovesBase + back, false}});
        data.setBackMoves(back - 1);
        DcUtil::levelInfo.assisted = true;
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kNextStepAfterExtraMoves), eng::CallFunc::create([this] { countProp(); })}));
        return;
    }
    if (countProp())
        DcUtil::levelInfo.assisted = true;
}

bool GamePlayLayer::countProp() {
    // The reminder of unchosen pre-level boosters needs the rich-road start mark, which no start sets yet; so the
    // chosen pieces are placed at once.
    reminderHandled_ = true;
    auto& levels = LevelManager::getInstance();
    std::vector<StartPiece> pieces;
    for (CandyAndTargetID kind : levels.flyProps())
        pieces.push_back({kind, true});
    // The queue belongs to this start: a piece granted once is not placed again on the next level or retry.
    levels.clearFlyProps();
    // The win streak's bonus follows the chosen boosters; handing it out marks the level as started with it.
    if (auto& gift = seam::streakManager().getStreakGift)
        for (int kind : gift())
            pieces.push_back({kind, false});
    useProps(pieces);
    return !pieces.empty();
}

void GamePlayLayer::useProps(const std::vector<StartPiece>& pieces) {
    if (propsApplier()) {
        propsApplier()(*this, pieces);
        return;
    }
    // The agent and a replayed record place nothing: the record holds the level as it was played.
    if (LevelManager::getInstance().agentMode() || isRestoringRecord())
        return;
    if (pieces.empty()) {
        checkUpNotice();
        return;
    }
    if (level_ && level_->currentBoard()) {
        placeProps(pieces);
        return;
    }
    // Without the booster flights only the extra moves apply, and the notices follow at once.
    for (const StartPiece& piece : pieces) {
        if (piece.kind > kExtraMovesBase && level_) {
            level_->addMoves(piece.kind - kExtraMovesBase, true);
            updateMoveCountUI();
        }
    }
    if (pieces.empty() || GameData::getInstance().getBackMoves() < 1) {
        if (GameData::getInstance().getBackMoves() != -1 && GameData::getInstance().getBackMoves() < 1)
            GameData::getInstance().setBackMoves(-1);
        checkUpNotice();
    }
}

std::function<void(zq::UIBase*, int)>& GamePlayLayer::noticeInit() {
    static std::function<void(zq::UIBase*, int)> init;
    return init;
}

void GamePlayLayer::checkUpNotice() {
    auto& data = GameData::getInstance();
    const bool missionDone = data.missionFinishedMark;
    const bool firstAttempt = data.firstAttemptMark;
    if (!missionDone && !firstAttempt) {
        scheduleOnce([this](float) { reelPackGet({}); }, kNoticeDelay, "upnotice");
        return;
    }
    data.firstAttemptMark = false;
    scheduleOnce(
        [this, missionDone, firstAttempt](float) {
            reelPackGet([missionDone, firstAttempt] {
                auto notice = [](int kind) {
                    return [kind](zq::UIBase* form) {
                        if (auto& init = noticeInit())
                            init(form, kind);
                    };
                };
                std::vector<zorm::ChainedPopUp> chain;
                chain.push_back({battle::kUpNoticeForm, false, notice(firstAttempt ? 1 : 0)});
                if (missionDone && firstAttempt)
                    chain.push_back({battle::kUpNoticeForm, false, notice(0)});
                zorm::popUpChain(std::move(chain), {});
            });
        },
        kNoticeDelay, "upnotice");
}

void GamePlayLayer::reelPackGet(std::function<void()> then) {
    // The reel collection is never open, so the level's reel piece is never offered.
    if (then)
        then();
}

void GamePlayLayer::countEveryDayPlay() {
    auto& store = eng::KeyValueStore::getInstance();
    int played = store.getIntegerForKey(kDailyPlayKey, 0);
    if (played == kDailyPlayCounted)
        GameInfoStats::getInstance().statsEvent(kDailyPlayEvent, 0);
    store.setIntegerForKey(kDailyPlayKey, played + 1);
}

void GamePlayLayer::updateLevelTime() {
    if (!UserProperties::getInstance().failLevelTime)
        return;
    schedule([this](float) { ++levelSeconds_; }, 1.0f, kLevelTimeKey);
}

void GamePlayLayer::collectForMissions(CandyAndTargetID kind) {
    if (auto& collect = play::levelFeatures().collectPiece)
        collect(kind);
}

int GamePlayLayer::streakMoveReduction(int levelId) const {
    const auto& movesChange = seam::streakManager().movesChange;
    return movesChange ? movesChange(levelId) : 0;
}
