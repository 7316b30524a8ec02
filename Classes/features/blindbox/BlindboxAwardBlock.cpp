/*
 * Keeps a row of item icons centred while prizes are added, with or without a flight. icons_ holds
 * the row from left to right, and its last entry sets where the next icon goes. addWithFly works
 * out the landing point, hands the icon to add for the bookkeeping and then animates it; the
 * vector form of add places icons at once. An icon that merges into one of its kind never enters
 * icons_.
 */
#include "Classes/features/blindbox/BlindboxAwardBlock.h"

#include "Classes/common/ItemNode.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"

namespace zorm {

namespace {

void play(const char* sound) {
    zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
}

eng::FiniteTimeAction* leg(eng::Vec2 to, float scale, const char* sound) {
    return eng::EaseOf<eng::EaseKind::SineInOut>::create(
        eng::Spawn::create({eng::MoveTo::create(BlindboxAwardBlock::kLegSeconds, to),
                            eng::ScaleTo::create(BlindboxAwardBlock::kLegSeconds, scale),
                            eng::CallFunc::create([sound] { play(sound); })}));
}

} // namespace

ItemNode* BlindboxAwardBlock::makeIcon(const Jackpot& prize) {
    ItemNode::ItemNodeData data;
    data.reward = prize.reward;
    // Without item data the icon is still created, with data.item left at its default.
    if (auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM))
        data.item = items->getItemByType(prize.reward.item);
    data.layoutName = kLayout;
    data.controlName = kControl;
    data.iconElementName = kIcon;
    return ItemNode::create(data);
}

ItemNode* BlindboxAwardBlock::sameKind(const ItemNode* icon) const {
    for (ItemNode* held : icons_)
        if (held != icon && held->data().reward.item == icon->data().reward.item)
            return held;
    return nullptr;
}

void BlindboxAwardBlock::glowBehind(ItemNode* icon) {
    if (auto* glow = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kGlow))
        icon->addChild(glow, -1);
}

// Flies in two legs of 0.5 s with a 0.3 s pause, landing after 1.3 s. For a new kind the row
// slides from 1.0 to 1.2 s, so the gap is open in time. With one icon at x 0, that icon moves to
// -70 and the new one lands at 70. A null icon returns without calling done.
void BlindboxAwardBlock::addWithFly(ItemNode* icon, eng::Vec2 from, eng::Vec2 to, int count,
                                    std::function<void()> done) {
    if (!icon)
        return;
    ItemNode* merge = sameKind(icon);
    const eng::Vec2 target = icons_.empty() ? eng::Vec2{0, 0}
                             : merge        ? merge->getPosition()
                                            : icons_.back()->getPosition() + eng::Vec2{kHalf, 0};
    icon->setPosition(from);
    if (!merge)
        for (ItemNode* held : icons_)
            held->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kMergeDelay), eng::MoveBy::create(kSlide, eng::Vec2{-kHalf, 0})}));
    // Must come after the target and the slide are set up: add appends a new kind to icons_, and
    // the icon would then be taken for the row's end and slid along with the others.
    add(icon, count);
    icon->runAction(eng::Sequence::create({leg(to, kBigScale, "sounds/ui_item_get.mp3"), eng::DelayTime::create(kPause),
                                           leg(target, 1.0f, "sounds/ui_item_land.mp3"),
                                           eng::CallFunc::create([icon, merged = merge != nullptr, done] {
                                               if (done)
                                                   done();
                                               // A merged icon has done its work once it lands,
                                               // since the held icon carries the count; a new kind
                                               // stays and gets its glow.
                                               if (merged)
                                                   icon->removeFromParent();
                                               else
                                                   glowBehind(icon);
                                           })}));
}

void BlindboxAwardBlock::add(ItemNode* icon, int count) {
    if (!icon)
        return;
    addChild(icon);
    if (ItemNode* merge = sameKind(icon)) {
        // The held icon may be gone when the delay ends, so the weak reference is checked before
        // the raw pointer is used.
        eng::Weak<eng::Node> alive(merge);
        scheduleOnce(
            [alive, merge, count](float) {
                if (alive.get())
                    merge->addItemCount(count);
            },
            kMergeDelay, "upDataNum");
        return;
    }
    icons_.push_back(icon);
}

// Each prize shifts the row left by 70 and goes 140 right of the last icon: the first sits at 0,
// two at -70 and 70, three at -140, 0 and 140. Equal kinds are not merged here.
void BlindboxAwardBlock::add(const std::vector<Jackpot>& prizes) {
    for (const Jackpot& prize : prizes) {
        ItemNode* icon = makeIcon(prize);
        if (!icon)
            continue;
        for (ItemNode* held : icons_)
            held->setPositionX(held->getPositionX() - kHalf);
        icon->setPosition(icons_.empty() ? eng::Vec2{0, 0} : eng::Vec2{icons_.back()->getPositionX() + kSpacing, 0});
        glowBehind(icon);
        addChild(icon);
        icons_.push_back(icon);
    }
}

} // namespace zorm
