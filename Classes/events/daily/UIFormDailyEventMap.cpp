/*
 * Runs the daily challenge's map screen, from drawing the steps to opening the next level or the
 * chest. `init` lets the manager reset a broken run, takes the unlocked index and places the steps
 * from the tile map's objects, noting in `from_` and `to_` where the avatar leaves and arrives.
 * When `justAdvanced` is set, `judgeIconMoving` marks the finished step, `playerIconMoving` walks
 * the avatar and `pickupFinalReward` goes on to the pre-level dialog or the chest. A free or video
 * start joins the same path through `runStart`. Touches are off during the walk, and the end of
 * that path has to turn them on again.
 */
#include "Classes/events/daily/UIFormDailyEventMap.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/events/daily/DailyEventMapManegr.h"
#include "Classes/events/daily/UIFormDailyEventLvButton.h"
#include "Classes/events/dice/DiceCol.h"
#include "Classes/events/tower/EventPopUps.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/scene/TMXTiledMap.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int kTimerZ = 500, kAvatarZ = 100, kMovingZ = 500;
// The lifts are added to the y of a map object. A button sits 30 above its object and the avatar
// 90, so the avatar stands 60 above the button's position.
constexpr float kTimerLift = 70.0f, kButtonLift = 30.0f, kAvatarLift = 90.0f, kAvatarScale = 0.75f;
constexpr float kMoveWait = 0.5f, kMove = 0.8f, kArrivedWait = 0.2f, kChestWait = 0.5f;
constexpr float kPreviewAfterIntro = 3.0f, kBackDelay = 0.5f;
constexpr auto kAvatarName = "icon";
constexpr auto kVideoPlacement = "freevideo";
// Team-points task 6: the daily chain finished.
constexpr int kTeamTask = 6;

DailyEventMapManegr& daily() {
    return DailyEventMapManegr::getInstance();
}

void track(const char* name, const std::string& params) {
    bridge::host().trackEvent(name, params);
}

int64_t dayLeft() {
    return TimeSystem::getTimeRemaining(TimeSystem::getInstance()->getCurrentDate());
}

} // namespace

bool UIFormDailyEventMap::init() {
    if (!UICustomBase::init())
        return false;
    // The run bought with a video starts here; the tap on the video button merely asks for the ad.
    // If this fires again after a run has begun, the index check in `runStart` stops a second
    // start, though the events are tracked again.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoRefresh, this, [this] {
        track("daily_challenge_video", "action,success");
        track("daily_challenge_enter", "action,video");
        runStart();
    });
    // Has to come before the index is read, since it may reset the run. `index_` is a snapshot
    // from the opening: `runStart` moves the manager's index to 1 but leaves `index_` at 0.
    daily().enterEventMap();
    index_ = daily().getUnLockLvNum();
    appearing_ = daily().isFirstEnterDailyEvent();
    map_ = eng::Ptr<eng::TMXTiledMap>(eng::TMXTiledMap::create(kMapFile));
    if (zq::UIBase* holder = element(kMapHolder); holder && map_) {
        holder->addChild(map_.get());
        // The holder's origin is its centre; the map's is its bottom left corner.
        map_->setPosition(-map_->getContentSize().width / 2, -map_->getContentSize().height / 2);
    }
    // On the first visit the steps are not built until the intro closes. `from_` is therefore
    // still unset when `onEnter` asks for the walk, and `judgeIconMoving` returns without doing
    // anything.
    if (daily().isFirstEnterDailyEvent()) {
        setTouchEnable(false);
        daily().setFirstEnterDailyEvent(false);
        daily().setEventRed(false);
        // The form may be gone by the time the intro closes or the wait ends, hence the weak
        // handle checked in both callbacks.
        popUpThen(kIntroForm, true, [self = eng::Weak<UIFormDailyEventMap>(this)] {
            UIFormDailyEventMap* form = self.get();
            if (!form)
                return;
            form->initListviewItemUI(true);
            form->appearing_ = false;
            // The chest, the last step, starts to land 2.2 s after the build, so the 3.0 s wait
            // puts the reward preview after it. Touches stay off until then.
            form->runAction(
                eng::Sequence::create({eng::DelayTime::create(kPreviewAfterIntro), eng::CallFunc::create([self] {
                                           if (UIFormDailyEventMap* f = self.get()) {
                                               f->setTouchEnable(true);
                                               zq::UIManager::getInstance().popUpFormByName(kRewardForm, true);
                                           }
                                       })}));
        });
    } else {
        // The red mark also decides whether the steps land with their effect, so it must be read
        // here before it is cleared below.
        initListviewItemUI(daily().isEventRed());
        appearing_ = false;
        if (daily().isEventRed())
            daily().setEventRed(false);
    }
    playMusic();
    initUI();
    displayUI();
    return true;
}

void UIFormDailyEventMap::onEnter() {
    UICustomBase::onEnter();
    nextTick(this, [] { bridge::host().closeBanner(); });
    // On an ordinary visit this does nothing, because `justAdvanced` is not set; after a won level
    // it starts the walk to the next step.
    nextTick(this, [this] { judgeIconMoving(); });
}

// The track's path comes from the player's general data. With no record or an empty path no new
// music is started.
void UIFormDailyEventMap::playMusic() {
    auto* general = RunDataManager::getInstance().getRunData<RDGeneralData>(RunDataManager::GENERAL);
    if (general && !general->getGeneralData().text7.empty())
        zq::SoundManager::getInstance().playMusic(general->getGeneralData().text7, true,
                                                  zq::SoundManager::kDefaultMusicVolume, nullptr, false);
}

// Steps are found by tag, which `initListviewItemUI` sets to the step number. The result is null
// when the map or that button could not be built.
UIFormDailyEventLvButton* UIFormDailyEventMap::buttonAt(int step) const {
    return map_ ? dynamic_cast<UIFormDailyEventLvButton*>(map_->getChildByTag(step)) : nullptr;
}

// Removes the standing avatar by name before adding the new one, so the map holds one at a time
// however often this is called.
void UIFormDailyEventMap::placeAvatar(eng::Vec2 at) {
    if (!map_)
        return;
    map_->removeChildByName(kAvatarName);
    if (eng::Node* avatar = CommonTools::getInstance().getIcon(kAvatarScale)) {
        avatar->setName(kAvatarName);
        avatar->setPosition(at);
        map_->addChild(avatar, kAvatarZ);
    }
}

// An object's place in the group is its step number, so the order in the map file matters. With
// index 3 and no advance, steps 1 and 2 are marked done and the avatar stands on 3. Just after a
// win, step 1 alone is marked, the avatar waits on 2, and `from_` and `to_` hold steps 2 and 3 for
// the walk.
void UIFormDailyEventMap::initListviewItemUI(bool appearing) {
    const eng::TMXObjectGroup* group = map_ ? map_->getObjectGroup("object") : nullptr;
    if (!group)
        return;
    const int c = index_;
    const bool advanced = daily().justAdvanced;
    from_ = to_ = Place{};
    for (int i = 0; i < static_cast<int>(group->objects.size()); ++i) {
        const eng::TMXObject& object = group->objects[static_cast<std::size_t>(i)];
        const eng::Vec2 point(object.x, object.y + kAvatarLift);
        if (i == kTimerObject) {
            zq::UIBase* timer = zq::UIManager::getInstance().createUIControlByName(kForm, kTimerControl, true);
            if (!timer)
                continue;
            timer->setVisible(true);
            timer->setPosition(eng::Vec2(object.x, object.y + kTimerLift));
            map_->addChild(timer, kTimerZ);
            // The refresh function is registered with the label as its owner and works out the
            // time left anew at each call, so no countdown has to be stored.
            if (auto* label = timer->findChildByName(kForm, kTimerLabel))
                zq::UIManager::getInstance().registerUIRefreshFunctionWithName("UpdateTimerUI", label, [label] {
                    if (auto* text = dynamic_cast<zq::UILabelBase*>(label))
                        text->setString(zq::formatCountdown(dayLeft()));
                });
            continue;
        }
        if (i == kStartObject) {
            // Before a run the avatar's starting place has no button. `judgeIconMoving` sees the
            // null button and walks at once, with no completed mark to play.
            if (c == 0) {
                from_ = Place{nullptr, point, true};
                if (!advanced)
                    placeAvatar(point);
            }
            continue;
        }
        // Skipping instead of leaving the loop lets the timer's object be found wherever it stands
        // in the group.
        if (i > kChestObject)
            continue;
        UIFormDailyEventLvButton* button = UIFormDailyEventLvButton::create(i, c, appearing);
        if (!button)
            continue;
        button->setTag(i);
        button->setPosition(eng::Vec2(object.x, object.y + kButtonLift));
        map_->addChild(button);
        if (i == c - 1) {
            from_ = Place{button, point, true};
            // After a win the mark is left out here, since `judgeIconMoving` plays it with its
            // animation before the avatar leaves.
            if (!advanced)
                button->showCompleteBlock(false, [] {});
            else
                placeAvatar(point);
        } else if (i < c - 1) {
            button->showCompleteBlock(false, [] {});
        }
        // With no run started, step 1 is already noted as the target, so `runStart` can send the
        // avatar off without rebuilding the map.
        if (i == c || (c == 0 && i == 1)) {
            to_ = Place{button, point, true};
            if (!advanced && c != 0)
                placeAvatar(point);
        }
    }
}

void UIFormDailyEventMap::initUI() {
    onTap(kFreeStart, [this] {
        track("daily_challenge_enter", "action,free");
        // The tracked number counts the day's entries: 3 tries left gives enter_1, 1 left gives
        // enter_3. With none left the stored counter goes on from there, its first entry being
        // enter_4. No try is spent at this point.
        const int tries = daily().freeTries();
        if (tries > 0) {
            track("daily_challenge_enter", fmt::format("action,enter_{}", DailyEventMapManegr::kFreeTries + 1 - tries));
        } else {
            auto& data = GameData::getInstance();
            data.setDailyEventEnterCount(data.getDailyEventEnterCount() + 1);
            track("daily_challenge_enter", fmt::format("action,enter_{}", data.getDailyEventEnterCount() + 3));
        }
        runStart();
    });
    onTap(kVideoStart, [this] {
        // Only a run not yet started may be bought: a done chain keeps its index at 6 and its chest paid.
        if (daily().getUnLockLvNum() != 0)
            return;
        track("daily_challenge_video", "action,click");
        // Swapping the button for the waiting part also keeps a second tap from asking for another
        // ad.
        hide(kVideoStart);
        show(kVideoWaiting);
        hide(kTriesCaption);
        show(kTriesLabel);
        ADs::getInstance().showRewardADWithLoading(kVideoPlacement, kVideoAdId);
    });
    onTap(kBack, [this] {
        // The exit waits half a second, so the button is switched off first; otherwise a second
        // tap would queue another scene change.
        if (zq::UIBase* back = element(kBack))
            back->setEnableUserTouch(false);
        runAction(eng::Sequence::create({eng::DelayTime::create(kBackDelay), eng::CallFunc::create([this] {
                                             LevelManager::getInstance().setReturnMode(0);
                                             daily().inMap = false;
                                             enterNextScene(static_cast<int>(zq::GameState::MainMap));
                                         })}));
    });
}

// Both kinds of start end here, and an index other than 0 makes it do nothing. `justAdvanced` and
// the index must be set before `judgeIconMoving`, which returns without the flag, and before
// `displayUI`, which hides both start buttons once the index is no longer 0.
void UIFormDailyEventMap::runStart() {
    if (daily().getUnLockLvNum() != 0)
        return;
    daily().justAdvanced = true;
    daily().setUnLockLvNum(1);
    judgeIconMoving();
    displayUI();
    daily().saveData();
    if (to_.button)
        to_.button->setBtEnableUserTouch(true);
}

// Most parts follow the manager's current index, but the play and done hints use `index_` from the
// opening. With 2 tries and index 0 the free start and the tries show; at index 3 the tries stay
// and the start buttons go. With no tries of either kind and index 0, the video start shows beside
// the out-of-tries part.
void UIFormDailyEventMap::displayUI() {
    const int t = daily().freeTries(), v = daily().videoTries(), index = daily().getUnLockLvNum();
    show(kFreeStart, t >= 1 && index == 0);
    // The mended rule: a video buys a run only while none has started today, so a done chain cannot pay twice.
    show(kVideoStart, index == 0 && t < 1);
    show(kTriesLabel, t >= 1);
    setText(kTriesLabel, t);
    show(kTriesPlate, t >= 1);
    show(kTriesCaption, t >= 1);
    hide(kTriesHidden);
    show(kNoTries, t < 1 || index == DailyEventMapManegr::kChestIndex);
    show(kPlayHint, (t != 0 || v != 0) && index_ != DailyEventMapManegr::kChestIndex);
    show(kOutOfTries, t == 0 && v == 0);
    show(kDoneHint, index_ == DailyEventMapManegr::kChestIndex);
}

// Starts the walk only when a starting place is known, the index has just moved and it is at most
// 6. Calling it at other times is harmless, which is why `onEnter` does so on each entry.
void UIFormDailyEventMap::judgeIconMoving() {
    if (!from_.set || !daily().justAdvanced || daily().getUnLockLvNum() > DailyEventMapManegr::kChestIndex)
        return;
    if (!to_.set) {
        // A run just started: the first button is where the avatar goes.
        if (UIFormDailyEventLvButton* first = buttonAt(1))
            to_ = Place{first, first->getPosition() + eng::Vec2(0, kAvatarLift - kButtonLift), true};
        else
            return;
    }
    // Touches stay off through the mark, the walk and, for a finished chain, the pop-ups and the
    // opening of the chest. `pickupFinalReward` or `showGetGold` turns them on again, so a new
    // early return on that path must do so too.
    setTouchEnable(false);
    if (from_.button)
        from_.button->showCompleteBlock(true, [this] { playerIconMoving(); });
    else
        playerIconMoving();
}

// Waits 0.5 s, walks for 0.8 s and pauses for 0.2 s before going on, 1.5 s in all. If no avatar
// can be made, the walk is skipped and the reward step follows directly.
void UIFormDailyEventMap::playerIconMoving() {
    if (!map_ || !from_.set || !to_.set)
        return;
    map_->removeChildByName(kAvatarName);
    eng::Node* walker = CommonTools::getInstance().getIcon(kAvatarScale);
    if (!walker) {
        pickupFinalReward();
        return;
    }
    walker->setPosition(from_.point);
    map_->addChild(walker, kMovingZ);
    const eng::Vec2 to = to_.point;
    // On arrival a standing avatar is placed while the walker is still running its sequence. The
    // walker is not given the avatar's name here, so that `placeAvatar` does not remove it before
    // the last callback; `RemoveSelf` takes it away at the end.
    walker->runAction(eng::Sequence::create({eng::DelayTime::create(kMoveWait), eng::MoveTo::create(kMove, to),
                                             eng::CallFunc::create([this, to] { placeAvatar(to); }),
                                             eng::DelayTime::create(kArrivedWait), eng::CallFunc::create([this] {
                                                 // Cleared once the walk is over, so that the next
                                                 // opening of the map does not repeat it.
                                                 daily().justAdvanced = false;
                                                 pickupFinalReward();
                                             }),
                                             eng::RemoveSelf::create()}));
}

// A finished chain adds the team points, then shows the dice and win pop-ups and ends with the
// chest. An unfinished one shows the same pop-ups and then opens the next level's dialog. Each
// callback checks the weak handle, because the form may be closed while a pop-up is up.
void UIFormDailyEventMap::pickupFinalReward() {
    auto self = eng::Weak<UIFormDailyEventMap>(this);
    if (daily().isChainDone()) {
        if (TeamPointSystem::getInstance().isOpen())
            TeamPointSystem::getInstance().addScore(kTeamTask, true);
        runAction(eng::Sequence::create({eng::DelayTime::create(kChestWait), eng::CallFunc::create([self] {
                                             dice::popDiceCol([self] {
                                                 event_popups::popDailyWin([self] {
                                                     if (UIFormDailyEventMap* form = self.get()) {
                                                         form->showGetGold();
                                                         daily().exitEventMap();
                                                     }
                                                 });
                                             });
                                         })}));
        return;
    }
    setTouchEnable(true);
    daily().inMap = true;
    dice::popDiceCol([self] {
        event_popups::popDailyWin([self] {
            if (!self.get())
                return;
            LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Daily);
            // The index is read from the manager and not from `index_`, which is still 0 when the
            // run was started on this screen.
            standby::open(daily().getUnLockLvNum(), 0);
        });
    });
}

// A chest already taken, or one whose button is missing, pays nothing and just gives touches back.
void UIFormDailyEventMap::showGetGold() {
    UIFormDailyEventLvButton* chest = buttonAt(DailyEventMapManegr::kChestIndex);
    if (!daily().isChestDue() || !chest) {
        setTouchEnable(true);
        return;
    }
    // The claim waits for the opening animation. If the form is gone by then, nothing is claimed
    // here and the chest stays due.
    chest->openBox([self = eng::Weak<UIFormDailyEventMap>(this)] {
        UIFormDailyEventMap* form = self.get();
        if (!form)
            return;
        form->setTouchEnable(true);
        daily().claimChest([] { LevelManager::getInstance().setReturnMode(0); });
    });
}

// Daily play uses step numbers as levels, so the selected level is put back to the main map's
// unlocked one before leaving. The scene callback captures the state alone and does not need this
// form to be alive.
void UIFormDailyEventMap::enterNextScene(int state) {
    GameData::getInstance().returnToEventsTab = true;
    auto& levels = LevelManager::getInstance();
    levels.setSelectedLevel(levels.getUnlockLevelId());
    RuntimeConfigManager::getInstance().enterToNextScene(
        [state] { zq::GameStateManager::getInstance().setGameState(state, false, {}); }, RuntimeConfigManager::Map);
}

} // namespace zorm
