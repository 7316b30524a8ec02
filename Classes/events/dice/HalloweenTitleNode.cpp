/*
 * Builds the reward display of a stage by copying a ready-made control from a layout and filling
 * in its icons and counts. The create function picks between the board's look and the pop-up's,
 * and both use the number of rewards as the index into the tables of element names. The icons come
 * from the item table. Missing data or elements leave gaps in the display rather than making the
 * creation fail.
 */
#include "Classes/events/dice/HalloweenTitleNode.h"

#include "Classes/data/RDHalloweenAct.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/Tools.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace zorm {
namespace {

// Names of the element that holds an icon and of the label for its count. Null pairs pad the
// shorter rows; the loops stop at the number of rewards and so never look them up.
struct Slot {
    const char* icon;
    const char* count;
};
// The board's controls by number of rewards, with their laps and lap-word labels.
struct BoardLook {
    const char* control;
    const char* laps;
    const char* lapWord;
};
constexpr std::array<BoardLook, 3> kBoardLooks{
    {{"or70", "tb5", "tb6"}, {"or68", "tb31", "tb32"}, {"or72", "tb28", "tb29"}}};
// The two-reward control has a second pair of counts for stages of five laps or more, where the laps text is wider.
constexpr std::array<std::array<Slot, 3>, 3> kBoardSlots{{
    {{{"or59", "tb20"}, {nullptr, nullptr}, {nullptr, nullptr}}},
    {{{"or49", "tb21"}, {"or55", "tb22"}, {nullptr, nullptr}}},
    {{{"or53", "tb23"}, {"or54", "tb24"}, {"or56", "tb25"}}},
}};
constexpr std::array<Slot, 2> kLongStageSlots{{{"or49", "tb37"}, {"or55", "tb38"}}};
// Two rewards at 5 laps use the long-stage labels, at 4 laps the normal ones; one or three rewards
// keep their labels at any length.
constexpr int kLongStageLaps = 5;
constexpr std::array<const char*, 3> kPopupControls{"or11", "or10", "or15"};
constexpr std::array<std::array<Slot, 3>, 3> kPopupSlots{{
    {{{"or19", "tb14"}, {nullptr, nullptr}, {nullptr, nullptr}}},
    {{{"or9", "tb6"}, {"or6", "tb4"}, {nullptr, nullptr}}},
    {{{"or23", "tb16"}, {"or17", "tb13"}, {"or21", "tb15"}}},
}};
constexpr int kFirstLateStage = 5;

// Finds the item's picture, with a separate one for time-limited rewards. Null when the table, the
// item or a usable pair of ids is missing, so callers have to check.
zq::AniPlayer* rewardIcon(const RewardInfo& reward) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(reward.item) : nullptr;
    if (!row)
        return nullptr;
    const std::vector<int>& key = reward.limited ? row->limitedAnim : row->flyAnim;
    if (key.size() < 2 || key[0] < 0 || key[1] < 0)
        return nullptr;
    return zq::AniPlayer::create(zq::AnimationID(key[0], key[1]));
}

// A name the control lacks, or one that is not a label, is skipped, so the same calls can serve
// controls with different elements.
void setLabel(zq::UIBase* control, const std::string& form, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(control->findChildByName(form, name)))
        label->setString(text);
}

// Puts the reward's icon and count into the pair of elements; nothing unless both are there.
void fill(zq::UIBase* control, const std::string& form, const Slot& slot, const RewardInfo& reward, float scale,
          const std::string& count) {
    zq::UIBase* holder = control->findChildByName(form, slot.icon);
    auto* label = dynamic_cast<zq::UILabelBase*>(control->findChildByName(form, slot.count));
    if (!holder || !label)
        return;
    // Without a picture the count is still written.
    if (zq::AniPlayer* icon = rewardIcon(reward)) {
        icon->setScale(scale);
        holder->addChild(icon);
    }
    label->setString(count);
}

} // namespace

// The stage matters only to the board's look and the scale only to the pop-up's. The node is
// handed back autoreleased, so the caller must add it to a parent or retain it to keep it.
HalloweenTitleNode* HalloweenTitleNode::create(int stage, const std::vector<RewardInfo>& rewards, bool popupLayout,
                                               float scale) {
    auto* node = new HalloweenTitleNode();
    const bool made = popupLayout ? node->initForm(rewards, scale) : node->init(stage, rewards);
    if (!made) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool HalloweenTitleNode::init(int stage, const std::vector<RewardInfo>& rewards) {
    if (!eng::Node::init())
        return false;
    const std::size_t n = rewards.size();
    // This check must come before the tables are indexed with n - 1: for an empty list that would
    // wrap round to a huge index. Returning true keeps the node, just without content.
    if (n < 1 || n > kBoardLooks.size())
        return true;
    const auto* table = RunDataManager::getInstance().getRunData<RDHalloweenAct>(RunDataManager::HALLOWEEN_ACT);
    const int lap = Activity2Manager::getInstance().getHalloweenActWheel();
    // The laps belong to the stage the player is in now, found from the manager's current lap, and
    // not to the stage passed in. Without the table the number is 0.
    const int laps = table ? table->GetCurrentStageWheel(0, table->GetCurrentWheelInStage(0, lap)) : 0;
    const BoardLook& look = kBoardLooks[n - 1];
    zq::UIBase* control = zq::UIManager::getInstance().createUIControlByName(kBoardLayout, look.control);
    if (!control)
        return true;
    control->setVisible(true);
    control->setPosition({0, 0});
    for (std::size_t i = 0; i < n; ++i) {
        Slot slot = kBoardSlots[n - 1][i];
        // Only the count labels change; the icon holders are the same in both pairs.
        if (n == 2 && laps >= kLongStageLaps)
            slot = kLongStageSlots[i];
        // The board shortens the number with toKString, while the pop-up prints it in full, so
        // 1500 appears there as x1500.
        fill(control, kBoardLayout, slot, rewards[i], kBoardIconScale, "x" + Tools::toKString(rewards[i].num));
    }
    setLabel(control, kBoardLayout, look.laps, std::to_string(laps));
    setLabel(control, kBoardLayout, "tb35", std::to_string(laps));
    setLabel(control, kBoardLayout, "tb36", "laps to win");
    // The singular is used for 0 as well as for 1.
    setLabel(control, kBoardLayout, look.lapWord, laps < 2 ? "lap to win" : "laps to win");
    // Stages 0 to 4 show the first pair of marks and stages from 5 on the second. Both pairs are
    // set each time, so what the layout had visible does not matter.
    const bool early = stage < kFirstLateStage;
    for (const char* name : {"or48", "or86"})
        if (zq::UIBase* mark = control->findChildByName(kBoardLayout, name))
            mark->setVisible(early);
    for (const char* name : {"or83", "or85"})
        if (zq::UIBase* mark = control->findChildByName(kBoardLayout, name))
            mark->setVisible(!early);
    addChild(control);
    return true;
}

// Follows the same steps as the board's version but without laps or marks. An unsupported number
// of rewards again gives an empty node that counts as made.
bool HalloweenTitleNode::initForm(const std::vector<RewardInfo>& rewards, float scale) {
    if (!eng::Node::init())
        return false;
    const std::size_t n = rewards.size();
    if (n < 1 || n > kPopupControls.size())
        return true;
    zq::UIBase* control = zq::UIManager::getInstance().createUIControlByName(kPopupLayout, kPopupControls[n - 1]);
    if (!control)
        return true;
    control->setVisible(true);
    control->setPosition({0, 0});
    // Here the caller's scale is used for the icons instead of the board's fixed one.
    for (std::size_t i = 0; i < n; ++i)
        fill(control, kPopupLayout, kPopupSlots[n - 1][i], rewards[i], scale, fmt::format("x{}", rewards[i].num));
    addChild(control);
    return true;
}

} // namespace zorm
