/*
 * Builds the icon and count of a reward as a scene node. init creates the named control, picks a
 * picture from the item entry and then has addItemCount write the label. The count lives in data_,
 * and the label is rewritten from it on every change, so the two agree whenever control and label
 * exist. A control that cannot be created still leaves a valid, empty node.
 */
#include "Classes/common/ItemNode.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Ref.h"

#include <cstdio>

namespace zorm {

namespace {

bool isKey(const std::vector<int>& key) {
    return key.size() >= 2 && key[0] >= 0 && key[1] >= 0;
}

bool countsMinutes(ItemType item) {
    switch (item) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return true;
    default: return false;
    }
}

// Coin heaps: from this count on, one action bigger.
constexpr int kPileSteps[] = {10, 20, 30, 50, 100};

} // namespace

// Counts the thresholds reached: 9 gives 0, 25 passes 10 and 20 and gives 2, and 100 or more gives
// 5.
int ItemNode::coinPileStep(int count) {
    int step = 0;
    for (int from : kPileSteps) {
        if (count >= from)
            ++step;
    }
    return step;
}

std::string ItemNode::countText(const RewardInfo& reward) {
    // Minutes become a duration, so 90 reads "1.5h"; otherwise 25 reads "25" for the two gold
    // kinds and "x25" for the rest.
    if (countsMinutes(reward.item))
        return formatLifeTime(reward.num, false);
    char text[32];
    const bool plain = reward.item == ItemType_Gold || reward.item == ItemType_SecondaryGold;
    std::snprintf(text, sizeof text, plain ? "%d" : "x%d", reward.num);
    return text;
}

ItemNode* ItemNode::create(const ItemNodeData& data) {
    return eng::createAutoreleased<ItemNode>(data);
}

bool ItemNode::init(const ItemNodeData& data) {
    if (!eng::Node::init())
        return false;
    data_ = data;
    setCascadeOpacityEnabled(true);
    control_ = zq::UIManager::getInstance().createUIControlByName(data_.layoutName, data_.controlName, true);
    if (control_) {
        control_->setVisible(true);
        addChild(control_);
        zq::UIBase* icon = control_->getChildByName(data_.iconElementName);
        // Without an item entry the icon is left as the layout has it, while the count is still
        // written below.
        if (icon && data_.item) {
            // The default icon is the list picture, the alternative one the display picture; the flight icon stands
            // in for either while it is not drawn.
            const std::vector<int>& wanted = data_.alternativeIcon ? data_.item->displayAnim : data_.item->listAnim;
            const std::vector<int>& key = isKey(wanted) ? wanted : data_.item->flyAnim;
            if (isKey(key)) {
                if (auto* box = dynamic_cast<zq::UIAniBox*>(icon))
                    box->setAnimationID(zq::AnimationID(key[0], key[1]));
                else
                    CommonTools::getInstance().changeAnimation(icon, zq::AnimationID(key[0], key[1]));
            }
            if (data_.reward.item == ItemType_Gold) {
                // Step 0 skips the call, so a small amount keeps the icon as just set.
                if (int step = coinPileStep(data_.reward.num))
                    CommonTools::getInstance().changeAniAction(icon, step, true);
            }
        }
    }
    // Adding zero leaves the number alone and only writes the first label text.
    addItemCount(0);
    return true;
}

void ItemNode::addItemCount(int delta) {
    // The total changes before the control is checked, so data() stays right even with nothing to
    // show it.
    data_.reward.num += delta;
    if (!control_)
        return;
    if (auto* label = control_->getChildByName<zq::UILabelBase>(kCount))
        label->setFormatString(countText(data_.reward));
}

void ItemNode::onEnter() {
    eng::Node::onEnter();
    if (control_)
        control_->setPosition({0, 0});
}

} // namespace zorm
