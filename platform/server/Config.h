#pragma once
// What the server offers, read from its content file (server.json in the assets): the seasons of the live
// features, the campaign offers, the gift codes, the made-up rivals and the league's rules. The file is checked
// whole when the server starts; a fault names the member that is wrong.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qbserver {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Goods {
    int item = 0;
    int64_t count = 0;
};

struct SeasonTag {
    std::string tag;
    int64_t length = 0; // seconds
};

struct Offer {
    int id = 0;
    std::string title;
    std::string picture; // a file name under pictures/
    std::string dates;   // "Y/M/D-Y/M/D"; empty: the whole current year of the server clock
    std::vector<Goods> goods;
};

struct GiftCode {
    std::string code; // matched without regard to case
    std::vector<Goods> goods;
};

struct Rival {
    std::string uid;
    std::string nick;
};

struct BoardRivals {
    std::string tag;
    int count = 0;    // the first `count` rivals hold rows on this board
    int minLevel = 1; // their scores are level << 16 | stars, levels drawn in this range
    int maxLevel = 1;
};

struct LeagueReward {
    int first = 1; // places, counted from 1
    int last = 1;
    std::vector<Goods> goods;
};

struct LeagueRules {
    int groupSize = 2;
    int64_t roundLength = 0; // seconds
    std::vector<int> types;  // the kinds of points, one per round in turn
    int topDown = 0, lowUp = 0, middleUp = 0, middleDown = 0;
    std::vector<LeagueReward> rewards;
    // The final points of a rival for each kind of points, before the league level's boost.
    struct Points {
        int type = 0;
        int min = 0, max = 0;
    };
    std::vector<Points> rivalPoints;
    std::vector<double> levelBoost; // one per league level, 1 to 4
};

struct Config {
    std::string country;
    int64_t seasonEpoch = 0;
    std::vector<SeasonTag> seasons;
    std::vector<Offer> offers;
    std::vector<GiftCode> codes;
    std::vector<Rival> rivals;
    std::vector<std::string> countries;
    int avatarIcons = 2;
    std::vector<std::string> avatarPictures;
    std::vector<BoardRivals> boards;
    LeagueRules league;

    // Throws ConfigError.
    static Config parse(const std::string& text);
    static Config load(const std::string& path);

    const BoardRivals* boardRivals(const std::string& tag) const;
};

inline constexpr int kLowestLeague = 1;
inline constexpr int kHighestLeague = 4;

} // namespace qbserver
