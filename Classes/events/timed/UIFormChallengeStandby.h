#pragma once
// "tl_standby" spends one of the challenge's three entries of the day to play the timed level again. It has two
// faces: on the map it offers start and close; over the level (the level's HUD form is open, which is how the
// result form opens it) it offers play again and leave. Closing it by the back key or its close button puts the
// next level back on the main map.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormChallengeStandby : public zq::CreateSimpleT<UIFormChallengeStandby, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "tl_standby";
    static constexpr const char* kMapText = "tb3";
    static constexpr const char* kLevelText = "tb7";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kStartButton = "bt2";
    static constexpr const char* kAgainButton = "bt3";
    static constexpr const char* kLeaveButton = "bt4";
    static constexpr const char* kEntriesText = "tb4";

    bool init() override;
    void initUI();
    bool inLevel() const { return inLevel_; }

private:
    // Spends an entry; false, and nothing happens, with none left.
    bool spendEntry();

    bool inLevel_ = false;
};

} // namespace zorm
