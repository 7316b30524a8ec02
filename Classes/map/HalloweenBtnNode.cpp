/*
 * Fills the dice event icon with its table text and a clock whose text comes ready-made from an
 * installed source. An empty text and a source that is not installed both count as the event being
 * over, and then the next timer refresh asks for the icons to be rebuilt.
 */
#include "Classes/map/MapIconNodes.h"
#include "Classes/map/MapIconSources.h"
#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm {

void HalloweenBtnNode::runExtraFunc() {
    if (const IconBtnInfo* info = infoOf(type_))
        setLabel(kTextLabel, info->text7);
    showPart(kTimeLabel, true);
    showTime();
    onRefresh(kTimerRefresh, [this] {
        const auto& left = map::iconSources().diceTimeLeft;
        if (!left || left().empty())
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kUpdateIcons, true);
        else
            showTime();
    });
}

void HalloweenBtnNode::showTime() {
    // Taken by reference, so a source installed after the icon was built is still picked up at the
    // next tick.
    const auto& left = map::iconSources().diceTimeLeft;
    const std::string text = left ? left() : std::string();
    if (!text.empty())
        setLabel(kTimeLabel, text);
}

void HalloweenBtnNode::runBtnClickedCallback() {
    // The rewards form opens on the board it came from: the map stays as it is.
    zq::UIManager::getInstance().popUpFormByName(formName_, false);
}

} // namespace zorm
