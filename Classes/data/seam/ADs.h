#pragma once
// Player data's way to the ad service: its display flag, stored as "IsDisplayAD_Full_banner". Until the ad service
// installs a getter and a setter, the flag is kept here.

#include <functional>

namespace seam {

struct ADs {
    std::function<bool()> isDisplayOn;
    std::function<void(bool)> setDisplayOn;
};
ADs& ads();

bool adDisplayOn();
void setAdDisplayOn(bool on);

} // namespace seam
