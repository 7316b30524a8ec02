/*
 * Runs one level's screen from start to finish: init prepares the labels, the booster bar, the
 * counters and the statistics, and onEnter then puts the gameplay layer into the board holder. The
 * code reaches the running level through the static layer instance, so its steps give up quietly
 * when no controller exists. Booster buttons are built once and kept with their state in one list,
 * which the hint, the touch lock and the skip all walk. The dice event is driven through optional
 * hooks: each move is offered to it, and its counter is refreshed from its points. Statistics must
 * be booked before the first-attempt mark is moved on, and init keeps that order.
 */
#include "Classes/play/UIFormGame.h"

#include "Classes/board/GameBoardEvent.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopFormBackKeyManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/InLevelTeach.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/SunflowerBible.h"
#include "Classes/play/UIFormPropButtonGroup.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr auto kBattleMusic = "sounds/music_battle.mp3";
constexpr float kBattleMusicVolume = 1.0f;
constexpr auto kClosePopUpRefresh = "ClosePopUpForm";
constexpr auto kResetPromptRefresh = "ResetAlreadyPromptItem";
// Timers are started and stopped by the same key: the destructor stops the first two and the skip
// button stops the banner's.
constexpr auto kContinueTimer = "GameContinueTimer";
constexpr auto kTimeLimitTimer = "updateTimeLimitProp";
constexpr auto kBannerTimer = "HideOrShowBanner";
constexpr auto kDelayBanner = "delayshowbanner";
constexpr auto kShopForm = "shop";
constexpr auto kItemUseForm = "item_use";
constexpr auto kEnterLevelTimes = "enterLevelTimes";
constexpr auto kInactiveEvent = "standby_out24h";
constexpr auto kInactiveParams = "default,default";
// One day in seconds; the inactivity event needs strictly more than this.
constexpr int kInactiveSeconds = 86400;
constexpr float kBannerAfter = 3.0f;
constexpr int kBannerPosition = 4;
// Without a banner the title bar and the board sit lower.
constexpr float kNoBannerTitleDrop = 60.0f, kNoBannerBoardDrop = 20.0f;
// The board layer is enlarged by 8 percent and set 10 units below the centred position when
// onEnter adds it.
constexpr float kLayerScale = 1.08f, kLayerDrop = 10.0f;
// First-attempt landmark values: none yet, under way, lost.
constexpr int kLandmarkNone = -1, kLandmarkUnderWay = 2, kLandmarkLost = 0;
// The title ribbon's animation by difficulty; the ribbon's action moves two steps per difficulty.
constexpr int kTitleActions[] = {1, 19, 23};
constexpr int kRibbonStepPerDifficulty = 2;
constexpr int kHintButtons = 3;
constexpr auto kHintAnimation = "new_teach";
constexpr int kHintAction = 3;
constexpr float kHintScale = 0.7f, kHintDrop = 10.0f;
constexpr int kHintZ = 100;
constexpr int kSecondsPerHour = 3600;
// A level start counts for the start-a-level mission (its editor row 1).
constexpr int kStartMission = 1, kStartMissionRow = 1, kMissionFinished = 1;
// The statistics count the streak up to its full bonus.
constexpr int kStreakForStats = 3;
// The die of a lucky move shows over everything on the HUD, with its jump.
constexpr int kLuckyMoveZ = 10000, kLuckyMoveAction = 641;

// The level being played; a game scene entered with none chosen plays the first.
int playedLevel() {
    return std::max(LevelManager::getInstance().selectedLevel(), 1);
}

// Null while no gameplay layer is up. This HUD makes its layer only in onEnter, after init, so
// callers test the result before using it.
LevelController* controller() {
    return GamePlayLayer::_instance ? GamePlayLayer::_instance->controller() : nullptr;
}

} // namespace

// Returns a reference to one shared function, so assigning to it changes the buttons of HUDs
// initialised afterwards; bars already built keep theirs. An assigned empty function is allowed:
// the slots then stay without buttons, but their states are still recorded.
UIFormGame::BoosterButtonFactory& UIFormGame::boosterButtonFactory() {
    static BoosterButtonFactory factory = [](GamePropsType type, PropBtnState state) -> zq::UIBase* {
        auto* button = UIFormPropButtonGroup::create(type);
        if (button)
            button->changeState(state);
        return button;
    };
    return factory;
}

UIFormGame::~UIFormGame() {
    unschedule(kContinueTimer);
    unschedule(kTimeLimitTimer);
}

bool UIFormGame::init() {
    if (!UICustomBase::init())
        return false;
    // The stored time is read before it is overwritten below. Zero means that no wait is being
    // timed, so it is excluded; otherwise the difference from zero would look like decades of
    // absence.
    auto& data = GameData::getInstance();
    const int now = int(eng::clock::now());
    if (int since = data.getInactiveUsersTimes(); since != 0 && now - since > kInactiveSeconds)
        bridge::host().trackEvent(kInactiveEvent, kInactiveParams);
    // A time is kept only for a player who enters with less than one unit of energy and without
    // unlimited energy. In the other cases zero clears it.
    data.setInactiveUsersTimes(data.isBoundlessPower() ? 0 : data.getTowerPower() < 1 ? now : 0);

    if (auto& clear = play::levelFeatures().diceClearLevel)
        clear();
    // Must stay ahead of the landmark change below: initUI books the level's start, and bookStart
    // tells a first attempt by the landmark still being -1. Once it has become 2, a first attempt
    // would be booked as a repeat.
    initUI();

    // Both marks outlive the form in the player data, so they are cleared first; otherwise a mark
    // from an earlier level would carry over when neither condition below holds.
    data.missionFinishedMark = false;
    data.firstAttemptMark = false;
    if (auto& missions = seam::missionSystem().changeMissionTypeFinish)
        data.missionFinishedMark = missions(kStartMission, kStartMissionRow, 1) == kMissionFinished;
    data.setTimes(kEnterLevelTimes, data.getTimes(kEnterLevelTimes) + 1);
    auto& levels = LevelManager::getInstance();
    const int level = playedLevel();
    // Only the newest main level has its landmark moved. The first entry turns -1 into 2 and sets
    // firstAttemptMark; entering again while it is still 2 turns it into 0, and later entries
    // leave that 0 alone. Replays of older levels and the other battle types change nothing.
    if (LevelManager::_nowBattleType == int(LevelManager::Type::Main) && level == levels.getUnlockLevelId()) {
        const int landmark = data.getUserGoldLandmark(level);
        if (landmark == kLandmarkUnderWay) {
            data.setUserGoldLandmark(level, kLandmarkLost);
        } else if (landmark == kLandmarkNone) {
            data.setUserGoldLandmark(level, kLandmarkUnderWay);
            data.firstAttemptMark = true;
        }
    }
    zq::SoundManager::getInstance().playMusic(kBattleMusic, true, kBattleMusicVolume, nullptr, false);

    auto& ui = zq::UIManager::getInstance();
    // Clears the flag that a booster pop-up is open once the pop-up's closing is announced under
    // this name.
    ui.registerUIRefreshFunctionWithName(kClosePopUpRefresh, this, [this] { boosterOpened_ = false; });
    // The back key over the booster overlay cancels the booster, as its cancel button does.
    ui.registerUIRefreshFunctionWithName(PopFormBackKeyManager::getUpdateFuncForBackName(kItemUseForm), this, [] {
        if (GamePlayLayer::_instance)
            GamePlayLayer::_instance->cancelUseProp();
    });
    // The order matters: clearPromptAni returns at once when hintShown_ is false, so clearing the
    // flag first would leave the old hint on its slot.
    ui.registerUIRefreshFunctionWithName(kResetPromptRefresh, this, [this] {
        clearPromptAni();
        hintShown_ = false;
    });
    schedule([this](float) { nextTick(this, [] { GameData::getInstance().refreshTimeLimitProp(); }); }, 1.0f,
             kTimeLimitTimer);

    // The banner waits three seconds and is skipped for this HUD if ads are not on display at that
    // moment, as the check is made once. With bannerShow off, the title bar and the board move
    // down instead.
    if (UserProperties::getInstance().bannerShow) {
        scheduleOnce(
            [this](float) {
                if (!ADs::getInstance().isAdsDisplay())
                    return;
                bool shown = false;
                // The flag shown lives in the timer's own closure and survives from tick to tick,
                // so the host is asked to show or close only on a change. A banner goes up only
                // while no pop-up is open. Once up, it is taken down here by the level finishing
                // or by the shop being the top pop-up; under another pop-up it stays as it is.
                schedule(
                    [shown](float) mutable {
                        LevelController* c = controller();
                        auto& manager = zq::UIManager::getInstance();
                        if (c && c->finished) {
                            if (shown) {
                                shown = false;
                                bridge::host().closeBanner();
                            }
                            return;
                        }
                        if (!manager.isPopUpFormExit()) {
                            if (!shown) {
                                shown = true;
                                ADs::getInstance().showBanner(kBannerPosition);
                            }
                        } else if (auto* top = manager.getTopPopUpForm();
                                   top && top->getFormName() == kShopForm && shown) {
                            shown = false;
                            zq::Tools::pushFunctionToPlimoThread([] { bridge::host().closeBanner(); });
                        }
                    },
                    kBannerTimer);
            },
            kBannerAfter, kDelayBanner);
    } else {
        for (auto [name, drop] :
             {std::pair{battle::kTitleBar, kNoBannerTitleDrop}, {battle::kBoardHolder, kNoBannerBoardDrop}}) {
            if (zq::UIBase* e = element(name))
                e->setPositionY(e->getPositionY() - drop);
        }
    }
    return true;
}

void UIFormGame::initUI() {
    auto& levels = LevelManager::getInstance();
    // Clamped so that exactly one of the three badges shows, even if the level reports a
    // difficulty outside 0 to 2.
    const int difficulty = std::clamp(levels.isHardMode(playedLevel()), 0, 2);
    show(battle::kBadgeSuperHard, difficulty == 2);
    show(battle::kBadgeHard, difficulty == 1);
    show(battle::kBadgeNormal, difficulty == 0);
    hide(battle::kBadgePlain);
    initBoosterBar();
    initLevelLabel();
    initPauseButton();
    hide(battle::kSkipHint);
    // The skip button starts without touch, so a tap cannot skip anything before the settling
    // offers it.
    if (zq::UIBase* skip = element(battle::kSkipButton))
        skip->setEnableUserTouch(false);
    // Touch is taken off before the moves are offered, so a second tap does not offer the same
    // moves again. With 5 moves left the dice event gets five offers, none with a position, so no
    // die is drawn. The settling itself is skipped on the next tick, after this tap's handling has
    // ended.
    onTap(battle::kSkipButton, [this] {
        hide(battle::kSkipHint);
        unschedule(kBannerTimer);
        if (zq::UIBase* skip = element(battle::kSkipButton))
            skip->setEnableUserTouch(false);
        // The moves the skip spends are offered to the dice event as the bonus would have spent them.
        if (LevelController* c = controller())
            for (int i = 0; i < c->moves; ++i)
                offerMoveToDice(nullptr);
        nextTick(this, [] {
            if (GamePlayLayer::_instance)
                GamePlayLayer::_instance->skipSettle();
        });
    });
    bookStart();
    registerNotification();
    // The pointer to the first position is used only during the call and must not be kept, because
    // it points into the event's own list.
    GameBoardEvent::regist(this, GameBoardEvent::EVENT_STEP, [this](GameBoardEvent* step) {
        offerMoveToDice(step->positions.empty() ? nullptr : &step->positions.front());
    });
}

// Builds one button per slot found in the form and records it with its state. The state follows
// from the newest unlocked level, not the one being played, except for the taught case.
void UIFormGame::initBoosterBar() {
    auto& levels = LevelManager::getInstance();
    const int newest = levels.getUnlockLevelId();
    const bool main = LevelManager::_nowBattleType == int(LevelManager::Type::Main);
    for (std::size_t i = 0; i < std::size(battle::kBoosterSlots); ++i) {
        zq::UIBase* slot = element(battle::kBoosterSlots[i]);
        if (!slot)
            continue;
        const GamePropsType type = kBarBoosters[i];
        const int taught = kTaughtOnLevel[i];
        // A booster opens one level after the one it is taught on. For the hammer, taught on 7:
        // with newest level 7 it is locked while level 3 is replayed, Taught while main level 7
        // itself is played, and open from newest level 8 on. The developer switch lifts the lock,
        // but the taught case is tested afterwards and still wins.
        PropBtnState state =
            newest <= taught && !play::GamePlayConfig::props ? PropBtnState::Locked : PropBtnState::Open;
        if (main && newest == taught && playedLevel() == taught)
            state = PropBtnState::Taught;
        zq::UIBase* button = boosterButtonFactory() ? boosterButtonFactory()(type, state) : nullptr;
        // An element's children are placed from its centre: the button sits at the slot's origin.
        if (button)
            slot->addChild(button, 1);
        // Recorded even when the button is null, so code walking the list must check the node
        // before using it.
        buttons_.push_back({type, state, button});
    }
}

// Difficulty 0 to 2 picks one label and one plate of three and hides the others, so it must stay
// in that range as an index. Main levels take it from the level data, daily ones from their place
// in the group, and week events always use 0.
void UIFormGame::initLevelLabel() {
    auto& levels = LevelManager::getInstance();
    int difficulty = 0, number = 1;
    switch (static_cast<LevelManager::Type>(LevelManager::_nowBattleType)) {
    case LevelManager::Type::Main:
        difficulty = std::clamp(levels.isHardMode(playedLevel()), 0, 2);
        number = playedLevel();
        break;
    case LevelManager::Type::WeekEvent: number = playedLevel(); break;
    case LevelManager::Type::Daily:
        // The fifth level of a daily group is the hard one.
        difficulty = playedLevel() == 5 ? 1 : 0;
        number = playedLevel();
        break;
    }
    for (int d = 0; d < 3; ++d) {
        show(battle::kLevelLabels[d], d == difficulty);
        show(battle::kLevelPlates[d], d == difficulty);
    }
    setText(battle::kLevelLabels[difficulty], number);
    auto& tools = CommonTools::getInstance();
    // The ribbon's action comes out as 0, 2 or 4, while the title bar takes 1, 19 or 23 from the
    // table.
    if (zq::UIBase* ribbon = element(battle::kTitleRibbon))
        tools.changeAniAction(ribbon, kRibbonStepPerDifficulty * difficulty, true);
    if (zq::UIBase* title = element(battle::kTitleBar))
        tools.changeAniAction(title, kTitleActions[difficulty], false);
}

// The pause button ignores touches for the first 2.5 seconds. The element is looked up again when
// the delay ends instead of keeping the pointer.
void UIFormGame::initPauseButton() {
    zq::UIBase* pause = element(battle::kPauseButton);
    if (!pause)
        return;
    pause->setEnableUserTouch(false);
    scheduleOnce(
        [this](float) {
            if (zq::UIBase* p = element(battle::kPauseButton))
                p->setEnableUserTouch(true);
        },
        kPauseOpensAfter, "delay");
    onTap(battle::kPauseButton, [this] { openPause(); });
}

// Pausing is refused while the board is still settling, after the level has finished, or while the
// common tools report being busy.
void UIFormGame::openPause() {
    LevelController* c = controller();
    if (!c || !c->settled || c->finished || CommonTools::getInstance().isBusy())
        return;
    if (!zq::UIManager::getInstance().popUpFormByName(battle::kPauseForm, true))
        return;
    // Set only after the pop-up has really opened; a failed opening would otherwise leave the
    // countdown stopped with no pause form to resume it from.
    c->countdownPaused = true;
}

// Resets the per-level marks in the player data, then reports the start. It relies on the landmark
// being untouched so far, since -1 is what marks a first attempt.
void UIFormGame::bookStart() {
    auto& data = GameData::getInstance();
    data.revivedInLevel = data.paidReviveInLevel = data.secondPromptShown = false;
    data.wheelPrizeSpins = 0;
    const int code = playedLevel();
    const auto type = static_cast<LevelManager::Type>(LevelManager::_nowBattleType);
    // The daily challenge's levels are not part of the streak.
    int streak = 0;
    // A streak counts only when its hook exists and says it is open. It is capped at 3, so a
    // streak of 7 is reported as 3.
    if (auto& s = seam::streakManager(); type != LevelManager::Type::Daily && s.isStreakOpen && s.isStreakOpen())
        streak = std::min(s.streak ? s.streak() : 0, kStreakForStats);
    switch (type) {
    case LevelManager::Type::Main:
    case LevelManager::Type::WeekEvent:
    case LevelManager::Type::Daily:
        DcUtil::startLevel(code, GameData::getInstance().getUserGoldLandmark(code) == kLandmarkNone, streak, 0,
                           DcUtil::kSubVersion);
        break;
    }
}

// May run more than once for the same HUD: the weak reference keeps a second gameplay layer from
// being made while the first is alive. The tutorial hooks and the dice counter are set up on each
// entry, because leaving clears the hooks.
void UIFormGame::onEnter() {
    UICustomBase::onEnter();
    zq::UIBase* holder = element(battle::kBoardHolder);
    if (holder && !layer_.get()) {
        if (GamePlayLayer* layer = GamePlayLayer::create()) {
            layer_ = eng::Weak<eng::Node>(layer);
            const eng::Size size = holder->getContentSize();
            layer->setScale(kLayerScale);
            // Children are placed from the holder's centre, so half of its size is subtracted to
            // bring the layer's origin to the lower left corner. A holder of 600 by 800 gives
            // (-300, -410), the last 10 being the layer's drop.
            layer->setPosition({-size.width / 2, -size.height / 2 - kLayerDrop});
            holder->addChild(layer, -1);
            listenToBoardTouches(layer);
        }
    }
    installTeachHooks();
    // Comes after the layer is created, so that the dice event can be told the level's real number
    // of moves; without a controller it would get 0.
    initActivity();
    schedule([this](float) { ++continueSeconds_; }, 1.0f, kContinueTimer);
    clearPromptAni();
}

// Empties the shared tutorial hooks so that tutorials no longer reach a form that has left the
// scene; onEnter installs them again.
void UIFormGame::onExit() {
    UICustomBase::onExit();
    boardTeachHooks() = {};
    bridge::host().closeBanner();
}

void UIFormGame::popupGameStepEnd() {
    // The dice event hears of the first out-of-moves once, so a revive draws its lucky moves again.
    if (!reviveHookArmed_)
        return;
    // The flag drops before the event is checked, so the first call uses it up even when no dice
    // event is running.
    reviveHookArmed_ = false;
    auto& dice = play::levelFeatures();
    if (activityShown_ && dice.diceOpen && dice.diceOpen() && dice.diceOutOfMoves)
        dice.diceOutOfMoves();
}

// Rebuilds the counter from nothing. activityShown_ stays false unless the event is open, the
// holder exists and the counter was created, and while it is false no move is offered.
void UIFormGame::initActivity() {
    if (activityNode_) {
        activityNode_->removeFromParent();
        activityNode_ = nullptr;
    }
    activityShown_ = false;
    auto& dice = play::levelFeatures();
    zq::UIBase* holder = element(battle::kEventHolder);
    if (!holder || !dice.diceOpen || !dice.diceOpen())
        return;
    activityNode_ = zq::UIManager::getInstance().createUIControlByName(battle::kHudForm, battle::kDiceCounter, true);
    if (!activityNode_)
        return;
    holder->addChild(activityNode_);
    activityNode_->setVisible(true);
    activityNode_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    if (auto* points = activityNode_->getChildByName<zq::UILabelBase>(battle::kDicePoints))
        points->setString("0");
    activityShown_ = true;
    LevelController* c = controller();
    if (dice.diceLevelStart)
        dice.diceLevelStart(c ? c->moves : 0, activityNode_, this);
}

void UIFormGame::offerMoveToDice(const eng::Vec2* at) {
    auto& dice = play::levelFeatures();
    // diceStep is tested last because calling it is the offer itself: it runs once per move, and a
    // false answer means this move brought nothing to show.
    if (!activityShown_ || !dice.diceOpen || !dice.diceOpen() || !dice.diceStep || !dice.diceStep())
        return;
    auto* die = at ? zq::UIManager::getInstance().createUIControlByName(battle::kHudForm, battle::kDiceLuckyMove, true)
                   : nullptr;
    if (die) {
        addChild(die, kLuckyMoveZ);
        die->setVisible(true);
        // The position arrives as a world point, while the die is a child of this form, so it is
        // converted into the form's own space.
        die->setPosition(convertToNodeSpace(*at));
        zq::PlimoActionDataManager::getInstance().runActionByNode(die, kLuckyMoveAction, -1);
    }
    // The points are refreshed for skipped moves too, although these draw no die.
    if (auto* points = activityNode_ ? activityNode_->getChildByName<zq::UILabelBase>(battle::kDicePoints) : nullptr)
        points->setString(std::to_string(dice.diceLevelPoints ? dice.diceLevelPoints() : 0));
}

// The shelf's own buttons hide themselves in their own way; a button of another type from a
// replaced factory is simply made invisible, and empty slots are passed over.
void UIFormGame::hidePropBtnForSkipSettle() {
    for (const BoosterButton& b : buttons_) {
        if (auto* group = dynamic_cast<UIFormPropButtonGroup*>(b.node))
            group->hideForSkipSettle();
        else if (b.node)
            b.node->setVisible(false);
    }
}

void UIFormGame::setBarTouch(bool on) {
    for (const BoosterButton& b : buttons_) {
        // Only the shelf's own button type is switched; a button of another type keeps its touch.
        if (auto* group = dynamic_cast<UIFormPropButtonGroup*>(b.node))
            group->setTouchable(on);
    }
    if (zq::UIBase* pause = element(battle::kPauseButton))
        pause->setEnableUserTouch(on);
}

void UIFormGame::changeBtnState(GamePropsType type, PropBtnState state) {
    for (BoosterButton& b : buttons_) {
        if (b.type != type)
            continue;
        // The state is stored even when there is no button to redraw, since chooseHintButton reads
        // it from here.
        b.state = state;
        if (auto* group = dynamic_cast<UIFormPropButtonGroup*>(b.node))
            group->changeState(state);
    }
}

// Two rounds over at most three buttons, both skipping locked ones. One-hour copies decide first:
// a single copy on slot 0 beats nine owned boosters on slot 2. If no one-hour copies exist, owned
// counts of 2, 5, 5 give slot 2, because the scan runs from the last button down and an equal
// count does not replace the best.
int UIFormGame::chooseHintButton(const std::vector<BoosterButton>& buttons) {
    auto& data = GameData::getInstance();
    const int n = std::min<int>(kHintButtons, int(buttons.size()));
    // The most one-hour copies first, then the most owned; on equal counts the later button wins.
    for (auto count : {std::function<int(GamePropsType)>(
                           [&](GamePropsType t) { return int(data.getTimeLimitPropByType(t).size()); }),
                       std::function<int(GamePropsType)>([&](GamePropsType t) { return data.getProp(t); })}) {
        // Starting from 0 with a strict comparison means that a booster with no copies is not
        // chosen, and the next round gets its turn.
        int best = -1, most = 0;
        for (int i = n - 1; i >= 0; --i) {
            if (buttons[i].state == PropBtnState::Locked)
                continue;
            int have = count(buttons[i].type);
            if (have > most) {
                most = have;
                best = i;
            }
        }
        if (best >= 0)
            return best;
    }
    // With nothing owned the hint falls to the first button, unless it is locked or the list is
    // empty; then the answer is -1.
    return n > 0 && buttons[0].state != PropBtnState::Locked ? 0 : -1;
}

// Acts only when exactly three moves are left. If no button qualifies, the flag stays unset, so a
// later call at three moves may still show the hint.
void UIFormGame::promptItem() {
    LevelController* c = controller();
    if (hintShown_ || !c || c->moves != kHintAtMoves)
        return;
    const int chosen = chooseHintButton(buttons_);
    if (chosen < 0)
        return;
    hintShown_ = true;
    zq::UIBase* slot = element(battle::kBoosterSlots[chosen]);
    if (!slot)
        return;
    if (zq::AniPlayer* hint = zq::AniPlayer::create(kHintAnimation, kHintAction)) {
        hint->setScale(kHintScale);
        hint->setName(kHintName);
        hint->setPosition({0.0f, -kHintDrop});
        slot->addChild(hint, kHintZ);
    }
}

// Removes the animation but leaves hintShown_ set, so the hint does not return until the reset
// refresh clears the flag.
void UIFormGame::clearPromptAni() {
    if (!hintShown_)
        return;
    for (int i = 0; i < kHintButtons && i < int(std::size(battle::kBoosterSlots)); ++i) {
        zq::UIBase* slot = element(battle::kBoosterSlots[i]);
        // The qualified name calls the engine node's own lookup, which returns a plain node, as
        // the hint is an animation and not a form element.
        eng::Node* hint = slot ? slot->eng::Node::getChildByName(kHintName) : nullptr;
        if (!hint)
            continue;
        // Renamed and hidden at once, so a later search by kHintName does not find the node that
        // is waiting to go. The removal is handed on with a weak reference, because the slot may
        // be destroyed with its children before it runs.
        hint->setName("DeleteAni");
        hint->setVisible(false);
        eng::Weak<eng::Node> weak(hint);
        zq::Tools::pushFunctionToPlimoThread([weak] {
            if (eng::Node* h = weak.get())
                h->removeFromParent();
        });
        // Only one hint is shown at a time, so the search ends at the first one found.
        break;
    }
}

// Counts down from an hour: 0 seconds gone shows 01:00, 600 shows 50:00 and 3541 shows 00:59. A
// negative value, as from a clock set back, is capped to the full hour.
void UIFormGame::cutdownTimeTb(const std::string& label, int seconds) {
    const int left = std::min(kSecondsPerHour - seconds, kSecondsPerHour);
    if (left == 0) {
        setText(label, "");
        return;
    }
    // A full hour reads as hours and minutes.
    if (left == kSecondsPerHour)
        setText(label, fmt::format("{:02d}:{:02d}", left / kSecondsPerHour, 0));
    else
        setText(label, fmt::format("{:02d}:{:02d}", left / 60, left % 60));
}

} // namespace zorm
