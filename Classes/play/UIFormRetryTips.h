#pragma once
// The warnings before a level is left unfinished: restarting it ("retry_tips", UIFormRetryTips) and leaving it
// ("tower_fail", UIFormTowerFail). Both say what the level would cost, as a lost level costs: a life or an event
// energy point and the win streak in a summary, then the coin landmark, the league, the streak and the event's
// targets in a list, or the goals still open when none of those applies. Confirming a restart books the exit and
// opens the level-failed form; confirming the exit books it and leaves for the map, the event scene or the daily
// challenge's map. Cancelling only closes the warning, by its button's click action.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <string>
#include <vector>

namespace zorm {

// What the two warnings share: the header, the summary of losses and the list.
class LeaveWarning : public zq::UICustomBase {
public:
    using UICustomBase::UICustomBase;

    void setUIVisible(const std::string& name, bool visible);
    // The summary rows (a life or event energy, the streak) from "retry_tips" into the form's slots; `slotNames`
    // empty takes the default slots.
    static void showBackToMapTips(LeaveWarning* form, const std::vector<std::vector<std::string>>& slotNames);

protected:
    struct Names {
        const char* layout;
        const char *eventHeader, *dailyHeader, *freeHeader, *plainHeader;
        const char *landmark, *league, *streak, *eventTargets, *goalRow, *goalHolder, *goalLabel;
        const char* streakMark;
    };
    void loseTips(const Names& names, bool quit);
    void initStreak(const char* mark);
};

class UIFormRetryTips : public zq::CreateSimpleT<UIFormRetryTips, LeaveWarning> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "retry_tips";
    static constexpr const char* kConfirmButton = "bt2";

    bool init() override;
    // The caller's continuation, run as the restart is confirmed; the form builds itself as it opens.
    void initUI(std::function<void()> continuation) { continuation_ = std::move(continuation); }

private:
    void confirm();
    std::function<void()> continuation_;
};

class UIFormTowerFail : public zq::CreateSimpleT<UIFormTowerFail, LeaveWarning> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "tower_fail";
    static constexpr const char* kConfirmButton = "bt1";
    static constexpr const char* kEventHint = "or43";
    // A stay longer than this counts the leaving as a loss in the behaviour statistics.
    static constexpr int kBookedAfterSeconds = 30;

    bool init() override;
    void changeScene();

private:
    void confirm();
    bool firstCloseHint_ = true;
};

} // namespace zorm
