#pragma once
// "event_op" announces the week's tower once, from the map's pop-up queue: its picture, the time it has left, and
// "Go!", which takes the player into the tower's scene. Closing flies the picture down to the events tab, where the
// tower can be found later.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <cstdint>

namespace zorm {

class UIFormEventOp : public zq::CreateSimpleT<UIFormEventOp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "event_op";
    static constexpr const char* kTimeLeft = "tb4";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kPlayButton = "bt2";
    static constexpr const char* kIcon = "or2";
    // The tower ends three days before the server week does.
    static constexpr int kEndsBeforeWeek = 259200;

    bool init() override;
    // Seconds of the tower's week still to run, by the server clock.
    static int64_t secondsLeft();

private:
    void play();
    void flyAway();
};

} // namespace zorm
