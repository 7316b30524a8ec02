// The friends board, the friends' scores of one level, the cache files and the players' pictures.

#include "Classes/features/ranking/RankBoards.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

namespace zorm {

namespace {

constexpr double kPictureConnectSeconds = 10;
constexpr const char* kDefaultPlayersFile = "rank/scoreRankPlayers.json";
// Stands for an empty text in a cache row. cacheField writes it and readField turns it back, so
// both must use the same word.
constexpr const char* kNull = "null";
// parseCacheText skips a row with fewer fields than this, because it then reads f[0] to f[9]
// without another check. cacheText writes exactly ten.
constexpr std::size_t kCacheFields = 10;
constexpr const char* kSelfLevelName = "You";

// A text field of a cache row: the row and field separators become spaces, an empty text "null".
std::string cacheField(const std::string& text) {
    if (text.empty())
        return kNull;
    std::string out = text;
    std::replace(out.begin(), out.end(), ',', ' ');
    std::replace(out.begin(), out.end(), '|', ' ');
    return out;
}

std::string readField(const std::string& text) {
    return text == kNull ? std::string() : text;
}

} // namespace

// --- friends board

void RankBoards::pullFriendsRankInfo() {
    // One friends request runs at a time: the busy mark refuses a second call until the reply has
    // been handled. Each way out below has to erase the mark, or later calls would keep returning
    // here.
    if (!isLogin() || busy_.count(kBusyFriends))
        return;
    busy_.insert(kBusyFriends);
    std::vector<std::string> ids;
    if (rankWorld().friends) {
        for (const auto& f : rankWorld().friends())
            ids.push_back(f.id);
    }
    if (ids.empty()) {
        // Without friends no request is sent. An empty list is filled with the player alone
        // through storeFriends, while a list that already has rows is left as it is.
        if (rows_[index(RankType::Friends)].empty())
            storeFriends({});
        busy_.erase(kBusyFriends);
        return;
    }
    // The player's own id is asked for along with the friends', so the reply can hold the row that
    // storeFriends copies to the front.
    ids.push_back(DataServerManager::getInstance().getOwnSocialInfo().id);
    DataServerManager::getInstance().pullFriendsRankData(
        ids, kGlobalTag, zq::LeaderBoradType::AllTime,
        [this](bool ok, const std::string&, const std::vector<RankingInfo>& reply) {
            // On failure the list, its cache file and the kPullFriends flag stay untouched, so a
            // pull that was owed is still owed.
            if (ok)
                storeFriends(reply);
            busy_.erase(kBusyFriends);
        },
        true);
}

// Replaces the friends list as a whole: drops rows without a level, orders and numbers the rest,
// then puts a copy of the own row in front if there is one.
void RankBoards::storeFriends(std::vector<RankingInfo> rows) {
    // A player who never reached a level has posted nothing worth showing.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const RankingInfo& r) { return r.level == 0; }), rows.end());
    auto& list = rows_[index(RankType::Friends)];
    if (rows.empty()) {
        list = selfOnlyList();
    } else {
        // Higher level first, more stars first within a level: 35/105, 40/90 and 40/100
        // (level/stars) become 40/100, 40/90, 35/105. Rows equal in both keep the order of the
        // reply and still get different ranks.
        std::stable_sort(rows.begin(), rows.end(), [](const RankingInfo& a, const RankingInfo& b) {
            return a.level != b.level ? a.level > b.level : a.stars > b.stars;
        });
        int rank = 1;
        for (auto& r : rows)
            r.rank = rank++;
        const std::string& own = DataServerManager::getInstance().getOwnSocialInfo().id;
        auto mine = std::find_if(rows.begin(), rows.end(), [&own](const RankingInfo& r) { return r.userId == own; });
        // The own row then stands in the list twice. With the player third of five, the list has
        // six entries: entry 0 with rank 3, then ranks 1 to 5 at indexes 1 to 5. The copy has to
        // come after the numbering, or entry 0 would lack its new rank.
        if (mine != rows.end()) {
            const RankingInfo copy = *mine;
            rows.insert(rows.begin(), copy);
        }
        list = std::move(rows);
    }
    setNeedFlag(kPullFriends, false);
    // The file, the pictures and the form all work from the finished list. The copy at entry 0 is
    // saved too, so a list read back from the file has the same layout.
    saveRankToFile(RankType::Friends, list);
    downloadRowPictures(list, 0);
    refreshIfShown(RankType::Friends);
}

std::vector<RankingInfo> RankBoards::selfOnlyList() const {
    // Entry 0 is the player's own place and entry 1 the board's first row: alone, the player is both.
    const RankingInfo self = getSelfRankInfo(1);
    return {self, self};
}

// --- one level's friends scores

void RankBoards::setLevelScoreToRank(int levelId, int score) {
    if (!isLogin())
        return;
    // No callback is passed, so the caller does not learn whether the post succeeded.
    DataServerManager::getInstance().postLevelScore(DataServerManager::getInstance().getOwnSocialInfo().id, kLevelTag,
                                                    levelId, score, nullptr);
}

// Asks for the friends' scores of one level and joins them with the friends board, which supplies
// names, icons and pictures. The callback runs only after a successful reply for the level still
// current; without a login, without friends, while busy or on failure it is not called.
void RankBoards::getLevelScoreFromRank(int levelId,
                                       std::function<void(const std::vector<LevelScoreRankInfo>&)> callback) {
    if (!isLogin() || busy_.count(kBusyLevelScore))
        return;
    // The old entries go before the request is sent, so scores of a previous level are not shown
    // while the reply is awaited.
    levelScores_.clear();
    std::vector<std::string> ids;
    if (rankWorld().friends) {
        for (const auto& f : rankWorld().friends())
            ids.push_back(f.id);
    }
    if (ids.empty())
        return;
    busy_.insert(kBusyLevelScore);
    DataServerManager::getInstance().pullLevelScore(
        ids, kLevelTag, levelId,
        [this, levelId, callback](bool ok, const std::string&, const std::vector<LevelScoreData>& reply) {
            if (!ok) {
                busy_.erase(kBusyLevelScore);
                return;
            }
            // The player may have moved to another level while the request was under way; a late
            // reply must not fill the list with the wrong level's scores.
            if (levelId != LevelManager::getInstance().currentLevel()) {
                busy_.erase(kBusyLevelScore);
                return;
            }
            std::vector<LevelScoreRankInfo> entries;
            const auto& friendsBoard = rows_[index(RankType::Friends)];
            for (const auto& r : reply) {
                if (r.score == 0)
                    continue;
                // A friend missing from the friends board is left out, as there is no name or icon
                // to show. That includes friends whose level is 0 and everyone while the board is
                // still empty.
                auto f = std::find_if(friendsBoard.begin(), friendsBoard.end(),
                                      [&r](const RankingInfo& row) { return row.userId == r.userId; });
                if (f == friendsBoard.end())
                    continue;
                entries.push_back({r.userId, 0, f->nickname, static_cast<int32_t>(r.score),
                                   static_cast<int8_t>(f->extraInfo.iconId), static_cast<int8_t>(f->extraInfo.frameId),
                                   f->extraInfo.pictureUrl});
            }
            if (!entries.empty()) {
                // The player's own entry goes first among equal scores.
                entries.insert(entries.begin(), getSelfLevelScore(levelId));
                // With own 300 in front of friends 300 and 500, the order becomes 500, own 300,
                // friend 300, ranked 1, 2 and 3. The sort has to be stable to keep the own entry
                // ahead of the tie.
                std::stable_sort(
                    entries.begin(), entries.end(),
                    [](const LevelScoreRankInfo& a, const LevelScoreRankInfo& b) { return a.score > b.score; });
                int rank = 1;
                for (auto& e : entries)
                    e.rank = rank++;
                levelScores_ = entries;
                zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRefreshRankUI, false);
            }
            // The list is empty here when no friend has a score to show. The busy mark is erased
            // only after the callback returns, so a new level request made inside the callback is
            // refused.
            if (callback)
                callback(levelScores_);
            busy_.erase(kBusyLevelScore);
        });
}

// Built from local data, not from the server. The rank stays 0 until the caller has sorted the
// entry in among the others.
LevelScoreRankInfo RankBoards::getSelfLevelScore(int levelId) const {
    const auto& account = DataServerManager::getInstance();
    LevelScoreRankInfo self;
    self.userId = account.getOwnSocialInfo().id;
    self.rank = 0;
    self.nickname = kSelfLevelName;
    self.score = LevelManager::getInstance().getLevelScore(levelId);
    self.iconId = static_cast<int8_t>(account.getIconAndIconFrameInfo().currentIcon);
    self.frameId = static_cast<int8_t>(account.getIconAndIconFrameInfo().currentFrame);
    self.pictureUrl = account.getOwnSocialInfo().pictureUrl;
    return self;
}

// Reads a JSON object whose members are arrays: member "12" holding one element with nick "Ann"
// and IconID 3 gives the pair "12" and {3: "Ann"}. A missing or unreadable file gives an empty
// result, and a malformed element is skipped without losing its neighbours.
std::vector<std::pair<std::string, std::map<int8_t, std::string>>> RankBoards::parseLevelScoreRankDefaultPlayerInfos() {
    std::vector<std::pair<std::string, std::map<int8_t, std::string>>> out;
    if (!eng::files::isFileExist(kDefaultPlayersFile))
        return out;
    rapidjson::Document doc;
    doc.Parse(eng::files::getStringFromFile(kDefaultPlayersFile).c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return out;
    for (const auto& member : doc.GetObject()) {
        if (!member.value.IsArray())
            continue;
        std::map<int8_t, std::string> names;
        for (const auto& e : member.value.GetArray()) {
            if (!e.IsObject() || !e.HasMember("nick") || !e["nick"].IsString() || !e.HasMember("IconID") ||
                !e["IconID"].IsInt())
                continue;
            // When an IconID repeats within a level, the later nickname wins.
            names[static_cast<int8_t>(e["IconID"].GetInt())] = e["nick"].GetString();
        }
        out.emplace_back(member.name.GetString(), std::move(names));
    }
    return out;
}

// Parses the whole file on each call, so a caller that needs several levels does better with the
// overload above. A level without a member gives an empty map.
std::map<int8_t, std::string> RankBoards::parseLevelScoreRankDefaultPlayerInfos(int levelId) {
    for (auto& [name, names] : parseLevelScoreRankDefaultPlayerInfos()) {
        if (name == std::to_string(levelId))
            return names;
    }
    return {};
}

// --- cache files

std::string RankBoards::cacheText(const std::vector<RankingInfo>& rows) {
    std::string text;
    for (const auto& r : rows) {
        // Rank 2, id "a1", no country, nickname "Al,Bo", level 7, 18 stars, flag off, icon 3,
        // frame 0 and no picture become "2,a1,null,Al Bo,7,18,false,3,0,null|". parseCacheText
        // reads by position, so the order here and there must change together.
        text += std::to_string(r.rank) + "," + cacheField(r.userId) + "," + cacheField(r.countryCode) + "," +
                cacheField(r.nickname) + "," + std::to_string(r.level) + "," + std::to_string(r.stars) + "," +
                (r.extraInfo.flag ? "true" : "false") + "," + std::to_string(r.extraInfo.iconId) + "," +
                std::to_string(r.extraInfo.frameId) + "," + cacheField(r.extraInfo.pictureUrl) + "|";
    }
    return text;
}

std::vector<RankingInfo> RankBoards::parseCacheText(const std::string& text) {
    std::vector<RankingInfo> rows;
    for (const auto& piece : Tools::split(text, "|")) {
        const auto f = Tools::split(piece, ",");
        if (f.size() < kCacheFields)
            continue;
        RankingInfo r;
        r.rank = std::atoi(f[0].c_str());
        r.userId = readField(f[1]);
        r.countryCode = readField(f[2]);
        r.nickname = readField(f[3]);
        r.level = std::atoi(f[4].c_str());
        r.stars = std::atoi(f[5].c_str());
        r.extraInfo.flag = f[6] == "true";
        r.extraInfo.iconId = std::atoi(f[7].c_str());
        r.extraInfo.frameId = std::atoi(f[8].c_str());
        r.extraInfo.pictureUrl = readField(f[9]);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<RankingInfo> RankBoards::readRankFromFile(RankType type) const {
    const std::string path = eng::files::getWritablePath() + kCacheFiles[index(type)];
    if (!eng::files::isFileExist(path))
        return {};
    return parseCacheText(eng::files::getStringFromFile(path));
}

void RankBoards::saveRankToFile(RankType type, const std::vector<RankingInfo>& rows) const {
    // An empty list is not written, so the previous cache file survives.
    if (rows.empty())
        return;
    eng::files::writeStringToFile(cacheText(rows), eng::files::getWritablePath() + kCacheFiles[index(type)]);
}

// --- pictures

std::string RankBoards::getFBImagePath(const std::string& userId) {
    // The length 4 is needed for the NUL to count among the refused characters; without it the
    // text would end before the NUL. Two dots are refused anywhere in the id, so "a..b" gives an
    // empty path as well.
    const bool plain = !userId.empty() && userId != "." && userId.find("..") == std::string::npos &&
                       userId.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
    return plain ? eng::files::getWritablePath() + userId + ".png" : std::string();
}

void RankBoards::downloadFBImage(const std::string& url, const std::string& userId, bool skipWhenPresent) {
    const std::string path = getFBImagePath(userId);
    // A picture already being fetched is not requested again, even when the caller wants a fresh
    // copy. An empty path means the id was refused by getFBImagePath.
    if (url.empty() || path.empty() || downloading_.count(userId))
        return;
    if (skipWhenPresent && eng::files::isFileExist(path))
        return;
    downloading_.insert(userId);
    eng::HttpClient::getInstance().setTimeoutForConnect(kPictureConnectSeconds);
    eng::HttpRequest request;
    request.url = url;
    request.tag = "downloadFBImage";
    request.callback = [this, userId, path](const eng::HttpResponse& reply) {
        // An empty body counts as a failure. Written out, it would leave an empty file that later
        // calls with skipWhenPresent take for the picture.
        if (reply.succeeded && !reply.body.empty())
            eng::files::writeDataToFile(std::vector<uint8_t>(reply.body.begin(), reply.body.end()), path);
        else
            eng::log::error("download icon failed:{}", userId);
        // Erased on success and failure alike, so a failed download can be tried again.
        downloading_.erase(userId);
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

void RankBoards::downloadIcon(bool own, bool skipWhenPresent) {
    const auto& account = DataServerManager::getInstance();
    if (own) {
        downloadFBImage(account.getOwnSocialInfo().pictureUrl, account.getOwnSocialInfo().id, skipWhenPresent);
        return;
    }
    if (rankWorld().friends) {
        for (const auto& f : rankWorld().friends())
            downloadFBImage(f.pictureUrl, f.id, skipWhenPresent);
    }
}

// Rows before index from are passed over, and pictures already on disk are not fetched again. The
// player's own picture is left to downloadIcon.
void RankBoards::downloadRowPictures(const std::vector<RankingInfo>& rows, std::size_t from) {
    const std::string& own = DataServerManager::getInstance().getOwnSocialInfo().id;
    for (std::size_t i = from; i < rows.size(); ++i) {
        if (rows[i].userId != own)
            downloadFBImage(rows[i].extraInfo.pictureUrl, rows[i].userId, true);
    }
}

} // namespace zorm
