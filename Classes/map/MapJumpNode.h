#pragma once
// The side bar's chapter list: one row per group of 15 levels, the newest group at the top. A row shows the group's
// picture (in grey while it is locked), its number and level range, its stars against the full score, and a jump
// button that closes the side bar, plays a short transition over the map and moves the map to the group's first
// level. The list opens scrolled so that the player's own group is in sight.

#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

namespace zorm {

class MapJumpNode : public eng::Node {
public:
    static constexpr int kGroupLevels = 15;
    static constexpr const char* kForm = "sidebar";
    static constexpr const char* kPage = "or5";
    static constexpr const char* kRow = "or26";
    static constexpr const char* kList = "tb10";
    static constexpr int kPoolRows = 10;

    static MapJumpNode* create();
    bool init() override;
    void initUI();
    void updateNodeInfo(zq::UIBase* item, int group);

    // Groups of the level count, a part group counting as one.
    static int groupCount(int levels) { return (levels + kGroupLevels - 1) / kGroupLevels; }
    // The vertical percentage the list opens at, for the groups up to the unlock level out of all groups.
    static float openingPercent(int unlockedGroups, int groups);

private:
    void jump(int level);

    zq::UIBase* page_ = nullptr;
};

} // namespace zorm
