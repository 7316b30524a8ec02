#pragma once
// The in-level gift pack beside the revive offer (product 15, the battle pass bought from inside a level): shown
// while the battle pass is on sale; buying it revives the level, with the pack's moves arriving 1.5 s later while
// the level still runs.

#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

class ReviveGiftNode : public eng::Node {
public:
    static constexpr int kPayId = 15;
    static constexpr const char* kPanel = "or9";
    // Null when the pack is not on sale.
    static ReviveGiftNode* create();
    bool init() override;

    void popTips(int payId);
    void payCallback(int payId);
    zq::UIBase* panel() const { return panel_; }

private:
    zq::UIBase* panel_ = nullptr;
};
