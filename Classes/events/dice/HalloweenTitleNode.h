#pragma once
// One stage's reward, one to three items with their counts. On the board it rides in a slot of the stage title's
// skeleton with the laps the stage takes; in the stage-over pop-up it stands alone. Its content is one control
// copied from a layout, chosen by the number of rewards: any other number leaves the node empty.

#include "Classes/data/RewardInfo.h"
#include "engine/scene/Node.h"

#include <vector>

namespace zorm {

class HalloweenTitleNode : public eng::Node {
public:
    static constexpr const char* kBoardLayout = "f_event";
    static constexpr const char* kPopupLayout = "f_steppop";
    static constexpr float kBoardIconScale = 0.5f;

    // With `popupLayout` the stage-over pop-up's look at `scale`; otherwise the board's.
    static HalloweenTitleNode* create(int stage, const std::vector<RewardInfo>& rewards, bool popupLayout, float scale);
    ~HalloweenTitleNode() override = default;

private:
    bool init(int stage, const std::vector<RewardInfo>& rewards);
    bool initForm(const std::vector<RewardInfo>& rewards, float scale);
};

} // namespace zorm
