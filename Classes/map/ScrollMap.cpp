/*
 * Builds the scrolling level map and keeps four shared page nodes in step with the part of it in
 * view. create loads the pages and works out the geometry; initScroll then reads the unlocked slot
 * and puts up the player's icon and the clouds. Scrolling, jumping and position queries go through
 * placePage, which moves and can renumber a node, so even asking where a button stands may move a
 * page. After a win, control runs from unLockNewLevel through delayPart to runIcon, and the
 * caller's callback is handed along to the end of that chain.
 */
#include "Classes/map/ScrollMap.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/data/GameData.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIScrollView.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace zorm {

namespace {

constexpr const char* kCloud = "img/cloud.png";
constexpr const char* kComingSoon = "img/comingsoon.png";
// The second cloud lies just behind the first, and both stay under the icon at z-order 500.
// kComingSoonZ counts inside the cloud, not in the view.
constexpr int kCloudZ = 100, kSecondCloudZ = 99, kComingSoonZ = 1;
// The icon hops onto the next level with one editor action, and twice (over the bed) past a flower bed.
constexpr int kIconHop = 845, kIconHopOverBed = 846;
// A plain walk takes 0.5 + 0.43 = 0.93 s, one over a bed 0.5 + 0.5 + 0.5 + 0.43 = 1.93 s, before
// the caller's callback runs.
constexpr float kIconMove = 0.5f, kIconRest = 0.43f, kIconRestOnBed = 0.5f;
constexpr float kBloomSeconds = 1.5f;
// Equals the walk to the bed plus the rest on it, 0.5 + 0.5 s, so the light comes as the icon sets
// off for the new level.
constexpr float kLightAfterBed = 1.0f;
// A jump also pulls the pages 20 slots below and above over or under it.
constexpr int kNeighbourSlots = 20;

} // namespace

// The position in this list is the entry number that pageNode looks up, so a changed order changes
// the slots and heights of the whole map.
const std::array<std::string, map::kPageListSize> ScrollMap::_tiledMapNameList = {
    "background/background2.tmx", "background/background3.tmx", "background/background4.tmx",
    "background/background5.tmx"};

ScrollMap* ScrollMap::create() {
    auto* map = new ScrollMap();
    if (!map->initMap()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

// The pages are wider than the design so they cover every screen shape; they stand centred on the visible width.
float ScrollMap::pageX() const {
    // Negative when the page is wider than the view: a 1200 wide page in a 1080 wide view starts
    // at -60.
    return (eng::Director::getInstance().getVisibleSize().width - baseSize_.width) * 0.5f;
}

// The order is fixed: the shapes need the loaded pages, pages_ needs the shapes and the base
// height, and the page count and inner height are read from pages_. Any false makes create drop
// the whole map.
bool ScrollMap::initMap() {
    if (!eng::Node::init())
        return false;
    std::array<map::PageShape, map::kPageListSize> shapes{};
    for (int i = 0; i < map::kPageListSize; ++i) {
        TileMap* page = TileMap::create(_tiledMapNameList[i], i);
        if (!page)
            return false;
        // The page has no parent yet, so this owning pointer keeps it alive until placePage adds
        // it to the view.
        pageNodes_.push_back(page);
        shapes[i] = {page->slotCount(), page->getContentSize().height};
    }
    eng::TMXTiledMap* base = eng::TMXTiledMap::create(kBasePage);
    if (!base)
        return false;
    baseSize_ = base->getContentSize();
    pages_ = map::MapPages(baseSize_.height, shapes);
    slotCount_ = map::slotOfLevel(LevelManager::getInstance().levelCount());
    pageCount_ = pages_.pageOfSlot(slotCount_);
    // Half a base width is left above the last page, where the clouds stand; a base 1200 wide adds
    // 600.
    innerHeight_ = static_cast<int>(pages_.heightUpTo(pageCount_) + baseSize_.width * 0.5f);

    visible_ = eng::Director::getInstance().getVisibleSize();
    scroll_ = zq::UIScrollView::create(visible_, eng::ScrollDirection::Vertical);
    if (!scroll_)
        return false;
    eng::ScrollView* view = scroll_->getScrollView();
    view->setInnerContainerSize({visible_.width, static_cast<float>(innerHeight_)});
    view->setScrollBarEnabled(false);
    addChild(scroll_);
    view->addEventListener([this](eng::ScrollView*, eng::ScrollEventType type) {
        if (type == eng::ScrollEventType::ContainerMoved)
            scrollViewDidScroll();
    });
    // The base page is not in pageNodes_: it stays at height 0 and is never moved or renumbered.
    base->setPosition({pageX(), 0});
    view->addChild(base, 0);
    TileMap::addDecorations(base, base);
    return true;
}

// Page numbers start at 1 and several of them share one node, so the node returned may at present
// stand and be numbered for another page.
TileMap* ScrollMap::pageNode(int page) const {
    if (page < 1 || pageNodes_.empty())
        return nullptr;
    return pageNodes_[map::MapPages::entryOf(page)].get();
}

eng::ScrollView* ScrollMap::scrollView() const {
    return scroll_ ? scroll_->getScrollView() : nullptr;
}

TileMap* ScrollMap::placePage(int page, bool renumber, bool onlyIfMoved) {
    TileMap* node = pageNode(page);
    if (!node)
        return nullptr;
    // The buttons count on from the slots of the pages below: with 40 slots below, the first
    // button becomes slot 41.
    if (renumber)
        node->updateTileMapButton(unlockSlot_, pages_.slotsBefore(page - 1), onlyIfMoved);
    node->setPosition({pageX(), static_cast<float>(pages_.heightUpTo(page - 1))});
    // A lower page gets the higher z-order and so overlaps the foot of the one above it: of 10
    // pages, page 3 gets 7 and page 4 gets 6.
    node->setLocalZOrder(pageCount_ - page);
    if (!node->getParent())
        scrollView()->addChild(node, pageCount_ - page);
    return node;
}

eng::Vec2 ScrollMap::getTileMapButtonPos(int slot) {
    const int page = pages_.pageOfSlot(slot);
    // The page must be numbered before getButtonPos is asked, because the node finds a slot by its
    // present numbering.
    TileMap* node = page >= 1 && page <= pageCount_ ? placePage(page, true, true) : nullptr;
    if (!node)
        return {0, 0};
    const eng::Vec2 at = node->getButtonPos(slot);
    return {pageX() + at.x, static_cast<float>(pages_.heightUpTo(page - 1)) + at.y};
}

// The zero point doubles as the answer "no bed here", which delayPart and runIcon test for. The
// page is not renumbered; in the unlock sequence getButton has already numbered it for the bed.
eng::Vec2 ScrollMap::getTileMapFlowerBedPos(int slot) {
    if (!map::isFlowerBed(slot))
        return {0, 0};
    const int page = pages_.pageOfSlot(slot);
    TileMap* node = page >= 1 && page <= pageCount_ ? placePage(page, false, true) : nullptr;
    if (!node)
        return {0, 0};
    const eng::Vec2 at = node->getButtonPos(slot);
    return {pageX() + at.x, static_cast<float>(pages_.heightUpTo(page - 1)) + at.y};
}

void ScrollMap::initScroll() {
    auto& levels = LevelManager::getInstance();
    unlockSlot_ = map::slotOfLevel(levels.getUnlockLevelId());
    const int page = pages_.pageOfSlot(unlockSlot_);
    if (page >= 1)
        placePage(page, true, true);
    eng::ScrollView* view = scrollView();
    view->jumpToBottom();
    lastInnerY_ = view->getInnerContainerPosition().y;

    int slot = unlockSlot_;
    // With a win still to be shown, the icon waits on the level just won, stepping over a bed: for
    // unlocked slot 42 it stands on 41, or on 40 when 41 is a bed. runIcon later walks it up from
    // there.
    if (GameData::getInstance().newestLevelWon)
        slot = map::isFlowerBed(unlockSlot_ - 1) ? unlockSlot_ - 2 : unlockSlot_ - 1;
    icon_ = CommonTools::getInstance().getIcon(kIconScale);
    if (icon_) {
        icon_->setPosition(getTileMapButtonPos(slot) + eng::Vec2{0, kIconLift});
        view->addChild(icon_, kIconZ);
    }
    addClouds();
}

void ScrollMap::addClouds() {
    eng::ScrollView* view = scrollView();
    // Half the page width cancels the shift in pageX, so this is the middle of the view.
    const float cx = pageX() + baseSize_.width * 0.5f;
    eng::Sprite* cloud = eng::Sprite::create(kCloud);
    if (!cloud)
        return;
    cloud->setPosition({cx, static_cast<float>(innerHeight_)});
    view->addChild(cloud, kCloudZ);
    if (eng::Sprite* soon = eng::Sprite::create(kComingSoon)) {
        const eng::Size size = cloud->getContentSize();
        // The sign is a child of the cloud, so this point is measured in the cloud's own box: 450,
        // 100 for a cloud of 900 by 300.
        soon->setPosition({size.width * 0.5f, size.height / 3});
        cloud->addChild(soon, kComingSoonZ);
    }
    if (eng::Sprite* second = eng::Sprite::create(kCloud)) {
        second->setPosition({cx, innerHeight_ + cloud->getContentSize().height * 0.5f});
        view->addChild(second, kSecondCloudZ);
    }
}

void ScrollMap::scrollViewDidScroll() {
    eng::ScrollView* view = scrollView();
    float y = view->getInnerContainerPosition().y;
    if (y > 0) {
        // The map never shows space below level 1.
        view->setInnerContainerPosition({view->getInnerContainerPosition().x, 0});
        y = view->getInnerContainerPosition().y;
    }
    // The container's y is zero or below, and its size is the map height at the view's lower edge.
    // Moving down the map looks at that edge, moving up at the upper one, since that is where a
    // new page appears. With a view 1000 high and y = -3000, the height looked up is 3000 on the
    // way down and 4000 on the way up.
    const float h = y - lastInnerY_ > 0 ? y : y - visible_.height;
    const int page = pages_.pageOfHeight(static_cast<int32_t>(std::fabs(h)));
    // Placing is skipped while the same page stays at the edge, so the buttons are not gone
    // through on each movement.
    if (page >= 1 && page != lastPage_ && page <= pageCount_)
        placePage(page, true, true);
    lastInnerY_ = y;
    lastPage_ = page;
    showJumpToNowLevelBtn();
}

void ScrollMap::showJumpToNowLevelBtn() {
    if (!locationFn_ || !icon_ || locationPosted_)
        return;
    // One check a tick is enough however many movements the tick brought.
    locationPosted_ = true;
    // The icon and the listener are tested again inside, because either may have changed by the
    // time the tick comes.
    nextTick(this, [this] {
        locationPosted_ = false;
        if (!icon_ || !locationFn_)
            return;
        const eng::Vec2 w = icon_->getParent()->convertToWorldSpace(icon_->getPosition());
        const auto& director = eng::Director::getInstance();
        const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
        const bool inside = visible.containsPoint(w);
        const float top = director.getVisibleOrigin().y + director.getVisibleSize().height;
        // Reports true when the icon is off the screen above or below, and false when it is in
        // view or not right of the left edge.
        locationFn_(((!inside && w.y < 0) || (!inside && w.y > top)) && w.x > 0);
    });
}

// Turns a slot's height into the view's scroll percentage, where 100 is the bottom of the map. The
// slot's page must be numbered first, or the button's height counts as 0; both callers place it
// beforehand.
float ScrollMap::percentFor(int slot, float share) {
    const int page = pages_.pageOfSlot(slot);
    TileMap* node = pageNode(page);
    const float buttonY = node ? node->getButtonPos(slot).y : 0.0f;
    const float range = innerHeight_ - visible_.height;
    if (range <= 0)
        return 100.0f;
    // With an inner height of 11000, a view of 1000, a button at height 3000 and a share of 0.4,
    // this gives 100 - (3000 - 400) / 10000 * 100 = 74. The clamp matters near both ends, where
    // the level cannot stand at the wanted share.
    const float percent = 100.0f - (pages_.heightUpTo(page - 1) + buttonY - visible_.height * share) / range * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

void ScrollMap::jumpToLevelId(int level, bool previousSlot) {
    int target = map::slotOfLevel(level);
    // Steps back one slot, which is the bed when the level opens a chapter. Levels of the first
    // chapter have no bed before them and keep their own slot.
    if (previousSlot && level > map::kChapterLevels)
        target -= 1;
    const int n = pages_.pageOfSlot(target);
    if (n < 1 || n > pageCount_)
        return;
    lastPage_ = n;
    if (n > 1)
        placePage(n - 1, true, true)->setLocalZOrder(pageCount_ - n - 1);
    if (n < pageCount_ - 1)
        placePage(n + 1, true, true)->setLocalZOrder(pageCount_ - n + 1);
    // Rebuilds the buttons even if the numbering is unchanged, so a jump also picks up progress
    // made since the last rebuild. It comes before percentFor, which reads the button's position.
    placePage(n, true, false);
    scrollView()->jumpToPercentVertical(percentFor(target, kJumpShare));
    const int below = pages_.pageOfSlot(target - kNeighbourSlots);
    if (below >= 1)
        if (TileMap* node = pageNode(below))
            node->setLocalZOrder(pageCount_ + 1 - n);
    const int above = pages_.pageOfSlot(target + kNeighbourSlots);
    if (above >= 1 && above <= pageCount_)
        if (TileMap* node = pageNode(above))
            node->setLocalZOrder(pageCount_ - n - 1);
}

void ScrollMap::scrollToLevelId(int level, Callback callback) {
    const int target = map::slotOfLevel(level);
    const int n = pages_.pageOfSlot(target);
    if (n >= 1 && n <= pageCount_) {
        placePage(n, true, true);
        scrollView()->scrollToPercentVertical(percentFor(target, kScrollShare), kScrollSeconds, true);
    }
    // The callback comes after the scroll time even when the level is on no page and nothing
    // scrolled, so a waiting caller goes on.
    CommonTools::getInstance().delayTimeDo(this, kScrollSeconds, [callback] {
        if (callback)
            callback();
    });
}

UIFormLvButton* ScrollMap::getButton(int level, bool renumber, bool nextSlot) {
    // The slot after a chapter's last level is its flower bed, which is how unLockNewLevel reaches
    // the bed.
    const int slot = map::slotOfLevel(level) + (nextSlot ? 1 : 0);
    const int n = pages_.pageOfSlot(slot);
    if (n < 1 || n > pageCount_)
        return nullptr;
    // Without renumber the answer depends on the numbering the node has now, and is null when that
    // belongs to another page.
    TileMap* node = placePage(n, renumber, true);
    return node ? node->getButton(slot) : nullptr;
}

void ScrollMap::showIcon(bool visible) {
    if (icon_)
        icon_->setVisible(visible);
}

// The hook runs when a button is next rebuilt; buttons already drawn are not visited now.
void ScrollMap::registerTileExtraRefreshFunc(TileMap::ButtonHook hook) {
    for (const auto& page : pageNodes_)
        page->setButtonHook(hook);
}

void ScrollMap::refreshTeachIconTileMap() {
    const int page = pages_.pageOfSlot(unlockSlot_);
    // Forces the rebuild, because the tutorial icons are chosen again only while the buttons are
    // renumbered.
    if (TileMap* node = pageNode(page))
        node->updateTileMapButton(unlockSlot_, pages_.slotsBefore(page - 1), false);
}

void ScrollMap::refreshTeachIconRefreshFunc(zq::UIBase* element) {
    if (!element)
        return;
    auto& ui = zq::UIManager::getInstance();
    // The icon is rebuilt with the chosen portrait and frame; the avatar service says which.
    auto rebuild = [this] {
        nextTick(this, [this] {
            if (!icon_)
                return;
            eng::Node* parent = icon_->getParent();
            const eng::Vec2 at = icon_->getPosition();
            const bool shown = icon_->isVisible();
            eng::Node* fresh = CommonTools::getInstance().getIcon(kIconScale);
            // The new icon is made before the old one is removed, so a failure leaves the old one
            // in place.
            if (!fresh || !parent)
                return;
            icon_->removeFromParent();
            icon_ = fresh;
            icon_->setPosition(at);
            icon_->setVisible(shown);
            parent->addChild(icon_, kIconZ);
        });
    };
    ui.registerUIRefreshFunctionWithName("HeadIconCallback", element, rebuild);
    ui.registerUIRefreshFunctionWithName("HeadIconFrameCallback", element, rebuild);
}

void ScrollMap::refreshForSyncCloud() {
    for (const auto& page : pageNodes_)
        page->refreshForSyncCloud();
}

// --- the unlock sequence after a win of the newest level

void ScrollMap::unLockNewLevel(Callback callback) {
    // Without a pending win there is nothing to play, and the callback runs at once, before this
    // method returns.
    if (!GameData::getInstance().newestLevelWon) {
        if (callback)
            callback();
        return;
    }
    const int previous = unlockSlot_ - 1;
    if (!map::isFlowerBed(previous)) {
        delayPart(std::move(callback));
        return;
    }
    // The bed is reached as the slot after its chapter's last level, and its page is numbered on
    // the way. The bloom gets 1.5 s before the lock opens.
    if (UIFormLvButton* bed = getButton(map::levelOfSlot(previous), true, true))
        bed->playerFlowerBedAni();
    CommonTools::getInstance().delayTimeDo(this, kBloomSeconds,
                                           [this, callback = std::move(callback)] { delayPart(callback); });
}

void ScrollMap::delayPart(Callback callback) {
    // From here on a further call to unLockNewLevel goes straight to its callback.
    GameData::getInstance().newestLevelWon = false;
    const eng::Vec2 bed = getTileMapFlowerBedPos(unlockSlot_ - 1);
    const bool pastBed = bed != eng::Vec2{0, 0};
    const int from = pastBed ? unlockSlot_ - 2 : unlockSlot_ - 1;
    const eng::Vec2 fromAt = getTileMapButtonPos(from);
    // Also numbers the new level's page, which getButton relies on below, as it is called without
    // renumbering.
    const eng::Vec2 toAt = getTileMapButtonPos(unlockSlot_);
    UIFormLvButton* newest = getButton(map::levelOfSlot(unlockSlot_), false, false);
    // With no button to open, the icon still walks and the callback is still reached.
    if (!newest) {
        runIcon(callback, fromAt, toAt, bed);
        return;
    }
    // The button may be gone when the lock has finished opening; the weak pointer then skips the
    // light but not the walk.
    eng::Weak<eng::Node> weak(newest);
    newest->unLockNewLevel([this, weak, pastBed, fromAt, toAt, bed, callback] {
        if (auto* button = dynamic_cast<UIFormLvButton*>(weak.get())) {
            if (pastBed)
                CommonTools::getInstance().delayTimeDo(button, kLightAfterBed,
                                                       [button] { button->showLight(true, true); });
            else
                button->showLight(true, true);
        }
        runIcon(callback, fromAt, toAt, bed);
    });
}

void ScrollMap::runIcon(Callback callback, eng::Vec2 from, eng::Vec2 to, eng::Vec2 via) {
    if (!icon_) {
        if (callback)
            callback();
        return;
    }
    const eng::Vec2 lift{0, kIconRunLift};
    icon_->setPosition(from + lift);
    icon_->setVisible(true);
    auto done = eng::CallFunc::create([callback] {
        if (callback)
            callback();
    });
    // The zero point means there is no bed between the two levels, so the icon goes straight up.
    if (via == eng::Vec2{0, 0}) {
        runGameActionThen(icon_, kIconHop, {});
        icon_->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kIconMove, to + lift), eng::DelayTime::create(kIconRest), done}));
        return;
    }
    runGameActionThen(icon_, kIconHopOverBed, {});
    eng::Node* icon = icon_;
    icon_->runAction(
        eng::Sequence::create({eng::MoveTo::create(kIconMove, via + lift), eng::DelayTime::create(kIconRestOnBed),
                               eng::CallFunc::create([icon] { runGameActionThen(icon, kIconHopOverBed, {}); }),
                               eng::MoveTo::create(kIconMove, to + lift), eng::DelayTime::create(kIconRest), done}));
}

} // namespace zorm
