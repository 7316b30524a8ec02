#pragma once
// The level map: a vertical scroll view over the tiled pages, level 1 at the bottom, the clouds above the last level.
//
// Only four page nodes exist, one per entry of the page list; as the player scrolls, the page the view reaches is
// placed at its height and its buttons renumbered, so the node count stays the same from one end to the other. The
// map places the player's icon on the newest level, jumps or scrolls to any level and, after a win of the newest
// level, plays the unlock sequence (bloom of a completed chapter's bed, the lock opening, the light, the icon
// walking up) and then goes on to its caller. It only shows progress; it never changes it.

#include "Classes/map/MapSlots.h"
#include "Classes/map/TileMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class ScrollView;
}

namespace zq {
class UIBase;
class UIScrollView;
} // namespace zq

namespace zorm {

class ScrollMap : public eng::Node {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kBasePage = "background/background1.tmx";
    static const std::array<std::string, map::kPageListSize> _tiledMapNameList;

    static constexpr int kIconZ = 500;
    static constexpr float kIconScale = 0.8f;
    static constexpr float kIconLift = 75.0f;
    static constexpr float kIconRunLift = 85.0f;
    // A jump shows the level at 2.3/5 of the view's height, a scroll at 2/5.
    static constexpr float kJumpShare = 2.3f / 5.0f;
    static constexpr float kScrollShare = 2.0f / 5.0f;
    static constexpr float kScrollSeconds = 1.0f;

    static ScrollMap* create();

    void initScroll();
    void jumpToLevelId(int level, bool previousSlot);
    void scrollToLevelId(int level, Callback callback);
    // The button of a level (or of the slot after it); null when that slot is on no page.
    UIFormLvButton* getButton(int level, bool renumber, bool nextSlot);
    void unLockNewLevel(Callback callback);
    void showIcon(bool visible);
    eng::Node* playerIcon() const { return icon_; }
    void registerLocationFunc(std::function<void(bool)> fn) { locationFn_ = std::move(fn); }
    void registerTileExtraRefreshFunc(TileMap::ButtonHook hook);
    void refreshTeachIconTileMap();
    void refreshTeachIconRefreshFunc(zq::UIBase* element);
    void refreshForSyncCloud();

    static int getAddLevel(int level) { return map::slotOfLevel(level); }
    static int getSubLevel(int slot) { return map::levelOfSlot(slot); }

    // The geometry, for the page list as loaded.
    const map::MapPages& pages() const { return pages_; }
    int slotCount() const { return slotCount_; }
    int pageCount() const { return pageCount_; }
    int innerHeight() const { return innerHeight_; }
    int lastPage() const { return lastPage_; }
    TileMap* pageNode(int page) const;
    eng::ScrollView* scrollView() const;
    // Where slot s stands in the inner container; the zero point when it is on no page.
    eng::Vec2 getTileMapButtonPos(int slot);
    eng::Vec2 getTileMapFlowerBedPos(int slot);

private:
    bool initMap();
    float pageX() const;
    // Moves page n to its height and gives it its z-order; renumbers it when asked (unless already numbered so,
    // with `onlyIfMoved`).
    TileMap* placePage(int page, bool renumber, bool onlyIfMoved);
    void scrollViewDidScroll();
    void showJumpToNowLevelBtn();
    float percentFor(int slot, float share);
    void delayPart(Callback callback);
    void runIcon(Callback callback, eng::Vec2 from, eng::Vec2 to, eng::Vec2 via);
    void addClouds();

    // Held here too: a page is in the scroll view only once it has been placed.
    std::vector<eng::Ptr<TileMap>> pageNodes_;
    zq::UIScrollView* scroll_ = nullptr;
    eng::Size baseSize_;
    map::MapPages pages_;
    int slotCount_ = 100;
    int pageCount_ = 0;
    int innerHeight_ = 0;
    eng::Size visible_;
    int unlockSlot_ = 100;
    int lastPage_ = 1;
    float lastInnerY_ = 0;
    eng::Node* icon_ = nullptr;
    std::function<void(bool)> locationFn_;
    bool locationPosted_ = false;
};

} // namespace zorm
