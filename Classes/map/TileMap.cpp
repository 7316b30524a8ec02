/*
 * Loads one tiled page, turns its objects into level buttons and decorations, and renumbers the
 * buttons when the page is moved along the map. numberedAfter_, the number of slots below the
 * page, links the parts: updateTileMapButton sets it, and getButton and getButtonPos subtract it
 * to find a slot. A rebuild also swaps the tutorial icons, which are children of the page found
 * again by their level as tag.
 */
#include "Classes/map/TileMap.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/data/GameData.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/MapSlots.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"

namespace zorm {

namespace {

// The tutorial icon over a locked level bobs with this editor action.
constexpr int kTeachIconAction = 847;

} // namespace

TileMap* TileMap::create(const std::string& name, int listIndex) {
    auto* page = new TileMap();
    if (!page->initMapWithName(name, listIndex)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Nameless objects are passed over here, as they are level buttons. A skeleton or particle group
// that cannot be made is left out and the rest go on.
void TileMap::addDecorations(eng::TMXTiledMap* map, eng::Node* into) {
    const eng::TMXObjectGroup* group = map->getObjectGroup(kObjectGroup);
    if (!group)
        return;
    for (const eng::TMXObject& object : group->objects) {
        if (object.name.empty())
            continue;
        if (!object.type.empty()) {
            if (zq::Spine* skeleton = zq::Spine::create(object.name)) {
                skeleton->setAnimation(0, object.type, true);
                skeleton->setPosition({object.x, object.y});
                into->addChild(skeleton, kSkeletonZ);
            }
        } else if (auto* particles =
                       zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(object.name)) {
            particles->setPosition({object.x, object.y});
            into->addChild(particles, kParticleZ);
        }
    }
}

bool TileMap::initMapWithName(const std::string& name, int listIndex) {
    if (!eng::Node::init())
        return false;
    map_ = eng::TMXTiledMap::create(name);
    if (!map_)
        return false;
    listIndex_ = listIndex;
    addChild(map_);
    setContentSize(map_->getContentSize());
    addDecorations(map_, map_);
    if (const eng::TMXObjectGroup* group = map_->getObjectGroup(kObjectGroup)) {
        int k = 0;
        for (const eng::TMXObject& object : group->objects) {
            if (!object.name.empty())
                continue;
            // Until the first renumbering the buttons carry slots 1, 2, ... as on a page with
            // nothing below it, which agrees with numberedAfter_ being 0.
            UIFormLvButton* button = UIFormLvButton::create(++k);
            if (!button)
                continue;
            button->setPosition({object.x, object.y + kButtonLift});
            // The map node owns the button; buttons_ holds plain pointers in slot order.
            map_->addChild(button, kButtonZ, k);
            buttons_.push_back(button);
        }
    }
    return true;
}

eng::Size TileMap::getContentSize() const {
    return map_ ? map_->getContentSize() : eng::Size{};
}

void TileMap::updateTileMapButton(int, int before, bool onlyIfMoved) {
    // Zero is both the starting value and the true offset of a page with no slots below, so a page
    // at offset 0 is rebuilt each time.
    if (onlyIfMoved && numberedAfter_ != 0 && numberedAfter_ == before)
        return;
    numberedAfter_ = before;
    const int unlock = LevelManager::getInstance().getUnlockLevelId();
    const bool pendingUnlock = GameData::getInstance().newestLevelWon;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        UIFormLvButton* button = buttons_[i];
        // With before = 40, the button at index 2 becomes slot 43; getButton reverses this as 43 -
        // 40 - 1 = 2.
        const int slot = before + static_cast<int>(i) + 1;
        // Must come before initWithLevelId, because the old icon is found by the level the button
        // still has.
        removeTeachIcon(button);
        button->initWithLevelId(slot);
        // While a win waits to be shown the light is left to the unlock sequence. A bed shares its
        // number with its chapter's last level, so it has to be ruled out separately.
        if (!pendingUnlock)
            button->showLight(map::levelOfSlot(slot) == unlock && !map::isFlowerBed(slot), false);
        addTeachIcon(button);
        // Runs last, so the hook sees the button in its finished state.
        if (hook_)
            hook_(button);
    }
}

UIFormLvButton* TileMap::getButton(int slot) const {
    const int index = slot - numberedAfter_ - 1;
    if (index < 0 || index >= static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[index];
}

// Zero stands for a slot that is not on this page, which a caller cannot tell from a button at
// that point.
eng::Vec2 TileMap::getButtonPos(int slot) const {
    UIFormLvButton* button = getButton(slot);
    return button ? button->getPosition() : eng::Vec2{0, 0};
}

void TileMap::refreshForSyncCloud() {
    for (UIFormLvButton* button : buttons_)
        button->displayStarsUIForRefresh();
}

bool TileMap::hasGivePropIcon(int level) const {
    const auto& hasReward = map::features().teachHasReward;
    // The unlocked level counts only while its win is pending, and the reward hook is optional.
    return level == LevelManager::getInstance().getUnlockLevelId() && GameData::getInstance().newestLevelWon &&
           hasReward && hasReward(level);
}

void TileMap::addTeachIcon(UIFormLvButton* button) {
    const auto& f = map::features();
    if (!button || !f.teachIcon)
        return;
    // A bed counts as level 0, so it falls under the test for levels already reached and gets no
    // icon.
    const int level = button->isFlowerBed() ? 0 : button->level();
    if (f.roadGiftRunning && f.roadGiftRunning() && f.roadGifts) {
        // A level with an active road gift shows its chest instead of the tutorial icon.
        for (const map::RoadGiftEntry& gift : f.roadGifts())
            if (gift.level == level && gift.active)
                return;
    }
    if (level <= LevelManager::getInstance().getUnlockLevelId() && !hasGivePropIcon(level))
        return;
    eng::Node* icon = f.teachIcon(level);
    if (!icon)
        return;
    icon->setPosition(button->getPosition() + eng::Vec2{0, kTeachIconLift});
    // The level is the icon's tag, by which removeTeachIcon finds it.
    addChild(icon, kTeachIconZ, level);
    runGameActionThen(icon, kTeachIconAction, {});
}

void TileMap::removeTeachIcon(UIFormLvButton* button) {
    if (!button)
        return;
    const int level = button->isFlowerBed() ? 0 : button->level();
    eng::Node* icon = getChildByTag(level);
    // The page's own picture is a child too and must not be taken for an icon.
    if (!icon || icon == map_)
        return;
    // The tag is cleared at once, so an icon added for the same level in this tick is not confused
    // with the one going. Removal waits a tick, and the weak pointer covers an icon that has gone
    // by then.
    icon->setTag(-1);
    icon->setVisible(false);
    nextTick(this, [weak = eng::Weak<eng::Node>(icon)] {
        if (eng::Node* node = weak.get())
            node->removeFromParent();
    });
}

} // namespace zorm
