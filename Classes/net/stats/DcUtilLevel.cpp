/*
 * Collects one level attempt in a single shared record and reports it when the level ends.
 * Starting a level resets the record, the hooks during play add to it, and failing, quitting or
 * showing the win passes it to the upload, which tallies the outcome before building any text.
 * Level times are differences of a process-wide seconds counter. The play record, the identity and
 * the POST are reached through slots that may be empty, so each is tested before use.
 */
#include "Classes/net/DcUtil.h"

#include "Classes/data/GameData.h"
#include "Classes/data/seam/DcUtil.h"
#include "Classes/data/seam/Network.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/zormCore/component/tools/Tools.h"

#include <cstdio>

namespace {

constexpr const char* kEmptyPlayRecord = "{}";
// The golden-mark states that the gameplay layer may pass but that mean "no mark".
constexpr int kGoldenNone = -1;
constexpr int kGoldenInProgress = 2;

// In-level boosters count in `props` slots 1 to 5 for kinds 0, 1, 2, 4, 5; the single-piece kind 3 counts nothing.
int inGamePropSlot(GamePropsType kind) {
    // Slots are zero-based while the reported names count from 1: Refresh gives 3 and is reported
    // as "props4".
    switch (kind) {
    case GamePropsType_Hammer: return 0;
    case GamePropsType_CrossHammer: return 1;
    case GamePropsType_ColorHammer: return 2;
    case GamePropsType_Refresh: return 3;
    case GamePropsType_Exchange: return 4;
    default: return -1;
    }
}

// Relies on the three Pre kinds having consecutive values, which map to slots 0 to 2.
int standbyPropSlot(GamePropsType kind) {
    if (kind >= GamePropsType_Pre1 && kind <= GamePropsType_Pre3)
        return kind - GamePropsType_Pre1;
    return -1;
}

std::string playRecordJson() {
    auto& fn = stats::hooks().playRecordJson;
    return fn ? fn() : kEmptyPlayRecord;
}

} // namespace

LevelInfo DcUtil::levelInfo;
int DcUtil::GAME_TIMER = 0;

void DcUtil::startLevel(int levelId, bool firstAttempt, int streakStage, int entryKind, const std::string& subVersion) {
    levelInfo.reset();
    levelInfo.levelId = levelId;
    levelInfo.firstAttempt = firstAttempt;
    levelInfo.startTime = GAME_TIMER;
    levelInfo.subVersion = subVersion;
    levelInfo.streakStage = streakStage;
    levelInfo.entryKind = entryKind;
}

void DcUtil::usePropInLevel(GamePropsType kind, bool limited) {
    // Any booster or revival marks the run as assisted, which keeps it out of the "level_seed"
    // event.
    levelInfo.assisted = true;
    // This range also takes in the single-piece kind, so the score hook hears of it although no
    // slot counts it.
    if (kind <= GamePropsType_Exchange) {
        if (auto& fn = stats::hooks().addScoreUseProp)
            fn(kind);
    }
    if (int slot = inGamePropSlot(kind); slot >= 0)
        ++(limited ? levelInfo.propsLimited : levelInfo.props)[slot];
    else if (int slot = standbyPropSlot(kind); slot >= 0)
        ++(limited ? levelInfo.standbyPropsLimited : levelInfo.standbyProps)[slot];
}

// Records only the first time a first attempt runs out. After running out with 5 targets left,
// reviving and then failing with 2 left, the value stays 5.
void DcUtil::markFirstRunOut(int targetsLeft) {
    if (levelInfo.firstAttempt && !levelInfo.firstRunOutSeen) {
        levelInfo.targetsAtFirstRunOut = targetsLeft;
        levelInfo.firstRunOutSeen = true;
    }
}

void DcUtil::retryLevel(RetryType kind, bool secondOffer, int targetsLeft) {
    levelInfo.assisted = true;
    auto& data = GameData::getInstance();
    // Setting the flag before sending keeps later revivals from sending this event again.
    if (data.isNewVerPlayer() && !data.isFirstRevive()) {
        data.setFirstRevive(true);
        char params[64];
        std::snprintf(params, sizeof params, "level,level_%d", levelInfo.levelId);
        trackEventToJava("firstrevival_passlevels", params);
    }
    markFirstRunOut(targetsLeft);
    // Counted in addition to the kind below, so one revival at the second offer raises two
    // counters.
    if (secondOffer)
        ++levelInfo.revivalSecondPromptTimes;
    switch (kind) {
    case RetryType::Video: ++levelInfo.revivalVideoTimes; break;
    case RetryType::Coin: ++levelInfo.revivalCoinTimes; break;
    case RetryType::Discount: ++levelInfo.revivalDiscountTimes; break;
    case RetryType::Iap: ++levelInfo.revivalIapTimes; break;
    case RetryType::Props: ++levelInfo.revivalPropsTimes; break;
    case RetryType::BattlePass: ++levelInfo.revivalBattlePassTimes; break;
    default: break;
    }
}

void DcUtil::finishLevel(int movesLeft, int golden) {
    levelInfo.leftMoves = movesLeft;
    levelInfo.result = LevelResult::Passed;
    // Golden values -1 and 2 become 0; others, such as 1, pass unchanged.
    levelInfo.goldenMark = golden == kGoldenNone || golden == kGoldenInProgress ? 0 : golden;
    levelInfo.endTime = GAME_TIMER;
    // Filled only when a first attempt passes without ever having run out.
    if (levelInfo.firstAttempt && !levelInfo.firstRunOutSeen)
        levelInfo.movesAtFirstWin = movesLeft;
}

void DcUtil::failLevel(int targetsLeft) {
    levelInfo.leftTargets = targetsLeft;
    levelInfo.result = LevelResult::Failed;
    levelInfo.endTime = GAME_TIMER;
    // Must come before the upload, which reads the mark. It changes nothing if a revival has
    // already set it.
    markFirstRunOut(targetsLeft);
    uploadLevelInfo(levelInfo);
}

void DcUtil::exitLevel() {
    levelInfo.result = LevelResult::Exited;
    levelInfo.endTime = GAME_TIMER;
    uploadLevelInfo(levelInfo);
}

void DcUtil::winLevel(int stars, int score) {
    levelInfo.score = score;
    levelInfo.stars = stars;
    uploadLevelInfo(levelInfo);
}

// The tallies are raised in the record itself, so uploading the same record again without a reset
// would count the outcome twice.
void DcUtil::uploadLevelInfo(LevelInfo& record) {
    GameData::getInstance().clearForcedRretreat();
    switch (record.result) {
    case LevelResult::Failed: ++record.failTimes; break;
    case LevelResult::Passed: ++record.winTimes; break;
    case LevelResult::Exited: ++record.exitTimes; break;
    }
    // The entry kind is kept as a plain integer; values outside these four add to no counter.
    switch (static_cast<LevelEntryKind>(record.entryKind)) {
    case LevelEntryKind::StandbyPlay: ++record.standbyPlayTimes; break;
    case LevelEntryKind::StandbyVideo: ++record.standbyVideoTimes; break;
    case LevelEntryKind::Retry: ++record.retryTimes; break;
    case LevelEntryKind::RetryVideo: ++record.retryVideoTimes; break;
    default: break;
    }
    std::string json = record.convertToLevelInfoString(playRecordJson());

    auto& idsFn = seam::network().statsIds;
    seam::Network::StatsIds ids = idsFn ? idsFn() : seam::Network::StatsIds{};
    // One empty id drops the events and the POST alike, though the tallies above have already been
    // raised.
    if (ids.appId.empty() || ids.userId.empty() || ids.gameVersion.empty())
        return;

    // Only runs without boosters or revivals that were not quit describe the bare level.
    if (!record.assisted && record.exitTimes == 0)
        trackEventToJava("level_seed", record.trackToLevelInfoString());
    if (record.seed != 0 && record.moves != 0)
        trackEventToJava("level_seed2", record.trackToLevelInfoString2());
    trackEventToJava("finish_level", record.trackToLevelInfoString3());

    // Peers read the fields as they stand: nothing here is URL-encoded.
    std::string body = "&appid=" + ids.appId + "&uid=" + ids.userId + "&version=" + ids.gameVersion +
                       "&sub_version=" + record.subVersion + "&levelInfo=" + json;
    send(dotUrl + kLevelInfoRequest, body);
}

void DcUtil::send(const std::string& url, const std::string& body) {
    // Without a post slot the record is dropped silently.
    if (auto& fn = seam::network().post)
        fn(url, body);
}

void DcUtil::installSeams() {
    auto& slots = seam::dcUtil();
    slots.aiTrackEvent = [](const std::string& name, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values) {
        trackEventToJava(name, paramText(keys, values));
    };
    // Each call is one second of level time: a start at 100 and an end at 160 report 60.
    slots.addGameTimer = [] { ++GAME_TIMER; };
}
