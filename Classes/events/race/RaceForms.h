#pragma once
// Opens the three race forms by name, for the pop-up queue and the events tab, which must not depend on the forms'
// classes: the team form ("epi_team", which draws a fresh team), the progress form ("episode") and the result form
// ("epi_end"). Each answers the opened form, or null when it cannot be created.

#include "Classes/zormCore/component/ui/UIBase.h"

namespace zorm::race {

inline constexpr const char* kTeamForm = "epi_team";
inline constexpr const char* kProgressForm = "episode";
inline constexpr const char* kResultForm = "epi_end";

zq::UIBase* openTeamForm();
zq::UIBase* openProgressForm();
zq::UIBase* openResultForm();

} // namespace zorm::race
