#pragma once
// "roadgift" presents one chest of the road gift cycle: the three chest levels, the player's progress towards this
// chest, its rewards and the time its window has left. The first chest's form starts the windows when it opens, and
// when it closes, by either button or its close, the map plays the chest presentation.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormRoadGift : public zq::CreateSimpleT<UIFormRoadGift, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "roadgift";
    static constexpr const char* kProgress = "tb15";
    static constexpr const char* kTimeLeft = "tb10";
    static constexpr const char* kFirstChest = "or10";
    static constexpr const char* kLastChest = "or12";
    static constexpr const char* kItemAnimationName = "itemAni";
    static constexpr float kItemScale = 0.9f;
    static constexpr int kFirstLevelLabel = 6;
    static constexpr int kFirstCell = 2;
    static constexpr int kCells = 3;

    bool init() override;
    void onExit() override;
    void initUI(int kind);
    void rewardItem(int kind);
    void box(int kind);
    std::string getTime(int kind);
    int kind() const { return kind_; }

private:
    int kind_ = -1;
};

// Whether the map is still the scene's form: exit steps that open forms run only then, never while a scene is
// torn down.
bool isMapShown();

} // namespace zorm
