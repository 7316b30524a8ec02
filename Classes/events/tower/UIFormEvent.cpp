/*
 * Runs the tower's map: it places the explorer and plays its arrival, walk or death before
 * offering the next stage. init settles a dead run before anything is drawn, since the label and
 * the buttons read the stage that leaves open. onEnter shows the help once and goes on to
 * afterEntry, which chooses a course from starsToFly, stageAdvancePending and died_. A walk ends
 * in rewardChain, whose pop-ups follow one another through callbacks and finish with the next
 * stage's standby form or the goal animation. A video skip joins the same walk. EventManager holds
 * the progress that all of these steps read.
 */
#include "Classes/events/tower/UIFormEvent.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/events/dice/DiceCol.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/events/tower/EventPopUps.h"
#include "Classes/events/tower/LevelButtonNode.h"
#include "Classes/events/tower/UIFormIconFly.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace zorm {

namespace {

constexpr auto kTipTimer = "eventtips";
// One showing lasts 0.1333 + 2 + 0.3 = 2.4333 seconds, so it is over before the 5-second timer
// fires again.
constexpr float kTipEvery = 5.0f, kTipIn = 0.1333f, kTipStay = 2.0f, kTipOut = 0.3f;
constexpr int kExplorerZ = 100;
constexpr float kExplorerScale = 0.7f;
constexpr float kTurnWait = 1.22f, kStepWait = 0.56f, kStepMove = 0.2f, kArriveWait = 0.73f;
constexpr int kLastSkippableStage = 9;
constexpr int kSkipEnergy = 1;
constexpr ReachType kSkipOfferShown = 16;
constexpr auto kVideoPlacement = "freevideo";
constexpr auto kClickSound = "sounds/event_rabbit_click.mp3";
constexpr auto kGoalSound = "sounds/event_rabbit_goal.mp3";
constexpr auto kStartSound = "sounds/event_rabbit_start.mp3";
constexpr auto kMoveSound = "sounds/event_rabbit_move.mp3";
constexpr auto kDieSound = "sounds/event_rabbit_die.mp3";
// The first of the stage holders: stage s sits on "tb" + (s + 3).
constexpr int kFirstStageHolder = 4;

// The values index UIFormEvent::kSpineNames through anim, so an entry added or moved here must be
// added or moved in that table too.
enum Anim : std::size_t {
    Die,
    Die2,
    LeftMove,
    ReachGoal,
    RightMove,
    Stand,
    Stand2,
    Stand2Click,
    StandClick,
    Start,
    Start2,
    TurnLeft,
    TurnRight
};

const char* anim(Anim a) {
    return UIFormEvent::kSpineNames[a];
}

EventManager& towerState() {
    return EventManager::getInstance();
}

bool middle(int stage) {
    return stage >= UIFormEvent::kMiddleFirst && stage <= UIFormEvent::kMiddleLast;
}

void sound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

void track(const std::string& name, const std::string& params) {
    bridge::host().trackEvent(name, params);
}

// With all stages won the open stage is 16, which the label shows as 15.
std::string stageText(int stage) {
    return fmt::format("Level {}", std::min(stage, EventManager::kStages));
}

} // namespace

// The explorer stands on the last stage won, one holder behind the stage to play. With stage 5
// open that is tb7, where stage 4's stone sits (4 + 3); with stage 1 open it is tb3, which holds
// no stone.
std::string UIFormEvent::standElement(int stage) {
    return fmt::format("tb{}", stage + 2);
}

// Takes the stage just opened and names the step that leads to its standing spot. The step into
// the middle stretch turns right, further steps within it move right, the first step after it
// turns left, and the others move left. After a turn playerIconMoving queues the matching move.
const char* UIFormEvent::getSpineName(int unlockStage) {
    if (unlockStage == kMiddleFirst)
        return anim(TurnRight);
    if (unlockStage > kMiddleFirst && unlockStage <= kMiddleLast)
        return anim(RightMove);
    if (unlockStage == kMiddleLast + 1)
        return anim(TurnLeft);
    return anim(LeftMove);
}

bool UIFormEvent::init() {
    if (!UICustomBase::init())
        return false;
    // Holds the tip back until the help has closed and afterEntry clears the mark.
    busy_ = true;
    // The reset leaves stage 1 open, so died_ is what later tells addIcon to start from the old
    // stage and afterEntry to play the death.
    died_ = towerState().resetRunIfDead();
    // The mark has to be read here, because addIcon clears it once the explorer is placed.
    if (towerState().enteredFromEntry)
        track("event_level", "action,event_enter");
    initUI();
    initListview();
    playMusic();
    if (towerState().getUnlockStage() != EventManager::kAllWon)
        schedule(
            [this](float) {
                zq::UIBase* tip = element(kTip);
                // The tip waits while a pop-up covers the map.
                if (busy_ || !tip || tip->getNumberOfRunningActions() > 0 ||
                    zq::UIManager::getInstance().isPopUpFormExit())
                    return;
                tip->setVisible(true);
                tip->setOpacity(0);
                tip->runAction(eng::Sequence::create({eng::FadeIn::create(kTipIn), eng::DelayTime::create(kTipStay),
                                                      eng::FadeOut::create(kTipOut), eng::Hide::create()}));
            },
            kTipEvery, kTipTimer);
    return true;
}

void UIFormEvent::initUI() {
    onTap(kBackButton, [this] {
        // Turned off at once, so that a second tap cannot ask for the scene change again.
        if (zq::UIBase* back = element(kBackButton))
            back->setEnableUserTouch(false);
        GameData::getInstance().returnToEventsTab = true;
        auto& levels = LevelManager::getInstance();
        levels.setLossStreak(0);
        levels.setReturnMode(0);
        RuntimeConfigManager::getInstance().enterToNextScene(
            [] {
                zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), false, {});
            },
            RuntimeConfigManager::Map);
    });
    const bool open = towerState().getUnlockStage() != EventManager::kAllWon;
    show(kPlayButton, open);
    if (zq::UIBase* play = element(kPlayButton))
        play->setEnableUserTouch(open);
    onTap(kPlayButton, [this] { openStandby(); });
    setText(kStageLabel, stageText(towerState().getUnlockStage()));
    nextTick(this, [this] {
        zq::UIBase* holder = element(kTitleHolder);
        TitleNode::TitleSetting setting;
        setting.showEnergyBuy = false;
        setting.eventLayout = true;
        if (TitleNode* bar = holder ? TitleNode::create(setting) : nullptr) {
            bar->setPosition({0, 0});
            holder->addChild(bar);
        }
    });
    // With stage 1 open the explorer stands on no stone, so this area takes the poke that
    // lvButtonClick handles from stage 2 on.
    onTap(kStartArea, [this] {
        if (towerState().getUnlockStage() == 1)
            clickSpine();
    });
    registerShopAdTip();
}

void UIFormEvent::initListview() {
    for (int stage = 1; stage <= EventManager::kStages; ++stage) {
        zq::UIBase* holder = element(fmt::format("tb{}", stage + kFirstStageHolder - 1));
        LevelButtonNode* button = holder ? LevelButtonNode::create(stage) : nullptr;
        if (!button)
            continue;
        // playerIconMoving finds the stone again by this tag, the 1-based stage.
        button->setTag(stage);
        // An element's own origin is its centre.
        holder->addChild(button);
    }
}

void UIFormEvent::playMusic() {
    auto* general = RunDataManager::getInstance().getRunData<RDGeneralData>(RunDataManager::GENERAL);
    if (general && !general->getGeneralData().text7.empty())
        zq::SoundManager::getInstance().playMusic(general->getGeneralData().text7, true,
                                                  zq::SoundManager::kDefaultMusicVolume, nullptr, false);
}

void UIFormEvent::openStandby() {
    const int stage = towerState().getUnlockStage();
    if (stage >= EventManager::kAllWon)
        return;
    // Set before the standby form opens, so that a read of the battle type during the opening
    // already finds the tower's.
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::WeekEvent);
    standby::open(stage, towerState().getStageLevelId(stage));
}

void UIFormEvent::onEnter() {
    UICustomBase::onEnter();
    // The help may close after the scene has gone; the entry goes on only while this form lives.
    showGift([self = eng::Weak<UIFormEvent>(this)] {
        if (UIFormEvent* form = self.get())
            form->afterEntry();
    });
}

void UIFormEvent::onExit() {
    // Leaving before the walk has ended drops it. The open stage has already moved on in
    // EventManager, so the next visit puts the explorer straight on its new spot.
    towerState().stageAdvancePending = false;
    UICustomBase::onExit();
}

void UIFormEvent::showGift(Next next) {
    if (!towerState().needShowGift) {
        next();
        return;
    }
    // Cleared and saved before the help opens, so closing the app while it is up does not bring it
    // back.
    towerState().needShowGift = false;
    towerState().save();
    popUpThen(kHelpForm, true, std::move(next));
}

void UIFormEvent::afterEntry() {
    busy_ = false;
    nextTick(this, [this] {
        addIcon();
        auto& t = towerState();
        // Stars come first because flyStars itself goes on to the walk when an advance is pending.
        // The death and the plain pop-ups are left for entries with neither.
        if (t.starsToFly >= 1)
            flyStars();
        else if (t.stageAdvancePending)
            playerIconMoving();
        else if (died_) {
            playerIconDie();
            // Has to follow playerIconDie, which picks Die or Die2 from the old stage before it
            // returns; with the old stage already set to 1, the choice would no longer depend on
            // where the run ended.
            t.setOldPlayLv(1);
        } else
            dice::popDiceCol([self = eng::Weak<UIFormEvent>(this)] {
                if (UIFormEvent* form = self.get())
                    form->popEventGift([] {});
            });
    });
}

// The explorer is a child of the form, so the element's place is converted to the form's
// coordinates and raised by kLift. A missing element gives the form's origin, without the lift.
eng::Vec2 UIFormEvent::placeOf(const std::string& name) {
    zq::UIBase* spot = element(name);
    if (!spot)
        return {0, 0};
    return CommonTools::positionIn(this, spot) + eng::Vec2(0, kLift);
}

// On both paths next runs a tick later: after the clip completes, and so outside the spine's own
// callback, or without a clip when there is no skeleton or no track entry. A missing explorer
// therefore does not stop what follows.
void UIFormEvent::playThen(const std::string& animation, Next next) {
    zq::Spine* spine = explorer_;
    auto entry = spine ? spine->setAnimation(0, animation, false) : nullptr;
    if (!entry) {
        nextTick(this, std::move(next));
        return;
    }
    spine->setTrackCompleteListener(entry, [this, next = std::move(next)](const auto&) { nextTick(this, next); });
}

void UIFormEvent::playLooped(const std::string& animation) {
    if (explorer_)
        explorer_->setAnimation(0, animation, true);
}

void UIFormEvent::addIcon() {
    auto& t = towerState();
    const int stage = t.getUnlockStage();
    explorer_ = zq::Spine::create(kSkeleton);
    if (!explorer_)
        return;
    explorer_->setScale(kExplorerScale);
    // A last stage just won does not count as finished yet: the walk comes first, and rewardChain
    // plays the goal at its end.
    const bool finished = stage == EventManager::kAllWon && !t.stageAdvancePending;
    // With an advance pending, stage is already the new one while the explorer still stands on the
    // old spot. Its pose must fit stage - 1, so the middle range is shifted up by one.
    const bool second = t.stageAdvancePending ? (stage >= kMiddleFirst + 1 && stage <= kMiddleLast + 1) : middle(stage);
    const std::string idle = finished ? anim(Stand) : anim(second ? Stand2 : Stand);
    if (finished) {
        sound(kGoalSound);
        playThen(anim(ReachGoal), [this] { playLooped(anim(Stand)); });
    } else if (!t.enteredFromEntry) {
        playLooped(idle);
    } else {
        sound(kStartSound);
        playThen(anim(second ? Start2 : Start), [this, idle] { playLooped(idle); });
    }
    t.enteredFromEntry = false;
    // A dead run already has stage 1 open, so the explorer is placed where the run ended and
    // playerIconDie takes it to the start.
    const int at = died_ ? t.getOldPlayStage() : stage;
    if (died_)
        track("event_level", fmt::format("action,fail_{}", t.getOldPlayStage()));
    // With stage 5 just opened, the explorer starts on tb6 and its target is tb7, the stone of
    // stage 4.
    if (t.stageAdvancePending) {
        explorer_->setPosition(placeOf(standElement(at - 1)));
        walkTarget_ = placeOf(standElement(at));
    } else {
        explorer_->setPosition(placeOf(standElement(at)));
    }
    addChild(explorer_, kExplorerZ);
}

void UIFormEvent::flyStars() {
    setTouchEnable(false);
    // Cleared before anything plays, so the same win does not lead into this branch at the next
    // entry.
    towerState().starsToFly = 0;
    if (towerState().stageAdvancePending)
        playerIconMoving();
    else
        setTouchEnable(true);
}

void UIFormEvent::playerIconMoving() {
    // Without the explorer's skeleton the stage still moves on and pays.
    if (!explorer_) {
        nextTick(this, [this] { rewardChain(); });
        return;
    }
    setTouchEnable(false);
    const int stage = towerState().getUnlockStage();
    const std::string walk = getSpineName(stage);
    const bool turn = walk == anim(TurnLeft) || walk == anim(TurnRight);
    const std::string idle = middle(stage) ? anim(Stand2) : anim(Stand);
    explorer_->setAnimation(0, walk, false);
    if (walk == anim(TurnLeft))
        explorer_->addAnimation(0, anim(LeftMove), false);
    else if (walk == anim(TurnRight))
        explorer_->addAnimation(0, anim(RightMove), false);
    // Queued behind the step, so the idle loop starts by itself when the clips end, while the
    // actions below run on their own clock.
    explorer_->addAnimation(0, idle, true);
    auto reached = [this, stage] {
        // With stage 5 open this is tb7 and tag 4: the stone of the stage just won, whose icon
        // goes as the explorer lands.
        if (zq::UIBase* holder = element(standElement(stage)))
            if (auto* button = dynamic_cast<LevelButtonNode*>(holder->getChildByTag(stage - 1)))
                button->setVisibleReward();
    };
    // The clip plays in place during the first wait, then the node slides to the target. A plain
    // step takes 0.56 + 0.2 + 0.73 = 1.49 seconds, one with a turn 1.22 + 0.2 + 0.73 = 2.15. The
    // waits are fixed and do not follow a clip whose length changes.
    explorer_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(turn ? kTurnWait : kStepWait), eng::CallFunc::create([] { sound(kMoveSound); }),
         eng::MoveTo::create(kStepMove, walkTarget_), eng::CallFunc::create(reached),
         eng::DelayTime::create(kArriveWait), eng::CallFunc::create([this] { rewardChain(); })}));
}

void UIFormEvent::rewardChain() {
    // A pop-up may close after the form has gone, so the links hold a weak reference and the chain
    // ends quietly where it needs a form that no longer exists.
    auto self = eng::Weak<UIFormEvent>(this);
    auto last = [self] {
        UIFormEvent* form = self.get();
        if (!form)
            return;
        if (towerState().getUnlockStage() == EventManager::kAllWon) {
            sound(kGoalSound);
            form->playThen(anim(ReachGoal), [self] {
                if (UIFormEvent* f = self.get())
                    f->playLooped(anim(Stand));
            });
        } else {
            form->openStandby();
        }
    };
    popEventGift([self, last] {
        dice::popDiceCol([self, last] {
            event_popups::popDailyWin([self, last] {
                if (UIFormEvent* form = self.get())
                    form->popTips(last);
            });
        });
    });
    setTouchEnable(true);
    // The advance is used up here, which also lets skipOfferAvailable offer a skip again. The
    // pop-up steps above may already have run by now, since one with nothing to show goes on at
    // once.
    towerState().stageAdvancePending = false;
    setText(kStageLabel, stageText(towerState().getUnlockStage()));
}

void UIFormEvent::playerIconDie() {
    if (!explorer_)
        return;
    sound(kDieSound);
    playThen(middle(towerState().getOldPlayStage()) ? anim(Die2) : anim(Die), [this] {
        if (!explorer_)
            return;
        // The jump to the start waits for the death clip to end; only then does the start
        // animation play there.
        explorer_->setPosition(placeOf(kStartPoint));
        sound(kStartSound);
        playThen(anim(Start), [this] { playLooped(anim(Stand)); });
    });
}

// The explorer is on this stone only when the next stage is the open one; taps on other stones do
// nothing.
void UIFormEvent::lvButtonClick(int stage) {
    if (towerState().getUnlockStage() == stage + 1)
        clickSpine();
}

void UIFormEvent::clickSpine() {
    if (!explorer_)
        return;
    // The click animation must match the idle pose for the open stage, and the same pose is looped
    // again afterwards.
    const bool second = middle(towerState().getUnlockStage());
    sound(kClickSound);
    playThen(anim(second ? Stand2Click : StandClick), [this, second] { playLooped(anim(second ? Stand2 : Stand)); });
}

void UIFormEvent::popEventGift(Next next) {
    // The 0-based index of the last stage won: with stage 5 open, 5 - 2 = 3 stands for stage 4.
    // With stage 1 open it is -1, which reads as taken, so the chain moves on.
    const int index = towerState().getUnlockStage() - 2;
    if (towerState().getEventStageRewardsPickFlag(index) || towerState().getEventStageRewards(index).empty()) {
        next();
        return;
    }
    track("event_level", fmt::format("action,reward_{}", index + 1));
    // The claim marks, grants, saves and shows in one tick; the bars wait for the rewards to fly in.
    RewardClaim claim;
    claim.isClaimed = [index] { return towerState().getEventStageRewardsPickFlag(index); };
    claim.markClaimed = [index] { towerState().setEventStageRewardsPickFlag(index, true); };
    claim.rewards = towerState().getEventStageRewards(index);
    claim.save = [] { towerState().save(); };
    claim.holdBars = true;
    // The chain goes on once: when the pop-up closes, or at once when none could open.
    auto once = std::make_shared<Next>(std::move(next));
    auto goOn = [once] {
        // The exchange empties the shared callback before step runs, so a second call finds
        // nothing, even one made from inside step.
        if (Next step = std::exchange(*once, nullptr))
            step();
    };
    claim.onClose = goOn;
    if (!claimReward(std::move(claim)).popup)
        goOn();
}

void UIFormEvent::popTips(Next next) {
    if (!towerState().isComplete()) {
        next();
        return;
    }
    popUpThen(kDoneTipForm, true, std::move(next));
}

namespace {

// The energy must be exactly 1, so 0 or 2 hides the offer. The pending test keeps a skip from
// moving the stage again while the walk to the last one is still due.
bool skipOfferAvailable() {
    auto& t = towerState();
    return t.getUnlockStage() <= kLastSkippableStage && t.eventEnergy == kSkipEnergy && t.getJumpLevelVideo() &&
           !t.stageAdvancePending && bridge::host().hasRewardAd(kVideoPlacement);
}

} // namespace

// The day's first offer takes two passes. The first sets the daily mark, opens the flying icon and
// returns; when that form closes, the second finds the mark set and shows the offer itself.
// Setting the mark first is what keeps the two from repeating.
void UIFormEvent::registerShopAdTip() {
    const bool available = skipOfferAvailable();
    auto& data = GameData::getInstance();
    if (available && !data.isDailyFirstReach(kSkipOfferShown)) {
        data.setDailyFirstReach(kSkipOfferShown, true);
        nextTick(this, [self = eng::Weak<UIFormEvent>(this)] {
            zq::UIBase* fly = popUpThen(kIconFlyForm, false, [self] {
                if (UIFormEvent* form = self.get())
                    form->registerShopAdTip();
            });
            if (auto* form = dynamic_cast<UIFormIconFly*>(fly))
                form->initUI();
        });
        return;
    }
    if (available)
        track("video", "action,evenskip_show");
    show(kSkipOffer, available);
    if (zq::UIBase* button = element(kSkipButton))
        button->setEnableUserTouch(available);
    onTap(kSkipButton, [] {
        track("video", "action,evenskip_click");
        ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kSkipAdId);
    });
    // The tap only asks for the video; the skip happens when this named refresh is called.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kSkipRefresh, this, [this] { onSkipReward(); });
}

void UIFormEvent::onSkipReward() {
    auto& t = towerState();
    // The flag is cleared below, so a repeated refresh does not pass another stage on the same
    // offer.
    if (!t.getJumpLevelVideo() || t.getUnlockStage() >= EventManager::kAllWon)
        return;
    track("video", "action,evenskip_success");
    hide(kSkipOffer);
    if (zq::UIBase* button = element(kSkipButton))
        button->setEnableUserTouch(false);
    t.setJumpLevelVideo(false);
    t.skipStage();
    // Has to follow skipStage, which moves the open stage. Skipping stage 4 opens 5, so the
    // explorer walks from tb6 to tb7; addIcon set no target for this walk, as none was pending at
    // entry.
    walkTarget_ = placeOf(standElement(t.getUnlockStage()));
    setText(kStageLabel, stageText(t.getUnlockStage()));
    playerIconMoving();
}

// Gives the offer's centre in world coordinates, or the world origin when the element is missing.
eng::Vec2 UIFormEvent::getAdPosition() {
    zq::UIBase* offer = element(kSkipOffer);
    if (!offer)
        return {0, 0};
    return offer->convertToWorldSpace(eng::Vec2(0, 0));
}

} // namespace zorm
