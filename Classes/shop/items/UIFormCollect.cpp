/*
 * Shows the collected reels and passes on to the gift. init wires the buttons and calls showReels,
 * which compares the count now with the count last shown, both held by ReelPackSystem, and then
 * makes them equal.
 */
#include "Classes/shop/items/UIFormCollect.h"

#include "Classes/data/GameData.h"
#include "Classes/shop/items/ReelPackSystem.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

bool UIFormCollect::init() {
    if (!UICustomBase::init())
        return false;
    // Both buttons leave the collection for the gift when it is whole. The gift opens over nothing: a collection
    // left open under it with its touch off could never be closed.
    for (const char* button : {kGiftButton, kCloseButton})
        onTap(button, [this] {
            setTouchEnable(false);
            close();
            openGift();
        });
    showReels();
    GameData::getInstance().setFirstPopForm(ReelPackSystem::kCollectShownFlag, true);
    return true;
}

void UIFormCollect::showReels() {
    auto& reels = ReelPackSystem::getInstance();
    const int count = reels.reelCount(), shown = reels.lastReelCount();
    for (int i = 0; i < ReelPackSystem::kFullCollection; ++i) {
        zq::UIBase* reel = element(fmt::format("or{}", i + kFirstReel));
        if (!reel)
            continue;
        reel->setVisible(i < shown && i < count);
        if (i < shown || i >= count)
            continue;
        // With 3 shown before and 5 now, reels 0 to 2 stand at once, index 3 starts at 1.0 s and
        // index 4 at 1.5 s.
        const float delay = kFirstNewReelAt + static_cast<float>(i + 1 - shown) * kReelStep;
        // Made visible at zero opacity, so the reel does not flash up whole before its fade.
        reel->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([reel] {
                                                   reel->setVisible(true);
                                                   reel->setOpacity(0);
                                               }),
                                               eng::FadeIn::create(kReelFade)}));
    }
    // Stored without waiting for the fades, so the next opening shows these reels at once even if
    // this one closes early.
    reels.setLassReelCount(count);
}

void UIFormCollect::openGift() {
    if (ReelPackSystem::getInstance().reelCount() >= ReelPackSystem::kFullCollection)
        zq::UIManager::getInstance().popUpFormByName(kGiftForm, false);
}

} // namespace zorm
