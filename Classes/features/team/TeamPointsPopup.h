#pragma once
// The team points pop-up "team_point", which shows the points that tasks just gave. The form itself fills `init`
// when it arrives; the service and the level flow only call `open`.

#include <functional>
#include <vector>

namespace team_popup {

inline constexpr const char* kFormName = "team_point";

// Fills the opened form with the task numbers. Empty: the form opens as laid out.
std::function<void(const std::vector<int>& tasks)>& init();
void open(const std::vector<int>& tasks);

} // namespace team_popup
