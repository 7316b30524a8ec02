#pragma once
// The level statistics hooks. The level flow calls them in the order of one level: `startLevel` when the battle form
// opens, `usePropInLevel` and `retryLevel` while it runs, then `finishLevel` and `winLevel` for a pass, `failLevel`
// when the revival offers are declined, or `exitLevel` when the player quits. The hook that ends the level uploads
// the one record: three analytics events and a POST to the level-statistics server, whose reply is not read.
//
// Also the analytics sender that player data reaches through its seam; `DcUtil::installSeams` fills those slots.

#include "Classes/data/ItemType.h"
#include "Classes/net/stats/LevelInfo.h"

#include <string>
#include <vector>

class DcUtil {
public:
    static constexpr const char* kSubVersion = "1.0";
    static constexpr const char* kLevelInfoRequest = "LevelCountUseLevelInfo";

    static LevelInfo levelInfo;
    // Base of the statistics API; request names are appended directly.
    static std::string dotUrl;
    // Seconds the energy service's one-second timer has run in this process.
    static int GAME_TIMER;

    static void startLevel(int levelId, bool firstAttempt, int streakStage, int entryKind,
                           const std::string& subVersion);
    static void usePropInLevel(GamePropsType kind, bool limited);
    static void retryLevel(RetryType kind, bool secondOffer, int targetsLeft);
    // Marks the pass; `winLevel` uploads it when the win form shows the stars.
    static void finishLevel(int movesLeft, int golden);
    static void failLevel(int targetsLeft);
    static void exitLevel();
    static void winLevel(int stars, int score);
    static void uploadLevelInfo(LevelInfo& record);
    static void send(const std::string& url, const std::string& body);

    // "key,value" pairs joined by commas, as many as both lists have.
    static void aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<int>& values);
    static void aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<float>& values);

    // Connects player data's analytics and one-second slots to this class.
    static void installSeams();

private:
    static void sendTrack(const char* name, const std::vector<std::string>& keys,
                          const std::vector<std::string>& values);
    static void markFirstRunOut(int targetsLeft);
};
