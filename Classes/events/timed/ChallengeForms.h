#pragma once
// Opens the two forms of the time-limited challenge by name, for the level controller and the result form, which
// must not depend on each other's classes: the result form "tl_win", initialised with the shells broken in the
// level, and the entry form "tl_standby". The result form's class installs the slot that initialises it; with the
// slot empty it opens as its layout stands.

#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>

namespace zorm::challenge {

inline constexpr const char* kResultForm = "tl_win";
inline constexpr const char* kEntryForm = "tl_standby";

using InitResult = std::function<void(zq::UIBase* form, int shells)>;
InitResult& initResultSlot();

zq::UIBase* openResult(int shells);
zq::UIBase* openEntry();

} // namespace zorm::challenge
