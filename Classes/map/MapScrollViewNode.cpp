/*
 * Builds the map page and drives the steps after a level as a chain of callbacks. initMap wires
 * the map, chooses its position and starts flyStars; from there control passes through
 * goldTipsStep and unlockNext to startPopForm, which ends at the menu. The steps share
 * LevelManager's return mode and new star count, and flyStars clears that count, so whatever
 * depends on it must run earlier. A step with nothing to show calls the next one directly.
 */
#include "Classes/map/MapScrollViewNode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/GameData.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace zorm {

namespace {

// Map entry modes: how the player came back from a level, and so where the map opens.
enum EntryMode : int { kOpenAtUnlocked = 0, kOpenAtCurrent = 1, kNewestWon = 2, kOlderWon = 3 };
constexpr int kGoldWon = 1;
constexpr const char* kMapRefresh = "RefreshMapUI";

int goldState(int level) {
    return GameData::getInstance().getUserGoldLandmark(level);
}

} // namespace

MapScrollViewNode* MapScrollViewNode::create(UIFormMainMenu_B* menu, bool roadTipPending) {
    auto* page = new MapScrollViewNode();
    if (!page->initWith(menu, roadTipPending)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool MapScrollViewNode::initWith(UIFormMainMenu_B* menu, bool roadTipPending) {
    if (!eng::Node::init())
        return false;
    layout_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl);
    if (layout_) {
        layout_->setVisible(true);
        layout_->setPosition({0, 0});
        addChild(layout_);
    }
    // Both members must be set before initMap, which may run the whole chain to the menu's queue
    // before it returns.
    menu_ = menu;
    roadTipPending_ = roadTipPending;
    initMap();
    return true;
}

void MapScrollViewNode::initMap() {
    map_ = ScrollMap::create();
    if (!map_) {
        // No map to show: the chain still ends by starting the queue.
        startPopForm();
        return;
    }
    map_->refreshTeachIconRefreshFunc(layout_);
    // Road gifts stay off the buttons while the road tip is pending, until
    // setRefreshRoadGift(true). Both flags are read at each call, so a later change counts from
    // the next refresh.
    map_->registerTileExtraRefreshFunc([this](UIFormLvButton* button) {
        if (!roadTipPending_ || refreshRoadGift_)
            button->showRoadGift(true);
    });
    // locationFn_ is looked up when the map calls, since setLocationCallback can only be used once
    // create has returned.
    map_->registerLocationFunc([this](bool off) {
        if (locationFn_)
            locationFn_(off);
    });
    map_->initScroll();
    // Must come before flyStars, which sets newStars to 0 and would make this return early.
    hideGoldBlock();
    // Without a layout or its holder the map hangs directly on this page, so it is shown either
    // way.
    zq::UIBase* holder = layout_ ? layout_->findChildByName(kLayout, kMapHolder) : nullptr;
    eng::Node* parent = holder ? static_cast<eng::Node*>(holder) : this;
    parent->addChild(map_);
    if (layout_)
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kMapRefresh, layout_, [this] {
            if (map_)
                map_->refreshForSyncCloud();
        });
    firstJump();

    auto& levels = LevelManager::getInstance();
    // The condition groups as (mode is not kOpenAtUnlocked, or lastLevelWon), then the choice.
    // Level 0 stands for an entry with no level to celebrate.
    const int level = levels.returnMode() != kOpenAtUnlocked || levels.lastLevelWon ? levels.selectedLevel() : 0;
    flyStars(map_->getButton(level, true, false), [this, level] { goldTipsStep(level); });
}

void MapScrollViewNode::onEnter() {
    BottomParentNode::onEnter();
    placeMap();
}

void MapScrollViewNode::placeMap() {
    // The map's view is centred on the map's node, which stands at the centre of the visible screen whatever the
    // holder's place in the layout; that place is known only once the page hangs in the menu.
    if (!map_ || !map_->getParent())
        return;
    const auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 centre = director.getVisibleOrigin() + eng::Vec2{visible.width / 2, visible.height / 2};
    // The position is relative to the parent, so the screen's centre is converted into the
    // parent's space first.
    map_->setPosition(map_->getParent()->convertToNodeSpace(centre));
}

// After an older level is won the map opens at the one after it, capped at the last: with 40
// levels, 12 leads to 13 and 40 stays 40. Only a newest win passes true. An unlisted mode makes no
// jump.
void MapScrollViewNode::firstJump() {
    auto& levels = LevelManager::getInstance();
    switch (levels.returnMode()) {
    case kOpenAtUnlocked: map_->jumpToLevelId(levels.getUnlockLevelId(), false); break;
    case kOpenAtCurrent: map_->jumpToLevelId(levels.selectedLevel(), false); break;
    case kNewestWon: map_->jumpToLevelId(levels.getUnlockLevelId(), true); break;
    case kOlderWon: map_->jumpToLevelId(std::min(levels.selectedLevel() + 1, levels.levelCount()), false); break;
    default: break;
    }
}

// Marks the won level's gold block as pending so that it can appear later in the chain; unlockNext
// takes the mark off. Without new stars or a gold win nothing is marked.
void MapScrollViewNode::hideGoldBlock() {
    auto& levels = LevelManager::getInstance();
    if (levels.newStars < 1 || !map_)
        return;
    const int level = levels.returnMode() == kNewestWon || levels.lastLevelWon ? levels.selectedLevel() : 0;
    if (goldState(level) != kGoldWon)
        return;
    if (UIFormLvButton* button = map_->getButton(level, true, false))
        button->setGoldBlockPending(true);
}

// With no button or no new stars the callback runs at once, inside this call. Otherwise it is
// handed to the button's display action, and the chain goes on from there.
void MapScrollViewNode::flyStars(UIFormLvButton* button, std::function<void()> callback) {
    auto& levels = LevelManager::getInstance();
    if (!button || levels.newStars <= 0) {
        if (callback)
            callback();
        return;
    }
    // The icon is hidden only for a newest win; unlockNext shows it again whatever the case.
    if (map_ && GameData::getInstance().newestLevelWon)
        map_->showIcon(false);
    // Cleared before the animation starts, so a second call does not play the same stars again.
    levels.newStars = 0;
    button->runDisplayAction(std::move(callback));
}

void MapScrollViewNode::goldTipsStep(int level) {
    auto& data = GameData::getInstance();
    // The tip needs three things: never shown before, a return from a newest win, and gold on that
    // level. The mark is set before the form opens, so the tip is tried only once.
    if (!data.isFirstPopForm(kGoldTipsForm) && LevelManager::getInstance().returnMode() == kNewestWon &&
        goldState(level) == kGoldWon) {
        data.setFirstPopForm(kGoldTipsForm, true);
        // A tip that cannot open counts as closed at once, so the chain goes on.
        popUpThen(kGoldTips, false, [this, level] { unlockNext(level); });
        return;
    }
    unlockNext(level);
}

void MapScrollViewNode::unlockNext(int level) {
    UIFormLvButton* button = map_ ? map_->getButton(level, true, false) : nullptr;
    const bool show = LevelManager::getInstance().returnMode() == kNewestWon && goldState(level) == kGoldWon;
    // The pending mark goes first, then the icon returns, then the queue starts. It is called
    // directly when there is no button and handed to showGoldBlock otherwise, even when show is
    // false.
    auto next = [this, button] {
        if (button)
            button->setGoldBlockPending(false);
        if (map_)
            map_->showIcon(true);
        startPopForm();
    };
    if (!button) {
        next();
        return;
    }
    button->showGoldBlock(show, next);
}

void MapScrollViewNode::startPopForm() {
    auto goOn = [this] {
        if (menu_)
            menu_->startPopForm();
    };
    // initMap also comes here when the map could not be created; there is no unlock sequence to
    // play, so the menu's queue starts directly.
    if (!map_) {
        goOn();
        return;
    }
    map_->unLockNewLevel(goOn);
}

} // namespace zorm
