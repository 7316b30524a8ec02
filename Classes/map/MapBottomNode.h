#pragma once
// The bar of three tabs at the bottom of the main menu: shop, level map and events.
//
// Each tab button carries a skeleton icon that plays "show" when its tab becomes current and a standing pose
// otherwise. The events button also carries a mark and a badge with the count of what waits in the events tab; the
// badge stays away once the player saw that count on the events tab, until the count changes.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace zq {
class Spine;
}

namespace zorm {

class MapBottomNode : public eng::Node {
public:
    enum MainTableType : int { Shop = 0, Map = 1, Events = 2 };
    static constexpr int kTabCount = 3;

    static constexpr const char* kLayout = "new_top";
    static constexpr const char* kControl = "or31";
    static constexpr const char* kSkeleton = "map_page_icon";
    static constexpr const char* kMapButton = "bt5";
    static constexpr const char* kEventsButton = "bt6";
    static constexpr const char* kShopButton = "bt7";
    static constexpr const char* kNoticeAnchor = "or37";
    static constexpr const char* kBadge = "or33";
    static constexpr const char* kBadgeLabel = "tb14";
    static constexpr const char* kRefresh = "RefreshEventRed";

    static MapBottomNode* create(bool mapFirst);

    void selectBottom(MainTableType tab) { setTouchEndCall(tab); }
    MainTableType currentTab() const { return currentTab_; }
    void setTabChangeCallback(std::function<void(int)> fn) { tabChangeCallback_ = std::move(fn); }
    eng::Vec2 getNoticePosition() const;
    bool hasNotice() const { return hasNotice_; }
    int noticeCount() const { return noticeCount_; }
    zq::UIBase* control() const { return topControl_; }

    void tableUI(bool animate);
    bool isFristRed();

private:
    bool initWith(bool mapFirst);
    void initUI();
    void setTouchEndCall(MainTableType tab);
    void switchIcon(const std::string& button, int tab, zq::Spine* skeleton, bool animate);
    void setNodeVisible(const std::string& name, bool visible);
    zq::Spine* addSpineChild(const std::string& button);
    zq::UIBase* part(const std::string& name) const;

    zq::UIBase* topControl_ = nullptr;
    zq::Spine* shopSpine_ = nullptr;
    zq::Spine* mapSpine_ = nullptr;
    zq::Spine* eventSpine_ = nullptr;
    std::function<void(int)> tabChangeCallback_;
    MainTableType currentTab_ = Map;
    bool hasNotice_ = false;
    int noticeCount_ = 0;
};

} // namespace zorm
