#pragma once
// The services that player data, energy and the time services call but that live in later folders (analytics,
// missions, the account, live events, meta features, levels, sound, ads, remote configuration, the server client).
// Each slot is filled by the application when it wires the services together; an empty slot does the neutral thing
// named beside it, so player data runs alone in tests and before the features exist.

#include <functional>
#include <string>
#include <vector>

namespace seam {

struct Services {
    // --- DcUtil (analytics)
    // aiTrackEvent(event, keys, values); nothing when empty.
    std::function<void(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&)>
        aiTrackEvent;
    // Adds one second to DcUtil::GAME_TIMER; nothing when empty.
    std::function<void()> addGameTimer;

    // --- MissionSystem: changeMissionTypeFinish(type, sub, value) answers 1 when a mission was just completed. 0.
    std::function<int(int, int, int)> changeMissionTypeFinish;

    // --- DataServerManager: avatar frames. Empty: nothing unlocked.
    std::function<void(int)> setHeadIconFramesUnlock;
    std::function<bool(int)> isHeadIconFramesUnlock;

    // --- EventManager (weekly tower): its energy and save; checkEventNeedRefresh. Empty: 0, nothing.
    std::function<int()> getEventEnergy;
    std::function<void(int)> setEventEnergy;
    std::function<void()> saveEvent;
    std::function<void()> checkEventNeedRefresh;
    // --- Activity2Manager (dice): addActivityTarget(type, points), resetActivity(type), RefershAllActivity().
    std::function<void(int, int)> addActivityTarget;
    std::function<void(int)> resetActivity;
    std::function<void()> refreshAllActivity;
    // --- ChallengeEventManager: getChipNum(item). Empty: 0.
    std::function<int(int)> getChipNum;

    // --- Countdowns ticked by the energy timer, in this order: NewBattlePassManager, FirstVictoryManager, (the
    // activities), TeamPointSystem, ReelPackSystem.
    std::function<void()> battlePassCutdown;
    std::function<void()> firstVictoryCutdown;
    std::function<void()> teamPointCutdown;
    std::function<void()> reelPackCutdown;
    // --- ActConfig: remaining seconds of an activity tag. Empty: 0, nothing.
    std::function<int(const std::string&)> getActSurplusTime;
    std::function<void(const std::string&, int)> setActSurplusTime;

    // --- LevelManager. Empty: unlocked level 1, selected level 1, battle type 0 (main level).
    std::function<int()> getUnlockLevelId;
    std::function<int()> getSelectLevelId;
    std::function<int()> getNowBattleType;

    // --- RoadGiftManager::save (save type 8). Empty: nothing.
    std::function<void()> saveRoadGift;

    // --- UserProperties: remote values. Empty: 0.
    std::function<int()> returnPlayerBackMoves; // extra moves for a returning player
    std::function<int()> utcTimeOffsetMinutes;  // "utctime"

    // --- Network::getTime(callback(httpStatus, body)). Empty: no request is made and the server time stays 0.
    std::function<void(std::function<void(int, const std::string&)>)> getServerTime;
};

Services& services();

// UserProperties::setUserProperty: passes the name and value to the host and logs them.
void setUserProperty(const std::string& name, int value);

// The sound manager's music and sound switches and the ad service's display flag. Until those services install
// getters and setters, the values are kept here.
struct Switches {
    std::function<bool()> getMusic, getSound, getAdDisplay;
    std::function<void(bool)> setMusic, setSound, setAdDisplay;
};
Switches& switches();
bool musicOn();
bool soundOn();
bool adDisplayOn();
void setMusicOn(bool on);
void setSoundOn(bool on);
void setAdDisplayOn(bool on);

} // namespace seam
