#pragma once
// The round-robin league's client. The game API server puts the player into a group for a timed round; the player
// earns league points from main-map levels (stars, newest levels or colour bombs, as the round's type says), the
// client uploads its total after each win, and when the round is over the main menu collects the award of the final
// place and asks for the next round. Standings, rewards and promotion come from the server; the client keeps the
// round in memory only and pulls it again after every start.
//
// The award of a finished round is stored as pending before the next round is asked for and cleared in the tick
// that grants it, so a kill or a lost reply between the server's new round and the grant does not lose it.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What earns league points in a round.
enum class RankCircle : int { Stars = 1, NewestLevels = 2, ColourBombs = 4 };

struct UserInfoRemote {
    std::string countryCode;
    std::string name;
    int checkedId = -1;
    // {"countryCode":..,"name":..,"checkedId":..}, compact.
    std::string toJson() const;
};

struct RankInfo {
    std::string uid;
    int count = 0;
    // (item kind, count) pairs.
    std::vector<std::pair<int, int>> award;
    UserInfoRemote userInfo;
};

// The current round as the server gave it.
struct UserInfo {
    int countdown = 0;
    int level = 0;
    int type = 0;
    std::vector<RankInfo> data;
    std::vector<std::pair<int, int>> rewards;
    // top_down, low_up, middle_up, middle_down.
    std::vector<int> riseSetting;
};

class RankSystem : public UserInfo, public zq::SingletonT<RankSystem> {
    friend class zq::SingletonT<RankSystem>;

public:
    static constexpr const char* kPlayerName = "You";
    static constexpr int kNamePool = 100;
    static constexpr const char* kPullPath = "/Roundrobin/pullRoundRobinData";
    static constexpr const char* kPushPath = "/Roundrobin/pushRoundRobinData";
    static constexpr const char* kNextPath = "/Roundrobin/nextRoundRobin";

    // How the requests travel: url, body, reply(ok, body). Empty: through the game API client.
    using Reply = std::function<void(bool ok, const std::string& body)>;
    using Transport = std::function<void(const std::string& url, const std::string& body, Reply reply)>;
    static Transport& transport();

    // The league opens from the remote "round_robin" level; every caller tests it.
    static bool isLeagueOpen();

    void load();
    // Forgets the round and the client's marks, as a new run of the game starts.
    void reset();
    void pullRoundRobinData(std::function<void(bool ok, const std::string& body)> callback);
    void pushRoundRobinData();
    void nextRoundRobin(std::function<void(bool ok)> callback);
    bool parseUserInfo(const std::string& text);
    void initNames(bool reseed, int count);
    void initAddInfo();

    const UserInfo& getUserInfo() const { return *this; }
    int getSelfRank() const { return selfRank_; }
    std::string getUserNameByID(const std::string& uid) const;
    static bool isSelf(const std::string& uid);
    int getRemainingTime() const;
    bool isLeagueFinish() const { return getRemainingTime() < 0; }
    std::string getCntDown() const;
    std::vector<RewardInfo> getAward() const;
    int getAwardNum() const;
    void addRankScore(RankCircle kind, int points, bool tripled);
    // The win settlement of a main-map level while the league is open: the newest level's first win (type 2), the
    // stars gained (type 1) and the level's colour bombs (type 4), then the upload.
    void settleWin(bool newestFirstWin, int newStars, bool tripled);
    void setFristRed(int level);
    bool isFirstOpenRank();
    void setFirstOpenRank(bool first);

    // The main menu's collect of a finished round: the award is kept as pending, the next round is asked for, and
    // on success the award is granted and shown; `done` learns the outcome and the old rank and league level.
    void collectFinishedRound(std::function<void(bool ok, int oldRank, int oldLevel)> done);
    const std::string& pendingAward() const;

    int ownPoints = 0;
    int lastAddedPoints = 0;
    bool tripled = false;
    int colourBombs = 0;
    bool redDot = false;

private:
    RankSystem() = default;
    void send(const char* path, const std::string& extra, Reply reply);
    // A reply that parses and holds at least one member.
    bool takeRound(bool ok, const std::string& body);
    zorm::ClaimResult claimPending(bool show);
    void setPending(const std::vector<RewardInfo>& award);
    // The player's country, nickname and avatar for the upload.
    static UserInfoRemote ownUserInfo();

    int roundStart_ = 0;
    int selfRank_ = 0;
    std::map<std::string, std::string> names_;
    std::vector<std::string> namePool_;
    bool firstOpenCache_ = true;
};
