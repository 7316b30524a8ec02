#pragma once
// Every service that player data, energy and the time services call but that lives in a later folder, one header
// each, named for the service. `resetAll` empties every slot (tests).

#include "Classes/data/seam/ADs.h"
#include "Classes/data/seam/Activity2Manager.h"
#include "Classes/data/seam/ChallengeEventManager.h"
#include "Classes/data/seam/ChapterSystem.h"
#include "Classes/data/seam/DataServerManager.h"
#include "Classes/data/seam/DcUtil.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/data/seam/FirstVictoryManager.h"
#include "Classes/data/seam/LevelManager.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/data/seam/Network.h"
#include "Classes/data/seam/NewBattlePassManager.h"
#include "Classes/data/seam/PaymentLogic.h"
#include "Classes/data/seam/ReelPackSystem.h"
#include "Classes/data/seam/RichRoadSystem.h"
#include "Classes/data/seam/RoadGiftManager.h"
#include "Classes/data/seam/SoundManager.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/data/seam/TeamPointSystem.h"
#include "Classes/data/seam/UserProperties.h"
#include "Classes/data/seam/UserTagManager.h"

#include <string>

namespace seam {

void resetAll();

} // namespace seam
