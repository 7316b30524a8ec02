#pragma once
// The statistics hooks: analytics events with parameters built from key and value lists, the player's standing sent
// once at start-up, the named statistics events that the gameplay, shop and feature code raise, and the record of
// one level (DcUtilLevel.cpp).
//
// The level flow calls the level hooks in the order of one level: `startLevel` when the battle form opens,
// `usePropInLevel` and `retryLevel` while it runs, then `finishLevel` and `winLevel` for a pass, `failLevel` when the
// revival offers are declined, or `exitLevel` when the player quits. The hook that ends the level uploads the one
// record: three analytics events and a POST to the level-statistics server, whose reply is not read.
//
// A named event is assembled as a request to the statistics server's "OnEventVer" and then dropped: nothing reads
// these events, and sending one request per tap would only load the server. `eventObserver` sees each assembled
// request, for tests and for the console.

#include "Classes/data/ItemType.h"
#include "Classes/net/stats/LevelInfo.h"

#include <functional>
#include <string>
#include <vector>

class DcUtil {
public:
    static constexpr const char* kSubVersion = "1.0";
    static constexpr const char* kLevelInfoRequest = "LevelCountUseLevelInfo";

    // The base address of the statistics server's API, ending in "/api/Dot/"; request names are appended to it. A
    // setting: empty until the app sets it, and never a remote host by default.
    static std::string dotUrl;

    // The record of the level being played.
    static LevelInfo levelInfo;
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
    // Connects player data's analytics and one-second slots to this class.
    static void installSeams();

    // Sees every named event that was assembled: its URL and body.
    static std::function<void(const std::string& url, const std::string& body)> eventObserver;

    // The parameter text "key,value,key,value" from the two lists, pairs taken while both lists have an entry, and the
    // event sent with it.
    static void aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<int>& values);
    static void aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<float>& values);

    // "event_graph" with the unlocked level, the coins and whether the player ever paid.
    static void trackUserInfo();

    // One named statistics event. Needs the app id, the user id and the API version of the network configuration;
    // without any of them it does nothing.
    static void onEvent(const std::string& name);

    // The parameter text of aiTrackEvent, without sending it.
    template <class T>
    static std::string paramText(const std::vector<std::string>& keys, const std::vector<T>& values);

private:
    static void markFirstRunOut(int targetsLeft);
};

extern template std::string DcUtil::paramText<int>(const std::vector<std::string>&, const std::vector<int>&);
extern template std::string DcUtil::paramText<float>(const std::vector<std::string>&, const std::vector<float>&);
extern template std::string DcUtil::paramText<std::string>(const std::vector<std::string>&,
                                                           const std::vector<std::string>&);
