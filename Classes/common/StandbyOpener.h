#pragma once
// Opens the pre-level dialog "standby_b" by its name, for callers that must not depend on its class (the map's
// level buttons, the map's pop-ups). The dialog's own code installs the slot that initialises it for a level and a
// mode (`UIFormStandby_B::initWithLevelId`); with the slot empty the dialog opens as its layout stands.

#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>

namespace zorm::standby {

inline constexpr const char* kForm = "standby_b";
// Modes of the dialog: 0 a main level of the map.
inline constexpr int kMainLevel = 0;

using Init = std::function<void(zq::UIBase* form, int level, int mode)>;
Init& initSlot();

// The dialog, popped up and initialised; null when it cannot be created.
zq::UIBase* open(int level, int mode);

} // namespace zorm::standby
