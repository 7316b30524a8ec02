#pragma once
// The battle pass's countdown tips, "ps_countd" for the older pass and "nps_countd" for the newer: the season ends
// soon. Under a day left, the last-day line shows; under three days, the few-days line; the time left renews every
// second, and the tip closes itself when the season is over. The newer tip's button flies it to the events tab;
// the older one closes by its layout alone.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormBattlePassTips : public zq::CreateSimpleT<UIFormBattlePassTips, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kOlderForm = "ps_countd";
    static constexpr const char* kNewerForm = "nps_countd";
    static constexpr const char* kFewDays = "tb3";
    static constexpr const char* kTimeLeft = "tb4";
    static constexpr const char* kLastDay = "tb5";
    static constexpr const char* kButton = "bt1";
    static constexpr const char* kTimerRefresh = "RefreshTimerLabel";
    static constexpr int kLastDaySeconds = 86400;
    static constexpr int kFewDaysSeconds = 259200;

    bool init() override;
    // The season's time left under the variant's activity tag.
    int secondsLeft() const;
    void refresh();

private:
    bool newer() const { return getFormName() == kNewerForm; }
};

} // namespace zorm
