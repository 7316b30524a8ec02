/*
 * Draws one slot of the map as a locked or open level, a gold block or a flower bed, and plays the
 * animations that change it. initWithLevelId clears the pieces of the slot shown before and
 * rebuilds them from the saved progress, so one button can serve many slots. Changes still to be
 * shown are held back there: new stars wait in queued_ for runDisplayAction, a newly unlocked
 * level stays locked until unLockNewLevel. The animated steps take a callback, which lets a caller
 * chain them.
 */
#include "Classes/map/UIFormLvButton.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/MapSlots.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/ActionEase.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/TransformActions.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace zorm {

namespace {

// A gold-landmark state of 1: the level was won at its first attempt and shows the gold block.
constexpr int kGoldWon = 1;
constexpr const char* kBedSkeleton = "chapter_base";
constexpr const char* kRaceSkeleton = "race_goal";
constexpr const char* kGoldSkeleton = "goldbase";
constexpr const char* kGoldNode = "spine";
constexpr const char* kBedClosed = "stars1";
constexpr const char* kBedBlooming = "stars2";
// The closed and bloomed animations loop; the blooming one plays once and leads into the bloomed
// one.
constexpr const char* kBedBloomed = "stars3";
constexpr const char* kShow = "show";
constexpr const char* kStand = "stand";
constexpr const char* kBedSound = "sounds/map_chapter_base.mp3";
constexpr const char* kFlagSound = "sounds/episode_flag.mp3";
constexpr const char* kGoldSound = "sounds/ui_goldbase.mp3";
constexpr const char* kLockSound = "sounds/map_lvbase_open.mp3";
constexpr const char* kStarSoundFormat = "sounds/ui_map_star0{}.mp3";
constexpr const char* kStarParticleFormat = "ditu_xing{}";
// The lock's opening is its own action plus this.
constexpr int kLockOpening = 2;
// The light comes in with action 0 and then loops action 1; the press opens 0.6 s after it starts.
constexpr int kLightIn = 0, kLightLoop = 1;
constexpr float kLightOpenDelay = 0.6f;
// Three queued stars start at 0.3, 0.6 and 0.9 s, and the last is full size at 0.9 + 0.5 = 1.4 s.
constexpr float kStarStagger = 0.3f, kStarScaleIn = 0.5f;
// Chest scale and first animation action of road-gift kinds 0, 1, 2; the actions are kind x 5 + 2.
constexpr std::array<float, 3> kChestScale = {0.8f, 0.7f, 0.6f};
constexpr int kChestActionStep = 5, kChestActionBase = 2;
constexpr const char* kChestTimer = "roadgifttime";
constexpr float kChestTick = 1.0f;

// Pieces that belong to some states only. A piece added to the layout for one state belongs here
// too, or it would stay on when the button moves to another slot.
const std::array<const char*, 15> kHiddenAtStart = {"or2", "or24", "or25", "bt1",  "bt2",  "bt3",  "bt6", "or3",
                                                    "or4", "or5",  "or9",  "or10", "or11", "or12", "or20"};

// A null element fails the cast like one of another type, so the result of part can be passed in
// unchecked.
void setLabel(zq::UIBase* element, int number) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(element))
        label->setString(number);
}

void setLabel(zq::UIBase* element, const std::string& text) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(element))
        label->setString(text);
}

void play(const std::string& sound) {
    zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
}

} // namespace

// Any difficulty other than 1 and 2 uses the plain set of pieces.
UIFormLvButton::Names UIFormLvButton::namesOf(int difficulty) {
    switch (difficulty) {
    case 1: return {"bt2", "tb5", "or24"};
    case 2: return {"bt6", "tb8", "or25"};
    default: return {"bt1", "tb2", "or2"};
    }
}

UIFormLvButton* UIFormLvButton::create(int slot, const std::string& layoutName) {
    auto* button = new UIFormLvButton();
    if (!button->initWith(slot, layoutName)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool UIFormLvButton::initWith(int slot, const std::string& layoutName) {
    if (!eng::Node::init())
        return false;
    layout_ = layoutName;
    form_ = zq::UIManager::getInstance().createFormByName(layoutName, false);
    // A missing layout is not a failure: the button still keeps its slot and level but draws
    // nothing, as part then returns null.
    if (form_) {
        addChild(form_);
        // The layout's pieces are laid out on one box whose centre is the button's point on the path.
        if (zq::UIBase* box = part(kBox))
            form_->setPosition(-box->getPosition());
        // All three difficulties get their handler once, here, because a later renumbering can
        // change which of the buttons is shown.
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            const Names names = namesOf(difficulty);
            if (zq::UIBase* press = part(names.button))
                press->setTouchEndCallback([this](zq::UIBase*) { openStandby(); });
        }
        if (zq::UIBase* gold = part(kGoldButton))
            gold->setTouchEndCallback([this](zq::UIBase*) { openStandby(); });
    }
    // Comes after the form is in place, since it works on the form's pieces.
    initWithLevelId(slot);
    return true;
}

zq::UIBase* UIFormLvButton::part(const std::string& name) const {
    return form_ ? form_->findChildByName(layout_, name) : nullptr;
}

// Serves for any named piece, not just stars, and does nothing when the layout has no such piece.
void UIFormLvButton::showStar(const std::string& name, bool visible) {
    if (zq::UIBase* star = part(name))
        star->setVisible(visible);
}

// Clears what the last slot left behind. The light is not touched here; the page sets it after the
// rebuild.
void UIFormLvButton::hideAll() {
    for (const char* name : kHiddenAtStart)
        showStar(name, false);
    // A button renumbered from an open level to a locked one must not keep the open level's empty-star marks.
    for (const char* mark : kEmptyMarks)
        showStar(mark, false);
    if (zq::UIBase* holder = part(kBedHolder))
        holder->removeAllChildren();
    flowerBed_ = false;
    difficulty_ = 0;
    buttonName_.clear();
    lockName_.clear();
}

void UIFormLvButton::openStandby() {
    // The level is read at the press, so the handlers set in initWith stay right after
    // renumbering. Levels beyond the unlocked one do not open.
    if (level_ >= 1 && level_ <= LevelManager::getInstance().getUnlockLevelId())
        standby::open(level_, standby::kMainLevel);
}

void UIFormLvButton::initWithLevelId(int slot) {
    hideAll();
    // Emptied before the early returns, so stars queued for the former slot cannot play on this
    // one.
    queued_.clear();
    slot_ = slot;
    level_ = map::levelOfSlot(slot);
    auto& levels = LevelManager::getInstance();
    // The top page can hold more slots than there are levels left; such a slot stays blank.
    if (level_ < 1 || level_ > levels.levelCount()) {
        hideRoadLevelGift();
        return;
    }
    // From here level_ of a bed is the last level of the chapter it closes.
    flowerBed_ = map::isFlowerBed(slot);
    if (flowerBed_) {
        flowerBedLv();
        hideRoadLevelGift();
        return;
    }
    showStar(kBase, true);
    difficulty_ = levels.isHardMode(level_);
    const Names names = namesOf(difficulty_);
    lockName_ = names.lock;
    showLevel(names.label);
    const int unlock = levels.getUnlockLevelId();
    if (level_ > unlock) {
        buttonName_ = names.button;
        showStar(names.lock, true);
        showStar(names.label, false);
    } else {
        // The unlocked level itself never shows the gold block, even if its state is already gold.
        const bool gold = GameData::getInstance().getUserGoldLandmark(level_) == kGoldWon && level_ != unlock;
        buttonName_ = gold ? kGoldButton : names.button;
        showStar(buttonName_, true);
        showStar(names.label, !gold);
        // Follows the showStar call above because it may hide the gold block again while that
        // block is still to be presented.
        refreshGoldIcon();
        // The newest level is drawn locked until the unlock sequence opens it, or the opening
        // would have nothing to open.
        if (level_ == unlock && GameData::getInstance().newestLevelWon)
            setOpenState(false);
        displayStarsUI();
    }
    hideRoadLevelGift();
}

void UIFormLvButton::showLevel(const std::string& label) {
    // The slot before may have had another difficulty, so all three labels go off before one goes
    // on.
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        showStar(namesOf(difficulty).label, false);
    if (zq::UIBase* text = part(label)) {
        text->setVisible(true);
        setLabel(text, level_);
    }
}

// Label and button are shown together and the lock is their opposite, so a locked level has no
// number.
void UIFormLvButton::setOpenState(bool open) {
    const Names names = namesOf(difficulty_);
    showStar(names.label, open);
    showStar(names.button, open);
    showStar(names.lock, !open);
}

// --- stars

void UIFormLvButton::displayStarsUI() {
    auto& levels = LevelManager::getInstance();
    // Clamped because the count indexes arrays of at most three pictures.
    const int stars = std::clamp(levels.getLevelStarCount(level_), 0, 3);
    const int fresh = levels.newStars;
    const int mode = levels.returnMode();
    const bool justWon = level_ == levels.selectedLevel() && (mode == 2 || mode == 3 || levels.lastLevelWon);
    // Stars just won are kept back for the animation: with 3 stars of which 2 are new, one is
    // shown and positions 1 and 2 are queued. The maximum covers a count of new stars larger than
    // the total.
    const int shownNow = justWon ? std::max(0, stars - fresh) : stars;
    // A level not yet played has no empty marks either, so it does not look like one finished
    // without stars.
    const bool noScoreYet = level_ >= levels.getUnlockLevelId() && levels.getLevelScore(level_) == 0;
    for (const char* mark : kEmptyMarks)
        showStar(mark, !noScoreYet);
    queued_.clear();
    // The total picks the set of pictures, as one, two and three stars are arranged differently.
    // With no stars the loop below does not run.
    const char* const* pictures = stars == 1 ? kOneStar : stars == 2 ? kTwoStars : kThreeStars;
    for (int k = 0; k < stars; ++k) {
        if (k < shownNow) {
            showStar(pictures[k], true);
            showStar(kEmptyMarks[k], false);
        } else {
            showStar(pictures[k], false);
            queued_.push_back({pictures[k], kEmptyMarks[k], k});
        }
    }
}

// Shows the full count at once without queueing anything. Each set is switched on or off, because
// the count may have changed and the former set must go. With 2 stars below the unlocked level,
// only the third empty mark stays.
void UIFormLvButton::displayStarsUIForRefresh() {
    auto& levels = LevelManager::getInstance();
    const int stars = levels.getLevelStarCount(level_);
    const bool below = level_ < levels.getUnlockLevelId();
    for (int k = 0; k < 3; ++k)
        showStar(kEmptyMarks[k], k >= stars && below);
    showStar(kOneStar[0], stars == 1);
    for (const char* name : kTwoStars)
        showStar(name, stars == 2);
    for (const char* name : kThreeStars)
        showStar(name, stars == 3);
}

void UIFormLvButton::runDisplayAction(Callback callback) {
    // With nothing queued (a tower win leaves the count of new stars set) the chain must still go on.
    if (queued_.empty()) {
        if (callback)
            callback();
        return;
    }
    const std::size_t last = queued_.size() - 1;
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const QueuedStar star = queued_[i];
        zq::UIBase* picture = part(star.picture);
        const bool isLast = i == last;
        if (!picture) {
            // A missing picture in last place has no sequence to end the chain, so the callback is
            // sent at the next tick.
            if (isLast)
                nextTick(this, [callback] {
                    if (callback)
                        callback();
                });
            continue;
        }
        // The scale must be read before it is set to 0, as it is the size the star grows back to.
        const float scale = picture->getScale();
        picture->setScale(0);
        const int n = static_cast<int>(i) + 1;
        auto* steps = eng::Sequence::create(
            {eng::DelayTime::create(n * kStarStagger), eng::Show::create(), eng::CallFunc::create([picture, star, n] {
                 // The particles go by the star's position, counted from 0, and the sound by its
                 // turn in the queue, counted from 1. If positions 1 and 2 are queued, they use
                 // particle groups 1 and 2 but sounds 1 and 2 of the turn, starting after 0.3 and
                 // 0.6 s.
                 auto& particles = zq::ExtendParticleDataManager::getInstance();
                 if (auto* group = particles.createParticleGroupByName(fmt::format(kStarParticleFormat, star.position)))
                     picture->addChild(group, 1);
                 play(fmt::format(kStarSoundFormat, n));
             }),
             eng::EaseOf<eng::EaseKind::BackOut>::create(eng::ScaleTo::create(kStarScaleIn, scale)),
             eng::CallFunc::create([this, star, isLast, callback] {
                 // The empty mark stays underneath until the star has reached its full size.
                 showStar(star.mark, false);
                 if (isLast && callback)
                     callback();
             })});
        picture->runAction(steps);
    }
    // The sequences hold their own copies, so the queue can be emptied at once; a second call then
    // takes the short way above.
    queued_.clear();
}

// --- gold block

void UIFormLvButton::refreshGoldIcon() {
    zq::UIBase* gold = part(kGoldButton);
    if (!gold)
        return;
    auto& levels = LevelManager::getInstance();
    const bool shows =
        level_ < levels.getUnlockLevelId() && GameData::getInstance().getUserGoldLandmark(level_) == kGoldWon;
    if (!shows) {
        gold->setVisible(false);
        return;
    }
    // The old skeleton is removed by name first, or each refresh would add one more.
    gold->removeChildByName(kGoldNode);
    if (zq::Spine* skeleton = zq::Spine::create(kGoldSkeleton)) {
        skeleton->setAnimation(0, kStand, true);
        skeleton->setName(kGoldNode);
        gold->addChild(skeleton, -1);
    }
    // While goldBlockPending_ is set the plain button stands in, and showGoldBlock makes the
    // change visible.
    gold->setVisible(!goldBlockPending_);
    setLabel(part(kGoldLabel), level_);
    if (goldBlockPending_)
        hideGoldBlock(false);
}

// With true the gold block appears and the plain button goes; with false it is the other way
// round. The two are never switched on together here.
void UIFormLvButton::hideGoldBlock(bool show) {
    showStar(kGoldButton, show);
    showStar(namesOf(difficulty_).button, !show);
}

void UIFormLvButton::showGoldBlock(bool show, Callback callback) {
    zq::UIBase* gold = part(kGoldButton);
    if (!show || !gold) {
        if (callback)
            callback();
        return;
    }
    play(kGoldSound);
    gold->removeChildByName(kGoldNode);
    hideGoldBlock(true);
    setLabel(part(kGoldLabel), level_);
    zq::Spine* skeleton = zq::Spine::create(kGoldSkeleton);
    // Without the appearing animation the block is simply there, and the callback follows at the
    // next tick.
    if (!skeleton || !skeleton->findAnimation(kShow)) {
        nextTick(this, [callback] {
            if (callback)
                callback();
        });
        return;
    }
    skeleton->setName(kGoldNode);
    gold->addChild(skeleton, -1);
    skeleton->setAnimation(0, kShow, false);
    // Waits for the animation's own length, then loops the standing one before the callback runs.
    CommonTools::getInstance().delayTimeDo(skeleton, skeleton->getAnimationDuration(kShow), [skeleton, callback] {
        skeleton->setAnimation(0, kStand, true);
        if (callback)
            callback();
    });
}

// --- light and lock

void UIFormLvButton::showLight(bool on, bool animate) {
    zq::UIBase* light = part(kLight);
    if (!light)
        return;
    light->setVisible(on);
    // animate matters only when the light is turned off: turning it on plays the opening even with
    // false.
    if (!on && !animate)
        return;
    zq::AniPlayer* player = CommonTools::getInstance().changeAniAction(light, kLightIn, false);
    if (!player)
        return;
    // Opens the level while the light is still coming in; the lock and label change under its
    // cover.
    CommonTools::getInstance().delayTimeDo(this, kLightOpenDelay, [this] { setOpenState(true); });
    playOnceThen(player, kLightIn, [player] {
        player->getPlayer()->setActionID(kLightLoop, true);
        player->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
    });
}

void UIFormLvButton::unLockNewLevel(Callback callback) {
    zq::UIBase* lock = part(namesOf(difficulty_).lock);
    zq::AniPlayer* player = CommonTools::getAnimation(lock);
    play(kLockSound);
    // The opening is counted from the action the lock is in now, so a lock resting in action 1
    // plays action 3.
    const int resting = player ? player->getPlayer()->getActionID() : 0;
    // playOnceThen goes on at the next tick when the lock or its opening is missing.
    playOnceThen(player, resting + kLockOpening, [this, player, resting, callback] {
        // The callback comes first, so the icon's walk and the light start together with the
        // opened state.
        if (callback)
            callback();
        setOpenState(true);
        if (player) {
            // Puts the lock back to its resting action, ready for the next locked slot this button
            // shows.
            player->getPlayer()->setActionID(resting, true);
            player->setPlayOverFunction(nullptr);
        }
    });
}

// --- flower bed

void UIFormLvButton::replaceBedSkeleton(const std::string& file, const std::string& animation, bool loop) {
    zq::UIBase* holder = part(kBedHolder);
    if (!holder)
        return;
    // Emptying the holder first keeps it to one skeleton, which playerFlowerBedAni and showFlag
    // take as the front child.
    holder->removeAllChildren();
    holder->setVisible(true);
    if (zq::Spine* skeleton = zq::Spine::create(file)) {
        skeleton->setAnimation(0, animation, loop);
        holder->addChild(skeleton);
    }
}

void UIFormLvButton::flowerBedLv() {
    auto& levels = LevelManager::getInstance();
    const int chapterEnd = level_;
    const int unlock = levels.getUnlockLevelId();
    const bool won = GameData::getInstance().newestLevelWon;
    if (chapterEnd < unlock) {
        // The win that completed this chapter blooms the bed in the unlock sequence.
        flowerBedAni(won && unlock == chapterEnd + 1 ? kBedClosed : kBedBloomed);
        return;
    }
    const auto& raceFlag = map::features().raceFlagLevel;
    if (raceFlag && raceFlag() == chapterEnd) {
        // While a win is pending the race flag is left out and the holder stays empty; showFlag
        // brings the flag in with its own animation.
        if (!won)
            replaceBedSkeleton(kRaceSkeleton, kStand, true);
        return;
    }
    flowerBedAni(kBedClosed);
}

void UIFormLvButton::flowerBedAni(const std::string& animation) {
    replaceBedSkeleton(kBedSkeleton, animation, true);
}

void UIFormLvButton::playerFlowerBedAni() {
    play(kBedSound);
    replaceBedSkeleton(kBedSkeleton, kBedBlooming, false);
    zq::UIBase* holder = part(kBedHolder);
    if (!holder || holder->getChildren().empty())
        return;
    auto* skeleton = dynamic_cast<zq::Spine*>(holder->getChildren().front());
    // Queued behind the bloom on the same track, so the bed stays in flower when the bloom ends.
    if (skeleton)
        skeleton->addAnimation(0, kBedBloomed, true);
}

void UIFormLvButton::showFlag(Callback callback) {
    play(kFlagSound);
    replaceBedSkeleton(kRaceSkeleton, kShow, false);
    zq::UIBase* holder = part(kBedHolder);
    auto* skeleton =
        holder && !holder->getChildren().empty() ? dynamic_cast<zq::Spine*>(holder->getChildren().front()) : nullptr;
    // Without a skeleton the wait is 0, so the callback still comes.
    const float duration = skeleton ? skeleton->getAnimationDuration(kShow) : 0.0f;
    if (skeleton)
        skeleton->addAnimation(0, kStand, true);
    CommonTools::getInstance().delayTimeDo(this, duration, [callback] {
        if (callback)
            callback();
    });
}

void UIFormLvButton::removeChapter() {
    if (zq::UIBase* holder = part(kBedHolder))
        holder->removeAllChildren();
}

void UIFormLvButton::showTimeLb(bool visible) {
    showStar(kChestTime, visible);
}

// --- road-gift chest

void UIFormLvButton::showRoadGift(bool showTime) {
    // Takes down any earlier chest and its timer, so returning early below leaves the button
    // without one.
    hideRoadLevelGift();
    const auto& f = map::features();
    if (flowerBed_ || !f.roadGiftRunning || !f.roadGiftRunning() || !f.roadGifts)
        return;
    const int64_t start = f.roadGiftStart ? f.roadGiftStart() : 0;
    const int64_t elapsed = eng::clock::nowSeconds() - start;
    const std::vector<map::RoadGiftEntry> gifts = f.roadGifts();
    // The index in the list is the gift's kind, and the first kind that matches this level wins. A
    // new kind also needs an entry in kChestScale.
    for (int kind = 0; kind < static_cast<int>(gifts.size()) && kind < kNoRoadGift; ++kind) {
        // The last second still counts as running, in line with the countdown, which ends only
        // when elapsed is greater than the duration.
        if (elapsed <= map::roadGiftDuration(kind) && gifts[kind].level == level_ && gifts[kind].active) {
            displayRoadLevelGiftImage(kind, showTime);
            return;
        }
    }
}

void UIFormLvButton::displayRoadLevelGiftImage(int kind, bool showTime) {
    roadGiftKind_ = kind;
    zq::UIBase* chest = part(kChest);
    // A kind out of range means no chest: the pieces are hidden and the timer stops.
    if (kind < 0 || kind >= kNoRoadGift) {
        roadGiftKind_ = kNoRoadGift;
        if (chest) {
            chest->setVisible(false);
            chest->setEnableUserTouch(false);
        }
        showStar(kChestTime, false);
        unschedule(kChestTimer);
        return;
    }
    if (chest) {
        chest->setScale(kChestScale[kind]);
        chest->setVisible(true);
        chest->setEnableUserTouch(false);
        CommonTools::getInstance().changeAniAction(chest, kind * kChestActionStep + kChestActionBase, false);
    }
    showStar(kChestTime, showTime);
    // The time text is written by the timer, so it is first refreshed one second after the chest
    // appears.
    schedule([this](float dt) { updateCutdownTimeForRoadGift(dt); }, kChestTick, kChestTimer);
}

void UIFormLvButton::updateCutdownTimeForRoadGift(float) {
    if (roadGiftKind_ == kNoRoadGift)
        return;
    const auto& f = map::features();
    const int64_t elapsed = eng::clock::nowSeconds() - (f.roadGiftStart ? f.roadGiftStart() : 0);
    const int64_t duration = map::roadGiftDuration(roadGiftKind_);
    if (elapsed > duration) {
        // Read out before hiding, because a button without a chest has its kind set to
        // kNoRoadGift.
        const int kind = roadGiftKind_;
        hideRoadLevelGift();
        if (f.roadGiftTimeOver)
            f.roadGiftTimeOver(kind);
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RoadGiftUIRefresh", true);
        return;
    }
    // A clock that stands before the start shows the full time: of 3600 s, 600 elapsed leaves
    // 3000, while -5 gives 3600 and not 3605.
    const int64_t remaining = elapsed > 0 ? duration - elapsed : duration;
    setLabel(part(kChestTimeLabel),
             TimeSystem::formatTime(static_cast<int>(remaining), true, true, false, false, true));
}

} // namespace zorm
