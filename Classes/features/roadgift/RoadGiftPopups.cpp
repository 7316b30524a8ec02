/*
 * Opens the two road gift forms by name and then hands each the chest number through a replaceable
 * fill function. The accessors return references to function-local statics, so a form can install
 * its fill by assignment, at any point of start-up.
 */
#include "Classes/features/roadgift/RoadGiftPopups.h"

#include "Classes/data/seam/UIManager.h"

namespace road_gift_popup {

std::function<void(int)>& initPresent() {
    static std::function<void(int)> slot;
    return slot;
}

std::function<void(int)>& initClaim() {
    static std::function<void(int)> slot;
    return slot;
}

// The form is opened before the fill runs, because the fill works on the opened form.
void openPresent(int kind) {
    seam::ui::openPopup(kPresentForm);
    if (auto& fill = initPresent())
        fill(kind);
}

void openClaim(int kind) {
    seam::ui::openPopup(kClaimForm);
    if (auto& fill = initClaim())
        fill(kind);
}

} // namespace road_gift_popup
