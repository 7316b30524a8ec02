// The chest presentation of a new road gift cycle: the map scrolls to each chest's level in turn, a chest drops onto
// the level's button, and when it has landed the button takes over the chest; at the end the map scrolls back to the
// player's level.

#include "Classes/features/roadgift/RoadGiftManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/PlayThen.h"
#include "Classes/map/ScrollMap.h"
#include "Classes/map/UIFormLvButton.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"

namespace {

constexpr const char* kChestAnimation = "baoxiang";
constexpr const char* kDropSound = "sounds/ui_roadgift_down.mp3";
constexpr float kSoundDelay = 0.25f;
constexpr int kChestZ = 1000;
// The chest's action and its scale, by chest.
constexpr int kChestValues[RoadGiftManager::kGifts] = {0, 5, 10};
constexpr float kChestScales[RoadGiftManager::kGifts] = {0.8f, 0.7f, 0.6f};

// Returns null when the animation cannot be created. Otherwise the chest becomes a child of the
// map, so `at` must be in the map's own coordinates.
zq::AniPlayer* createChest(zorm::ScrollMap* map, int kind, const eng::Vec2& at) {
    auto* chest = zq::AniPlayer::create(kChestAnimation, kChestValues[kind]);
    if (!chest)
        return nullptr;
    chest->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
    chest->setScale(kChestScales[kind]);
    chest->setPosition(at);
    map->addChild(chest, kChestZ);
    chest->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSoundDelay),
         eng::CallFunc::create([] { zq::SoundManager::getInstance().playSound(kDropSound, false, 1.0f, nullptr); })}));
    return chest;
}

// Called from the chest's own end-of-animation callback, so the node is only hidden here and
// removed later by a queued function. The weak reference covers the node being gone by then.
void removeChest(zq::AniPlayer* chest) {
    if (!chest)
        return;
    chest->setVisible(false);
    zq::Tools::pushFunctionToPlimoThread([weak = eng::Weak<eng::Node>(chest)] {
        if (auto* node = weak.get())
            node->removeFromParent();
    });
}

} // namespace

// Without a map nothing happens and no callback runs. `shown` runs before the first scroll starts.
void RoadGiftManager::showRoadGift(zorm::ScrollMap* map, Callback shown, Callback got, Callback ended) {
    if (!map)
        return;
    if (shown)
        shown();
    showChest(map, First, std::move(got), std::move(ended));
}

// Shows one chest and calls itself for the next from the landing callback, so chests 0, 1 and 2
// follow strictly one after another. If the map goes away during a scroll or a drop, the chain
// stops there, and neither `got` nor `ended` runs.
void RoadGiftManager::showChest(zorm::ScrollMap* map, int kind, Callback got, Callback ended) {
    const int level = gifts_[static_cast<std::size_t>(kind)].level;
    eng::Weak<eng::Node> weakMap(map);
    map->scrollToLevelId(level, [this, weakMap, kind, level, got, ended] {
        auto* map = static_cast<zorm::ScrollMap*>(weakMap.get());
        if (!map)
            return;
        auto* button = map->getButton(level, true, false);
        eng::Vec2 at;
        // Taken after the scroll, through world space, because the button and the chest may have
        // different parents. Without a button the chest drops at the map's origin and the chain
        // still goes on.
        if (button)
            at = map->convertToNodeSpace(button->convertToWorldSpace(eng::Vec2{}));
        zq::AniPlayer* chest = createChest(map, kind, at);
        // The button may be gone by the time the drop ends, so it is held weakly like the map.
        eng::Weak<eng::Node> weakButton(button);
        auto landed = [this, weakMap, weakButton, chest, kind, got, ended] {
            removeChest(chest);
            if (auto* lv = static_cast<zorm::UIFormLvButton*>(weakButton.get()))
                lv->showRoadGift(true);
            auto* map = static_cast<zorm::ScrollMap*>(weakMap.get());
            if (!map)
                return;
            if (kind + 1 < kGifts) {
                showChest(map, kind + 1, got, ended);
                return;
            }
            if (got)
                got();
            // Reached only after the third chest. `ended` is handed to the scroll as its callback
            // and not called here.
            map->scrollToLevelId(LevelManager::getInstance().getUnlockLevelId(), ended);
        };
        zorm::playOnceThen(chest, kChestValues[kind], landed);
    });
}
