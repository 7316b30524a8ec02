#pragma once
// "streak_op" announces the win streak once on the map: the flame, the three bonuses a streak brings, and two
// buttons. "Later" closes it; "Play" closes it and opens the newest level's pre-level dialog, unless a level was
// just won and the map is about to play its unlock.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormStreakOp : public zq::CreateSimpleT<UIFormStreakOp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "streak_op";
    static constexpr const char* kLaterButton = "bt1";
    static constexpr const char* kPlayButton = "bt2";
    // The map's entry mode after the newest level was won: its unlock animation is still to play.
    static constexpr int kNewestWonEntry = 2;

    bool init() override;
    void play();
};

} // namespace zorm
