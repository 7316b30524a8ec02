// The battle pass's season clock, its countdown text and the re-skinning of its forms.

#include "Classes/features/pass/NewBattlePassManager.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <vector>

namespace {

constexpr int kDay = 86400;
constexpr int kHour = 3600;
// The pass's own pop-ups, closed when the season ends under them.
constexpr const char* kPassForm = "newpass";
constexpr const char* kPackageForm = "newpackage";

// The highest byte is red and the lowest is alpha: 0x11223344 gives red 0x11 and alpha 0x44.
eng::Rgba toRgba(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
            static_cast<uint8_t>(rgba)};
}

} // namespace

// Hours are dropped when less than one full hour is left over from the days: 176000 seconds reads
// "2days", 183600 reads "2d 3h", and anything under a day goes to the clock format.
std::string NewBattlePassManager::countdownFor(int s) {
    if (s < kDay)
        return TimeSystem::formatTime(s, false, false, false, false, true);
    if (s % kDay < kHour)
        return s >= 2 * kDay ? fmt::format("{}days", s / kDay) : fmt::format("{}day", 1);
    return fmt::format("{}d {}h", s / kDay, (s % kDay) / kHour);
}

// Each call takes one second off the season, so it has to be called once a second while the pass
// is enabled.
void NewBattlePassManager::runTimeCutdown() {
    if (!isBattlePassEnable())
        return;
    auto& act = ActConfig::getInstance();
    const int t = act.getActSurplusTime(tag());
    act.setActSurplusTime(tag(), t - 1);
    countdown_ = countdownFor(t - 1);
    // With one second left the stored time has just become zero: the pass's pop-ups go first, then
    // the progress is cleared and the screens refresh.
    if (t > 1)
        return;
    auto& ui = zq::UIManager::getInstance();
    ui.removePopUpFormByName(kPassForm);
    ui.removePopUpFormByName(kPackageForm);
    resetBattlePass();
    seam::ui::refresh(kRefreshEnable);
}

void NewBattlePassManager::checkTimeCutdownEnterForeground() {
    auto& act = ActConfig::getInstance();
    const int64_t left = act.backgroundTime();
    const int64_t now = eng::clock::nowSeconds();
    // No background stamp, or a clock that has not moved past it, changes nothing, so a clock set
    // back cannot lengthen the season.
    if (!isBattlePassEnable() || left <= 0 || now <= left)
        return;
    act.setActSurplusTime(tag(), act.getActSurplusTime(tag()) - static_cast<int>(now - left));
}

// The opening tip comes first; countdown tips wait until it has been marked as shown.
PassTip NewBattlePassManager::dueTip() {
    if (!isBattlePassEnable())
        return {};
    const bool newer = isNewVariant();
    if (!openTipShown_)
        return {newer ? "nps_ftips" : "ps_ftips", 0};
    const int left = ActConfig::getInstance().getActSurplusTime(tag());
    // The newer pass counts down from a day, the older one from three.
    const std::vector<int> thresholds = newer ? std::vector<int>{24, 4} : std::vector<int>{72, 24, 4};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const int hours = thresholds[i];
        const int below = i + 1 < thresholds.size() ? thresholds[i + 1] : 0;
        // Each threshold owns the span down to the next one, so one tip at most is due. With 20
        // hours left the 24-hour tip matches, and a 72-hour tip that was missed is not made up
        // for. A threshold already marked as shown yields no tip.
        if (left <= hours * kHour && left > below * kHour)
            return getIsCanPopTips(hours) ? PassTip{} : PassTip{newer ? "nps_countd" : "ps_countd", hours};
    }
    return {};
}

void NewBattlePassManager::changeUIs(zq::UIBase* form) {
    if (!form)
        return;
    auto it = reskins_.find(form->getFormName());
    if (it == reskins_.end())
        return;
    const int theme = getBattlePassID();
    const auto at = static_cast<std::size_t>(theme);
    // An entry without colours is a picture and gets the theme's animation; one with colours is a
    // label and takes the colour at the theme's index. A theme beyond the end of a colour list
    // leaves that colour as it is.
    for (const auto& [name, change] : it->second) {
        auto* element = form->getChildByName<zq::UIBase>(name);
        if (!element)
            continue;
        if (change.textColours.empty() && change.outlineColours.empty()) {
            zorm::CommonTools::getInstance().resetAnimation(element, theme, true);
            continue;
        }
        auto* label = dynamic_cast<zq::UILabelTTF*>(element);
        if (!label)
            continue;
        if (at < change.textColours.size())
            label->setColor(toRgba(change.textColours[at]).rgb());
        if (at < change.outlineColours.size())
            label->setOutlineColor(toRgba(change.outlineColours[at]));
    }
}
