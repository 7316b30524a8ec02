#pragma once
// One reward shown as an icon with its count under it, in a control of a layout the caller names: the blind box, the
// prize wheels and other reward forms build one per reward, and can add to the count while rewards fly in. A coin
// reward shows a bigger heap of coins for a bigger count.

#include "Classes/data/RewardInfo.h"
#include "engine/scene/Node.h"

#include <string>

namespace zq {
class UIBase;
}

namespace zorm {

struct Item;

class ItemNode : public eng::Node {
public:
    struct ItemNodeData {
        const Item* item = nullptr; // the item table's entry of the reward's kind; not owned
        RewardInfo reward;
        std::string layoutName;
        std::string controlName;
        std::string iconElementName;
        bool alternativeIcon = false;
    };

    static constexpr const char* kCount = "tb1";

    // Null when the node cannot be made.
    static ItemNode* create(const ItemNodeData& data);
    bool init(const ItemNodeData& data);
    void addItemCount(int delta);
    void onEnter() override;

    const ItemNodeData& data() const { return data_; }
    zq::UIBase* control() const { return control_; }
    // How many actions a coin heap of this count is above the single coin.
    static int coinPileStep(int count);
    static std::string countText(const RewardInfo& reward);

private:
    ItemNodeData data_;
    zq::UIBase* control_ = nullptr;
};

} // namespace zorm
