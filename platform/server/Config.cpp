/*
 * Turns the JSON content file into a checked Config, or throws a ConfigError at the first fault. A
 * Reader wraps one JSON value with its path; the read functions walk down through at() and
 * items(), and a failed check reports that path. They fill one shared Config in a fixed order,
 * because the boards and the league are checked against the rivals read before them. load() reads
 * the file and puts its name before the fault, while boardRivals() searches the finished result.
 */
#include "platform/server/Config.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace qbserver {

namespace {

using rapidjson::Value;

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;
// Rivals are "r1001", "r1002", ... in the order of the file, so their ids never change while names are added.
constexpr int kRivalIdBase = 1001;
constexpr int64_t kMaxBoardRivals = 1000;
constexpr int kMaxLevel = 65535; // a board score keeps the level in 16 bits

// Reads one part of the file, naming the member path in every fault.
class Reader {
public:
    // The value is held by reference, so the parsed document must outlive the Reader.
    // Config::parse() keeps it as a local until everything is read.
    Reader(const Value& value, std::string path) : v_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& why) const { throw ConfigError(path_ + ": " + why); }

    Reader at(const char* name) const {
        if (!v_.IsObject())
            fail("must be an object");
        // This throws directly instead of through fail(), since the path to report is that of the
        // absent member, not of the object that lacks it.
        if (!v_.HasMember(name))
            throw ConfigError(join(name) + ": is missing");
        return Reader(v_[name], join(name));
    }
    bool has(const char* name) const { return v_.IsObject() && v_.HasMember(name); }

    // Elements carry their index in the path, so a fault in the third season tag is reported under
    // "seasons.tags[2]".
    std::vector<Reader> items() const {
        if (!v_.IsArray())
            fail("must be a list");
        std::vector<Reader> out;
        for (rapidjson::SizeType i = 0; i < v_.Size(); ++i)
            out.emplace_back(v_[i], path_ + "[" + std::to_string(i) + "]");
        return out;
    }

    // Both bounds are allowed values. 3.0 is refused because RapidJSON holds it as a double, and
    // so is a number too large for 64 bits. Where a caller casts the result to int, the bounds it
    // passes must fit an int.
    int64_t integer(int64_t min, int64_t max) const {
        if (!v_.IsInt64())
            fail("must be a whole number");
        const int64_t n = v_.GetInt64();
        if (n < min || n > max)
            fail("must lie between " + std::to_string(min) + " and " + std::to_string(max));
        return n;
    }
    double number(double min, double max) const {
        if (!v_.IsNumber())
            fail("must be a number");
        const double d = v_.GetDouble();
        if (d < min || d > max)
            fail("is out of range");
        return d;
    }
    std::string text() const {
        if (!v_.IsString() || v_.GetStringLength() == 0)
            fail("must be a non-empty text");
        // The length is passed along so that a text with a zero character inside is kept whole.
        return {v_.GetString(), v_.GetStringLength()};
    }

private:
    // The root has an empty path, so its members are named without a leading dot: "league", then
    // "league.group".
    std::string join(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    const Value& v_;
    std::string path_;
};

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::vector<Goods> readGoods(const Reader& list) {
    std::vector<Goods> out;
    for (const auto& g : list.items())
        out.push_back({static_cast<int>(g.at("item").integer(0, 9999)), g.at("count").integer(1, 1'000'000'000)});
    if (out.empty())
        list.fail("must hold at least one item");
    return out;
}

// A picture is served by its bare name, so names stay plain: no path, and nothing the game's avatar text reserves.
std::string readPicture(const Reader& r) {
    std::string name = r.text();
    // For "gift1.png" the stem is "gift1" and the remaining four characters must be ".png". A
    // shorter name than that ending, or ".png" alone, gives an empty stem and is refused.
    const auto stem = std::string_view(name).substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    if (stem.empty() || name.substr(stem.size()) != ".png" ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isalnum(c); }))
        r.fail("must be letters and digits followed by .png");
    return name;
}

// Rival names appear in the game's lists and cache files, which use "," ";" and "_" as separators, and the
// player is always "You".
std::string readRivalName(const Reader& r) {
    std::string name = r.text();
    if (name.find_first_of(",;_|") != std::string::npos)
        r.fail("must not hold , ; _ or |");
    if (upper(name) == "YOU")
        r.fail("\"You\" is the player's own name");
    return name;
}

void readSeasons(const Reader& r, Config& c) {
    c.seasonEpoch = r.at("epoch").integer(0, INT32_MAX);
    std::set<std::string> seen;
    for (const auto& t : r.at("tags").items()) {
        // Days become seconds here: 7 days are stored as 604800.
        SeasonTag tag{t.at("tag").text(), t.at("days").integer(1, 366) * kSecondsPerDay};
        if (!seen.insert(tag.tag).second)
            t.fail("tag " + tag.tag + " is listed twice");
        c.seasons.push_back(std::move(tag));
    }
}

void readOffers(const Reader& r, Config& c) {
    std::set<int> seen;
    for (const auto& o : r.items()) {
        Offer offer;
        offer.id = static_cast<int>(o.at("cgid").integer(1, INT32_MAX));
        offer.title = o.at("title").text();
        offer.picture = readPicture(o.at("picture"));
        // Absent dates leave the text empty, which offerDates() fills in from the clock. An empty
        // text written in the file is a fault instead.
        if (o.has("dates"))
            offer.dates = o.at("dates").text();
        offer.goods = readGoods(o.at("goods"));
        if (!seen.insert(offer.id).second)
            o.fail("cgid " + std::to_string(offer.id) + " is listed twice");
        c.offers.push_back(std::move(offer));
    }
}

void readCodes(const Reader& r, Config& c) {
    std::set<std::string> seen;
    for (const auto& g : r.items()) {
        // Stored in upper case because redeemCode() folds what was typed before it compares. It
        // also makes "Gift" and "GIFT" duplicates in the check below.
        GiftCode code{upper(g.at("code").text()), readGoods(g.at("goods"))};
        if (!seen.insert(code.code).second)
            g.fail("code " + code.code + " is listed twice");
        c.codes.push_back(std::move(code));
    }
}

void readRivals(const Reader& r, Config& c) {
    std::set<std::string> seen;
    for (const auto& n : r.at("names").items()) {
        std::string nick = readRivalName(n);
        if (!seen.insert(nick).second)
            n.fail(nick + " is listed twice");
        // The id comes from the number of rivals read so far: the first is "r1001", the third
        // "r1003". New names belong at the end of the list, as one put in the middle would shift
        // the ids of those after it.
        c.rivals.push_back({"r" + std::to_string(kRivalIdBase + static_cast<int>(c.rivals.size())), nick});
    }
    for (const auto& k : r.at("countries").items()) {
        std::string code = k.text();
        if (code.size() != 2)
            k.fail("must be a two-letter country code");
        c.countries.push_back(code);
    }
    if (c.countries.empty())
        r.at("countries").fail("must hold at least one country");
    c.avatarIcons = static_cast<int>(r.at("icons").integer(2, 1000));
    for (const auto& p : r.at("pictures").items())
        c.avatarPictures.push_back(readPicture(p));
}

// Needs the rivals to be read already: without names the highest count accepted is 0, otherwise it
// is kMaxBoardRivals.
void readBoards(const Reader& r, Config& c) {
    std::set<std::string> seen;
    for (const auto& b : r.items()) {
        BoardRivals board;
        board.tag = b.at("tag").text();
        // Past the names the rivals repeat them with a number, so a board may hold more rivals than names.
        board.count = static_cast<int>(b.at("rivals").integer(0, c.rivals.empty() ? 0 : kMaxBoardRivals));
        const auto levels = b.at("levels").items();
        if (levels.size() != 2)
            b.at("levels").fail("must be [lowest, highest]");
        board.minLevel = static_cast<int>(levels[0].integer(1, kMaxLevel));
        // The lowest level is the lower bound for the highest, so [5, 5] passes and [5, 3] is
        // refused.
        board.maxLevel = static_cast<int>(levels[1].integer(board.minLevel, kMaxLevel));
        if (!seen.insert(board.tag).second)
            b.fail("board " + board.tag + " is listed twice");
        c.boards.push_back(std::move(board));
    }
}

void readLeague(const Reader& r, Config& c) {
    LeagueRules& l = c.league;
    // One place in the group is not filled by a rival, so a group of 20 needs 19 of them. The
    // minimum of 2 also keeps groupSize - 1 positive when it is cast to size_t below.
    l.groupSize = static_cast<int>(r.at("group").integer(2, 200));
    if (static_cast<size_t>(l.groupSize - 1) > c.rivals.size())
        r.at("group").fail("needs " + std::to_string(l.groupSize - 1) + " rivals");
    l.roundLength = r.at("round_hours").integer(1, 24 * 366) * kSecondsPerHour;
    for (const auto& t : r.at("types").items()) {
        // 3 lies inside the bounds and therefore needs its own check. The same kind may be listed
        // more than once.
        const int type = static_cast<int>(t.integer(1, 4));
        if (type == 3)
            t.fail("the kinds of points are 1, 2 and 4");
        l.types.push_back(type);
    }
    if (l.types.empty())
        r.at("types").fail("must hold at least one kind");
    const Reader rise = r.at("rise");
    const auto place = [&](const char* name) { return static_cast<int>(rise.at(name).integer(0, l.groupSize)); };
    l.topDown = place("top_down");
    l.lowUp = place("low_up");
    l.middleUp = place("middle_up");
    l.middleDown = place("middle_down");
    // The lowest place the next reward may start at, which keeps the rewards ascending and free of
    // overlap. After [1, 1] and [2, 3] it is 4, so [3, 5] is refused while [5, 10] passes and
    // leaves place 4 without a reward. Once a reward reaches the group size, no further one fits.
    int next = 1;
    for (const auto& w : r.at("rewards").items()) {
        const auto places = w.at("places").items();
        if (places.size() != 2)
            w.at("places").fail("must be [first, last]");
        LeagueReward reward;
        reward.first = static_cast<int>(places[0].integer(next, l.groupSize));
        reward.last = static_cast<int>(places[1].integer(reward.first, l.groupSize));
        reward.goods = readGoods(w.at("goods"));
        next = reward.last + 1;
        l.rewards.push_back(std::move(reward));
    }
    // Member names in JSON are texts, so kind 4 is looked up under "4". Going through the listed
    // kinds demands a range for each one in use and ignores ranges for others.
    for (const int type : l.types) {
        const auto range = r.at("rival_points").at(std::to_string(type).c_str()).items();
        if (range.size() != 2)
            r.at("rival_points").fail("each kind needs [fewest, most]");
        const int min = static_cast<int>(range[0].integer(0, 1'000'000));
        l.rivalPoints.push_back({type, min, static_cast<int>(range[1].integer(min, 1'000'000))});
    }
    for (const auto& b : r.at("level_boost").items())
        l.levelBoost.push_back(b.number(0.0, 100.0));
    if (l.levelBoost.size() != static_cast<size_t>(kHighestLeague))
        r.at("level_boost").fail("needs one boost for each of the four league levels");
}

} // namespace

// The Config holds copies, so the document may go when this returns. A fault leaves by exception,
// so the caller does not receive a half-filled Config.
Config Config::parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError())
        throw ConfigError("not JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                          rapidjson::GetParseError_En(doc.GetParseError()));
    const Reader root(doc, "");
    Config c;
    c.country = root.at("country").text();
    readSeasons(root.at("seasons"), c);
    readOffers(root.at("offers"), c);
    readCodes(root.at("codes"), c);
    // Must stay before readBoards() and readLeague(), which check their numbers against c.rivals.
    readRivals(root.at("rivals"), c);
    readBoards(root.at("boards"), c);
    readLeague(root.at("league"), c);
    return c;
}

Config Config::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ConfigError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // A fault gets the file name in front, as in "server.json: league.group: needs 19 rivals".
        // The unreadable file is reported outside this try, so its path is not added twice.
        return parse(text.str());
    } catch (const ConfigError& e) {
        throw ConfigError(path + ": " + e.what());
    }
}

// The pointer leads into the boards vector and holds as long as that is not changed. Null means
// that the tag has no entry. readBoards() refuses a repeated tag, so the first match is the one.
const BoardRivals* Config::boardRivals(const std::string& tag) const {
    for (const auto& b : boards)
        if (b.tag == tag)
            return &b;
    return nullptr;
}

} // namespace qbserver
