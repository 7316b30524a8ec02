/*
 * Owns one slot table for each of nineteen services and hands out a reference to it, so the code
 * that fills a slot and the code that calls it meet at the same object. Each table is a
 * function-local static, built on first use, which keeps it usable during static initialisation in
 * whatever order files start. Filling or clearing slots takes no lock, so it must not overlap with
 * calls from another thread. A service added here also needs its line in resetAll.
 */
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/ADs.h"
#include "Classes/data/seam/SoundManager.h"

namespace seam {

DcUtil& dcUtil() {
    static DcUtil slots;
    return slots;
}

MissionSystem& missionSystem() {
    static MissionSystem slots;
    return slots;
}

DataServerManager& dataServerManager() {
    static DataServerManager slots;
    return slots;
}

EventManager& eventManager() {
    static EventManager slots;
    return slots;
}

Activity2Manager& activity2Manager() {
    static Activity2Manager slots;
    return slots;
}

ChallengeEventManager& challengeEventManager() {
    static ChallengeEventManager slots;
    return slots;
}

NewBattlePassManager& newBattlePassManager() {
    static NewBattlePassManager slots;
    return slots;
}

FirstVictoryManager& firstVictoryManager() {
    static FirstVictoryManager slots;
    return slots;
}

StreakManager& streakManager() {
    static StreakManager slots;
    return slots;
}

TeamPointSystem& teamPointSystem() {
    static TeamPointSystem slots;
    return slots;
}

ReelPackSystem& reelPackSystem() {
    static ReelPackSystem slots;
    return slots;
}

PaymentLogic& paymentLogic() {
    static PaymentLogic slots;
    return slots;
}

ChapterSystem& chapterSystem() {
    static ChapterSystem slots;
    return slots;
}

LevelManager& levelManager() {
    static LevelManager slots;
    return slots;
}

RoadGiftManager& roadGiftManager() {
    static RoadGiftManager slots;
    return slots;
}

UserProperties& userProperties() {
    static UserProperties slots;
    return slots;
}

Network& network() {
    static Network slots;
    return slots;
}

RichRoadSystem& richRoadSystem() {
    static RichRoadSystem slots;
    return slots;
}

UserTagManager& userTagManager() {
    static UserTagManager slots;
    return slots;
}

// Assigning an empty value clears the functions but keeps the table objects, so references
// obtained earlier stay valid.
void resetAll() {
    dcUtil() = {};
    missionSystem() = {};
    dataServerManager() = {};
    eventManager() = {};
    activity2Manager() = {};
    challengeEventManager() = {};
    newBattlePassManager() = {};
    firstVictoryManager() = {};
    streakManager() = {};
    teamPointSystem() = {};
    reelPackSystem() = {};
    paymentLogic() = {};
    chapterSystem() = {};
    levelManager() = {};
    roadGiftManager() = {};
    // Remote records answer neutrally from here on, until UserProperties::connectSeams runs again.
    userProperties() = {};
    network() = {};
    userTagManager() = {};
    richRoadSystem() = {};
    // These last two tables are defined in Switches.cpp. Clearing them leaves the values kept
    // there as they were.
    soundManager() = {};
    ads() = {};
}

} // namespace seam
