// Energy values of the player data; the refill runs in EnergyTimerManager.

#include "Classes/data/GameData.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/Clock.h"

#include <algorithm>

void GameData::setTowerPower(int power) {
    // Energy may be above the cap (bought or granted); only below 0 is refused.
    towerPower_ = std::max(power, 0);
    seam::ui::refresh("UpdateEnergyUI");
}

void GameData::openFreePower(int seconds) {
    if (!boundlessPower_) {
        boundlessPower_ = true;
        setLastBoundlessTime(eng::clock::nowSeconds());
    }
    freePowerAllTime_ = static_cast<int>(std::clamp<int64_t>(int64_t{freePowerAllTime_} + seconds, 0, INT32_MAX));
    save(GameDataSaveType::Energy);
    seam::ui::refresh("CheckTower");
    seam::ui::refresh("UpdateEnergyUI");
}
