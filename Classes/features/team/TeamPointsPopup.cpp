/*
 * Opens the pop-up by its name, then hands the task numbers to the filler kept in one
 * function-local slot, if set.
 */
#include "Classes/features/team/TeamPointsPopup.h"

#include "Classes/data/seam/UIManager.h"

namespace team_popup {

std::function<void(const std::vector<int>&)>& init() {
    static std::function<void(const std::vector<int>&)> slot;
    return slot;
}

void open(const std::vector<int>& tasks) {
    seam::ui::openPopup(kFormName);
    if (auto& fill = init())
        fill(tasks);
}

} // namespace team_popup
