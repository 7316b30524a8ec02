#pragma once
// Opens the league's forms by name, for the league side button and the main menu, which must not depend on the
// forms' classes: the table "league" and the result pop-up "change_tip", initialised with the old 0-based rank and
// league level. The result form's class installs the slot that initialises it; with the slot empty it opens as its
// layout stands.

#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>

namespace zorm::league {

inline constexpr const char* kTableForm = "league";
inline constexpr const char* kResultForm = "change_tip";

using InitResult = std::function<void(zq::UIBase* form, int rank, int level)>;
InitResult& initResultSlot();

zq::UIBase* openTable();
zq::UIBase* openResult(int rank, int level);

} // namespace zorm::league
