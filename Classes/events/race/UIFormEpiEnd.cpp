/*
 * Shows the outcome of a finished race and pays for it. `init` works out the place and the old and
 * new stage once and keeps them in fields, which `playCrest` then reads, so they must be set
 * before it runs. A tap on the collect button goes through `collect` to the race system, whose
 * callback starts `afterCollect`. That last step swaps the banner for the caption, shows the next
 * prize and closes the form.
 */
#include "Classes/events/race/UIFormEpiEnd.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/PlayThen.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr const char* kWinSound = "sounds/episode_race_win.mp3";
constexpr const char* kShineSound = "sounds/episode_race_shinning.mp3";
constexpr const char* kLoseSound = "sounds/episode_race_lose.mp3";
constexpr float kTrailDelay = 0.8f, kTrailLife = 1.3f, kTrailFade = 0.5f;
constexpr float kStageActionDelay = 1.1f, kStageShowDelay = 1.4f;
constexpr float kSwap = 0.3f, kCloseDelay = 1.2f;

void playSound(const char* path) {
    auto& sound = zq::SoundManager::getInstance();
    sound.playSound(path, false, sound.getSoundVolume(), nullptr);
}

// Null when the element has no animation or its player is not a Spine one, so callers must check
// before using slots.
zq::SpineAniPlayer* skeletonOf(zq::UIBase* element) {
    zq::AniPlayer* player = CommonTools::getAnimation(element);
    return player ? dynamic_cast<zq::SpineAniPlayer*>(player->getPlayer()) : nullptr;
}

// A null node drops the call altogether. Callbacks that use the node they run on therefore need no
// null check of their own.
void runAfter(eng::Node* node, float delay, std::function<void()> fn) {
    if (node)
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))}));
}

} // namespace

bool UIFormEpiEnd::init() {
    if (!UICustomBase::init())
        return false;
    auto& race = ChapterSystem::getInstance();
    // Counted when the form opens, not when the prize is collected.
    race.setPlayTimes(race.playTimes() + 1);
    auto& ui = zq::UIManager::getInstance();
    auto& tools = CommonTools::getInstance();
    zq::SpineAniPlayer* crest = skeletonOf(element(kCrest));

    // The plate is a separate control hung on a slot of the crest's skeleton, so that it moves
    // with the crest. Its position is zeroed because the slot places it.
    if (zq::UIBase* plate = ui.createUIControlByName(kForm, kAvatarPlate, true)) {
        plate->setPosition({0, 0});
        tools.changeAniAction(plate->getChildByName(kAvatar), tools.avatar().icon, false);
        if (crest)
            crest->addSlotChild(kAvatarSlot, plate);
    }
    // Must come before the coins, the new stage, the sounds and `playCrest`, which all depend on
    // the place.
    place_ = race.getRanking(ChapterSystem::kPlayerName);
    if (zq::UIBase* plate = ui.createUIControlByName(kForm, kPlacePlate, true)) {
        plate->setPosition({0, 0});
        if (auto* label = plate->getChildByName<zq::UILabelBase>(kPlaceLabel))
            label->setString(place_);
        if (crest)
            crest->addSlotChild(kPlaceSlot, plate);
    }
    // Read while the race still holds the stage it was run at; `collectResult` stores a new state
    // later.
    const int coins = race.awardCoins(race.stage(), place_);
    setText(kPrizeLabel, fmt::format("x{}", coins));
    tools.changeAniAction(element(kPrizeCoins), ChapterSystem::coinStage(coins), true);
    oldStage_ = race.stage();
    // First place at stage 2 leads to stage 3; any other place at stage 2 leads back to 0.
    newStage_ = place_ == 1 ? oldStage_ + 1 : 0;
    if (place_ == 1) {
        playSound(kWinSound);
        playSound(kShineSound);
    } else {
        playSound(kLoseSound);
    }
    playCrest();
    for (const char* name : {"or12", "or13", "tb4"})
        show(name, place_ == 1);
    show("tb9", place_ != 1);
    onTap(kCollectButton, [this] { collect(); });
    return true;
}

void UIFormEpiEnd::playCrest() {
    zq::UIBase* crestElement = element(kCrest);
    zq::AniPlayer* crest = CommonTools::getAnimation(crestElement);
    zq::UIBase* stage = element(kStageLabel);
    // A loss at stage 0 has no stage to take away, so the crest goes straight to its idle loop and
    // the label shows 0 without a change.
    if (place_ > 1 && oldStage_ == 0) {
        if (crest)
            crest->getPlayer()->setActionID(kCrestIdle, true);
        setText(kStageLabel, 0);
        return;
    }
    // From here either the race was won or a stage above 0 was lost. Losing at stage 3 plays
    // `kCrestKept` while the label goes from 3 to 0.
    const bool won = newStage_ > oldStage_;
    // The trail appears after 0.8 s, stays for 1.3 s, fades for 0.5 s and removes itself, so it is
    // gone about 2.6 s after the start.
    if (won && crestElement)
        runAfter(crestElement, kTrailDelay, [crestElement] {
            zq::SpineAniPlayer* skeleton = skeletonOf(crestElement);
            auto* trail = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kTrail);
            if (!skeleton || !trail)
                return;
            skeleton->addSlotChild(kTrailSlot, trail);
            trail->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kTrailLife), eng::FadeOut::create(kTrailFade), eng::RemoveSelf::create()}));
        });
    setText(kStageLabel, oldStage_);
    // The old stage stays readable until the label's own action starts at 1.1 s; the number
    // changes at 1.4 s, while that action is under way.
    runAfter(stage, kStageActionDelay, [stage] {
        if (auto* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kStageAction))
            stage->runAction(action);
    });
    runAfter(stage, kStageShowDelay, [this] { setText(kStageLabel, newStage_); });
    if (crest)
        playOnceThen(crest, won ? kCrestWon : kCrestKept, [this] {
            // The one-shot clip has ended, so the play state goes back to looping before the idle
            // action is chosen.
            if (zq::AniPlayer* idle = CommonTools::getAnimation(element(kCrest))) {
                idle->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
                idle->getPlayer()->setActionID(kCrestIdle, true);
            }
            // The same value as the timer above writes. Whichever comes first shows the new stage,
            // and the other changes nothing.
            setText(kStageLabel, newStage_);
        });
}

void UIFormEpiEnd::collect() {
    // The button is shut off before the payout is asked for, so a second tap cannot collect again.
    if (zq::UIBase* button = element(kCollectButton)) {
        button->setEnableUserTouch(false);
        button->setVisible(false);
    }
    // The coins and the race's new state are stored now; what follows is only shown.
    ChapterSystem::getInstance().collectResult([watch = watch(), this] {
        // The callback can come after the form is gone. `this` may be used only once the watch
        // says the form is alive.
        if (watch.alive())
            afterCollect();
    });
}

void UIFormEpiEnd::afterCollect() {
    zq::UIBase* banner = element("or17");
    zq::UIBase* caption = element("tb11");
    if (banner)
        banner->runAction(eng::Sequence::create({eng::FadeOut::create(kSwap), eng::CallFunc::create([caption] {
                                                     if (caption) {
                                                         caption->setVisible(true);
                                                         // Made clear before the fade, so the caption grows
                                                         // from nothing instead of flashing at full strength
                                                         // for a frame.
                                                         caption->setOpacity(0);
                                                         caption->runAction(eng::FadeIn::create(kSwap));
                                                     }
                                                 })}));
    // The form closes 1.2 s after the ribbon's action ends. Without a ribbon the same delay counts
    // from now, so the form still closes.
    if (zq::UIBase* ribbon = element("or16"))
        runGameActionThen(ribbon, kStageAction, [this, ribbon] { runAfter(ribbon, kCloseDelay, [this] { close(); }); });
    else
        runAfter(this, kCloseDelay, [this] { close(); });
    // Waits for the banner's 0.3 s fade. The stage is read again instead of taken from
    // `oldStage_`, since the result has been stored by now; the label then shows what first place
    // pays in the next race.
    runAfter(this, kSwap, [this] {
        auto& race = ChapterSystem::getInstance();
        const int prize = race.awardCoins(race.stage(), 1);
        setText(kPrizeLabel, fmt::format("x{}", prize));
        CommonTools::getInstance().changeAniAction(element(kPrizeCoins), ChapterSystem::coinStage(prize), false);
    });
}

} // namespace zorm
