// The cloud save: the local record rebuilt from the player data, the upload after wins, losses and purchases, the
// fetch at login with its merge and conflict rule, and the taking over of the cloud record.

#include "Classes/net/DataServerManager.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/TimeSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Store.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>

namespace zorm {

namespace {

// The products whose first-purchase gift the record carries.
constexpr int kFirstValueGiftProduct = 104;
constexpr int kFirstSuperGiftProduct = 105;
// Item types of the nine boosters, in booster-kind order 0 to 8.
constexpr std::array<int32_t, kBoosterKinds> kBoosterItems = {1, 2, 3, 4, 5, 6, 11, 12, 13};
// The account code reads and writes this same key under its own constant, so the two texts must
// stay equal.
constexpr const char* kKeyNeedSyncCloud = "NeedSyncCloudFlag";
constexpr const char* kKeyNewPlayerT = "IsNewPlayerT";

AccountWorld& world() {
    return accountWorld();
}

// Without a level catalogue the player counts as standing at level 1, the lowest level a readable
// record may hold.
int worldUnlockLevel() {
    return world().unlockLevelId ? world().unlockLevelId() : 1;
}

// A cloud answer with a record must be one this game wrote: a reached level it can read. Anything else is taken for a
// fault on the way, never for an empty cloud that the local record may overwrite.
bool isReadableRecord(const std::string& data) {
    rapidjson::Document doc;
    doc.Parse(data.c_str(), data.size());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    auto level = doc.FindMember("UnlockLevelId");
    // A reached level of 0, a missing one or one stored as text is refused.
    return level != doc.MemberEnd() && level->value.IsInt() && level->value.GetInt() >= 1;
}

} // namespace

// Counts the steps whose running total lies strictly below the star count. Were the steps 10, 20
// and 30, the totals would be 10, 30 and 60: 35 stars give 2, while exactly 30 give 1.
int DataServerManager::starBoxLimitFor(int stars) {
    int limit = 0, sum = 0;
    for (int step : kStarBoxSteps) {
        sum += step;
        if (sum < stars)
            ++limit;
    }
    return limit;
}

// Refreshes localRecord_ from the live game data. It has to run before the record is uploaded or
// shown, since play does not update the record by itself.
void DataServerManager::buildUserDefaultInfo() {
    auto& data = GameData::getInstance();
    UserDefaultInfo& r = localRecord_;
    r.unlockLevelId = worldUnlockLevel();
    r.items.clear();
    r.items[ItemType_Gold] = data.getHaving(ItemType_Gold);
    // The booster kind is the index and the item type the key: kind 0 is stored under 1, kind 6
    // under 11.
    for (int kind = 0; kind < kBoosterKinds; ++kind)
        r.items[kBoosterItems[static_cast<std::size_t>(kind)]] = data.getProp(static_cast<GamePropsType>(kind));
    r.items[ItemType_SecondaryGold] = data.getNewSaveData(GameNewSaveData_SecondaryGold);
    r.levelStars = world().levelStars ? world().levelStars() : std::vector<int8_t>{};
    r.levelScores = world().levelScores ? world().levelScores() : std::vector<int32_t>{};
    r.starBoxNum = data.getNewSaveData(GameNewSaveData_SaveStarNum);
    if (world().firstGiftCanShow) {
        // A product without a gift record answers none, and the flag already in the local record
        // is then kept.
        if (auto show = world().firstGiftCanShow(kFirstValueGiftProduct))
            r.firstValueGiftCanShow = *show;
        if (auto show = world().firstGiftCanShow(kFirstSuperGiftProduct))
            r.firstSuperGiftCanShow = *show;
    }
    r.version = data.getGameVersion();
    r.goldLandmarks.clear();
    for (const auto& [level, value] : data.getUserGoldLandmarkMap())
        r.goldLandmarks[level] = value;
}

const UserDefaultInfo& DataServerManager::getUserDefaultInfo(bool local) const {
    // Asking for the cloud copy when none is held gives the local record, so callers always get a
    // valid reference.
    return !local && cloudRecord_ ? *cloudRecord_ : localRecord_;
}

// Ends the life of the fetched copy, first making it the local record when take is true. This
// changes records only; synchronizeToLocal is what writes the values into the game.
void DataServerManager::clearTempCloudUserDefault(bool take) {
    if (!cloudRecord_)
        return;
    if (take)
        localRecord_ = *cloudRecord_;
    cloudRecord_.reset();
}

void DataServerManager::synchronizeToCloud(ResultCallback callback) {
    // While a login runs, the player has not yet chosen which copy wins: an upload now would decide for them.
    if (loginRunning_)
        return;
    // Done before the login test, so the local record and the extra data are brought up to date
    // for a player who is not logged in too.
    buildUserDefaultInfo();
    setExtraData(buildExtraInfoString());
    if (!isLoggedInToHost())
        return;
    clearTempCloudUserDefault(false);
    setNeedRequestFuncFlags(NeedRequestType::PostAllRank, false, false);
    setNeedRequestFuncFlags(NeedRequestType::CloudUploaded, false, true);
    // The upload carries the reached level and stars, which is the global board's score: it goes up with it.
    setNeedRequestFuncFlags(NeedRequestType::PostAllRank, true, true);
    if (world().postToAllRank)
        world().postToAllRank();
    std::weak_ptr<int> alive = alive_;
    postUserDefaultData(buildUserDefaultInfoJson(localRecord_),
                        [this, alive, callback = std::move(callback)](bool ok, const std::string& message) {
                            // After a successful upload the cloud holds this device's data, so
                            // there is nothing left to choose between. A reply from before a
                            // logout must not clear a newer login's conflict.
                            if (!alive.expired() && ok)
                                conflictPending_ = false;
                            if (callback)
                                callback(ok, message);
                        });
}

void DataServerManager::requestUserDefaultDatasForInit(std::function<void()> done) {
    // Shared end of the two ways that need no first upload: cloud already synchronized, and cloud
    // record fetched.
    auto finish = [this](const std::function<void()>& then) {
        reinstallFuncForCloudPlayer();
        // Only a cloud copy that is further on raises a conflict. With this device at level 12, a
        // cloud level of 15 asks the player, while 12 or 9 keeps the device's data without asking.
        if (cloudRecord_ && cloudRecord_->unlockLevelId > worldUnlockLevel())
            conflictPending_ = true;
        loginState_ = LoginState::LoggedIn;
        if (then)
            then();
    };
    // Already synchronized, so the login ends without a request.
    if (!needSyncCloud_) {
        finish(done);
        return;
    }
    if (getHttpRequestRunningFlag(HttpRequestRunningFlag::CloudPull))
        return;
    setHttpRequestRunningFlag(HttpRequestRunningFlag::CloudPull, true);
    std::weak_ptr<int> login = alive_;
    pullUserDefaultData(
        [this, login, finish, done = std::move(done)](bool ok, const std::string& message, const std::string& data) {
            // An expired token means logout or a newer login, whose running flags must not be
            // touched. repliedTooLate covers a login that failed while the request was out.
            if (login.expired() || repliedTooLate(HttpRequestRunningFlag::CloudPull))
                return;
            setHttpRequestRunningFlag(HttpRequestRunningFlag::CloudPull, false);
            // An empty text with ok set is a valid answer and means that nothing is stored yet;
            // text that cannot be read fails the login instead of leading to an upload.
            if (!ok || (!data.empty() && !isReadableRecord(data))) {
                eng::log::info("account: cloud pull failed: {}", ok ? std::string("unreadable record") : message);
                loginFailCallback();
                return;
            }
            {
                // Storing and merging happen under one lock, so whoever takes recordMutex_ does
                // not meet a record that is not merged yet.
                std::lock_guard lock(recordMutex_);
                cloudRecord_ = parseUserDefaultInfo(data);
                compareToBeforeLocalInfo();
            }
            // A readable record has a level of at least 1, so 0 remains for the empty answer.
            if (cloudRecord_->unlockLevelId != 0) {
                needSyncCloud_ = false;
                eng::KeyValueStore::getInstance().setBoolForKey(kKeyNeedSyncCloud, false);
                finish(done);
                return;
            }
            // Nothing stored yet: this device's record becomes the cloud's.
            buildUserDefaultInfo();
            save();
            uploadAtLogin(done);
        });
}

// First upload for an account without a cloud record. The login succeeds only if this does; a
// failure ends it in loginFailCallback.
void DataServerManager::uploadAtLogin(std::function<void()> done) {
    if (getHttpRequestRunningFlag(HttpRequestRunningFlag::CloudUpload))
        return;
    setHttpRequestRunningFlag(HttpRequestRunningFlag::CloudUpload, true);
    setExtraData(buildExtraInfoString());
    std::weak_ptr<int> login = alive_;
    postUserDefaultData(buildUserDefaultInfoJson(localRecord_),
                        [this, login, done = std::move(done)](bool ok, const std::string& message) {
                            if (login.expired() || repliedTooLate(HttpRequestRunningFlag::CloudUpload))
                                return;
                            setHttpRequestRunningFlag(HttpRequestRunningFlag::CloudUpload, false);
                            if (!ok) {
                                eng::log::info("account: first upload failed: {}", message);
                                loginFailCallback();
                                return;
                            }
                            // Sets the state itself because this way does not pass through finish
                            // in requestUserDefaultDatasForInit. The new-player settings there are
                            // left alone, as no earlier progress was found.
                            loginState_ = LoginState::LoggedIn;
                            needSyncCloud_ = false;
                            eng::KeyValueStore::getInstance().setBoolForKey(kKeyNeedSyncCloud, false);
                            // The placeholder parsed from the empty answer must go, or
                            // getUserDefaultInfo would hand it out as the cloud copy.
                            clearTempCloudUserDefault(false);
                            if (done)
                                done();
                        });
}

// Merges this device's flags into the fetched copy and leaves localRecord_ as it is, so the result
// takes effect only if the cloud copy is taken.
void DataServerManager::compareToBeforeLocalInfo() {
    if (!cloudRecord_)
        return;
    UserDefaultInfo& cloud = *cloudRecord_;
    const UserDefaultInfo& local = localRecord_;
    // A gift flag stays set only when both copies have it.
    cloud.hasFBGift = cloud.hasFBGift && local.hasFBGift;
    cloud.hasFirstBuyNormalVIPGift = cloud.hasFirstBuyNormalVIPGift && local.hasFirstBuyNormalVIPGift;
    cloud.hasFirstBuyLifeLongVIPGift = cloud.hasFirstBuyLifeLongVIPGift && local.hasFirstBuyLifeLongVIPGift;
    cloud.firstValueGiftCanShow = cloud.firstValueGiftCanShow && local.firstValueGiftCanShow;
    cloud.firstSuperGiftCanShow = cloud.firstSuperGiftCanShow && local.firstSuperGiftCanShow;
    if (cloud.nickname.empty())
        cloud.nickname = local.nickname;
}

// Turns a fresh installation into that of a returning player: the version gift counts as given and
// neither compensation is due. The new-player flag is cleared on the way, so later calls return at
// once.
void DataServerManager::reinstallFuncForCloudPlayer() {
    auto& data = GameData::getInstance();
    if (!data.isNewPlayer())
        return;
    data.setVersionGift(data.getGameVersion(), true);
    data.setNewPlayer(false);
    data.setNewSaveDataBool(GameNewSaveDataBool_UpdateCompensatDue, false);
    data.setNewSaveDataBool(GameNewSaveDataBool_EnergyRedressDue, false);
    data.setLastTowerPowerTime(eng::clock::nowSeconds());
    // An unset first day becomes yesterday: with today as day 500 it is stored as 499. A day
    // already recorded is kept.
    if (data.getFirstEnterDays() == 0)
        data.setFirstEnterDays(static_cast<unsigned>(TimeSystem::getInstance()->getDays() - 1));
    eng::KeyValueStore::getInstance().setBoolForKey(kKeyNewPlayerT, false);
    data.save(GameDataSaveType::All);
}

// Writes the fetched record into the game and answers true when it was taken. It needs a finished
// login and a held cloud record, and otherwise changes nothing.
bool DataServerManager::synchronizeToLocal() {
    if (loginState_ != LoginState::LoggedIn)
        return false;
    bool uploadOwed = false;
    {
        std::lock_guard lock(syncMutex_);
        if (!cloudRecord_)
            return false;
        localRecord_ = *cloudRecord_;
        // Dropped as soon as it is copied, so a second call finds no record and returns false.
        cloudRecord_.reset();
        const UserDefaultInfo& r = localRecord_;
        // Without a catalogue the level count is 0; the inner max keeps the upper bound of the
        // clamp at 1, as a bound below the lower one would be undefined behaviour.
        const int levels = world().levelCount ? world().levelCount() : 0;
        // A record from a build with more levels reaches no further than this build's last level.
        const int reached = std::clamp(r.unlockLevelId, 1, std::max(1, levels));
        // Both lists get one entry per level of this build, filled with zeros, so levels missing
        // from a shorter record read as not played.
        std::vector<int8_t> stars(static_cast<std::size_t>(levels), 0);
        std::vector<int32_t> scores(static_cast<std::size_t>(levels), 0);
        for (int j = 0; j < levels; ++j) {
            // The reached level itself is not won yet, so its stars are left out, except at the
            // last level. With 100 levels, reached 40 keeps indexes 0 to 38, which are levels 1 to
            // 39; reached 100 keeps all of them.
            const bool kept = j < reached - 1 || (j == reached - 1 && reached == levels);
            const auto at = static_cast<std::size_t>(j);
            if (kept && at < r.levelStars.size())
                stars[at] = r.levelStars[at];
            if (kept && at < r.levelScores.size())
                scores[at] = r.levelScores[at];
        }
        if (world().takeLevels)
            world().takeLevels(reached, stars, scores);
        // The record must carry the clamped level too, so that it matches what the catalogue was
        // given.
        localRecord_.unlockLevelId = reached;
        auto& data = GameData::getInstance();
        for (const auto& [type, count] : r.items)
            data.setHavingForCloud(static_cast<ItemType>(type), count);
        // The setter is called only for a product that already has a gift record here; none is
        // created for the others.
        if (world().firstGiftCanShow && world().setFirstGiftCanShow) {
            if (world().firstGiftCanShow(kFirstValueGiftProduct))
                world().setFirstGiftCanShow(kFirstValueGiftProduct, r.firstValueGiftCanShow);
            if (world().firstGiftCanShow(kFirstSuperGiftProduct))
                world().setFirstGiftCanShow(kFirstSuperGiftProduct, r.firstSuperGiftCanShow);
        }
        data.setNewSaveData(GameNewSaveData_StarBoxLimit, starBoxLimitFor(r.countStars()));
        data.setNewSaveData(GameNewSaveData_SaveStarNum, r.starBoxNum);
        if (!r.goldLandmarks.empty()) {
            data.setUserGoldLandmarkMap(std::map<int, int>(r.goldLandmarks.begin(), r.goldLandmarks.end()));
        } else if (reached >= 2) {
            // A record without landmarks gets one at its reached level; a player still at level 1
            // gets none.
            data.setUserGoldLandmark(reached);
            uploadOwed = true;
        }
        // Saved after all values are in place, so what is stored is the complete taken record and
        // not a mixture of both copies.
        save();
        data.save(GameDataSaveType::All);
        if (world().savePayments)
            world().savePayments();
        conflictPending_ = false;
    }
    if (uploadOwed)
        synchronizeToCloud(nullptr);
    return true;
}

} // namespace zorm
