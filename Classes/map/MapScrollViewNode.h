#pragma once
// The page of the main menu's map tab: it holds the level map, picks where the map opens, and runs the chain that
// follows a return from a level. The new stars fly onto the level's button, the gold-block tip and the gold block
// show, the unlock sequence plays, and last the main menu's pop-up queue starts. Every creation of the page ends by
// starting that queue, so no step of the chain may wait for an animation that is missing.

#include "Classes/map/BottomParentNode.h"
#include "Classes/map/ScrollMap.h"

#include <functional>

namespace zq {
class UIBase;
}

namespace zorm {

class UIFormMainMenu_B;

class MapScrollViewNode : public BottomParentNode {
public:
    static constexpr const char* kLayout = "maplist";
    static constexpr const char* kControl = "or1";
    static constexpr const char* kMapHolder = "tb1";
    static constexpr const char* kGoldTips = "gold_tips";
    // The once-only form mark of "gold_tips".
    static constexpr int kGoldTipsForm = 0;

    static MapScrollViewNode* create(UIFormMainMenu_B* menu, bool roadTipPending);

    void resetState(bool) override {}
    void onEnter() override;
    void setRefreshRoadGift(bool on) { refreshRoadGift_ = on; }
    void setLocationCallback(std::function<void(bool)> fn) { locationFn_ = std::move(fn); }
    ScrollMap* scrollMap() const { return map_; }

    void hideGoldBlock();
    void flyStars(UIFormLvButton* button, std::function<void()> callback);
    void unlockNext(int level);
    void startPopForm();

private:
    bool initWith(UIFormMainMenu_B* menu, bool roadTipPending);
    void initMap();
    void placeMap();
    void firstJump();
    void goldTipsStep(int level);

    zq::UIBase* layout_ = nullptr;
    ScrollMap* map_ = nullptr;
    bool roadTipPending_ = false;
    bool refreshRoadGift_ = false;
    std::function<void(bool)> locationFn_;
    UIFormMainMenu_B* menu_ = nullptr;
};

} // namespace zorm
