// Leaderboards: the player's posts, the made-up rivals of the content file, pages, counts and friends.

#include "platform/server/Handlers.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace qbserver::handlers {

namespace {

constexpr const char* kScoreNotHigher = "notice :score do not match order";
constexpr int64_t kMaxScore = (int64_t{1} << 53) - 1; // the game reads scores through a double
constexpr int64_t kMaxPlace = 100'000;
constexpr int64_t kMaxLevelId = 1'000'000;
constexpr size_t kMaxFriends = 1000;
constexpr int kLevelShift = 16; // a board score is level << 16 | stars
constexpr int64_t kMaxStars = 0xFFFF;
constexpr int kRivalUpdated = 0; // rivals rank before a player with the same score, as if they got there first

struct Row {
    std::string uid;
    int64_t score = 0;
    std::string uinfo;
    int64_t updated = 0;
};

std::string rivalInfo(const Context& ctx, const Rival& rival, uint64_t h) {
    const Config& c = ctx.config;
    const int icon = 1 + static_cast<int>(h % static_cast<uint64_t>(c.avatarIcons - 1));
    std::string picture;
    if (!c.avatarPictures.empty())
        picture = ctx.origin + "/pictures/" + c.avatarPictures[(h >> 8) % c.avatarPictures.size()];
    json::Out out;
    out.w().StartObject();
    out.member("countryCode", c.countries[(h >> 16) % c.countries.size()]);
    out.member("nick", rival.nick);
    // The game's profile text: flag, avatar icon, avatar frame, picture address, each followed by ",".
    out.member("extraData", "0," + std::to_string(icon) + ",0," + picture + ",");
    out.w().EndObject();
    return out.str();
}

int64_t rivalScore(const BoardRivals& board, uint64_t h) {
    const int64_t span = board.maxLevel - board.minLevel + 1;
    const int64_t level = board.minLevel + static_cast<int64_t>(h % static_cast<uint64_t>(span));
    const int64_t stars = std::min(kMaxStars, 2 * level + static_cast<int64_t>((h >> 32) % (level + 1)));
    return level << kLevelShift | stars;
}

// The board's rival number i. A board may hold more rivals than there are names: past the list the names come round
// again with a number, each under an id of its own.
Rival boardRival(const Config& c, int i) {
    const size_t n = c.rivals.size();
    const Rival& base = c.rivals[static_cast<size_t>(i) % n];
    const size_t round = static_cast<size_t>(i) / n;
    if (round == 0)
        return base;
    return {base.uid + "x" + std::to_string(round), base.nick + " " + std::to_string(round + 1)};
}

// Every row of one board, best first.
std::vector<Row> loadBoard(const Context& ctx, const std::string& tag, const std::string& period) {
    std::vector<Row> rows;
    std::set<std::string> players;
    Statement stored(ctx.db, "SELECT uid, score, uinfo, updated FROM scores WHERE tag = ?1 AND period = ?2");
    stored.bind(tag, period);
    while (stored.step()) {
        rows.push_back({stored.text(0), stored.integer(1), stored.text(2), stored.integer(3)});
        players.insert(rows.back().uid);
    }
    if (const BoardRivals* board = ctx.config.boardRivals(tag)) {
        const uint64_t seed = stableHash(tag);
        for (int i = 0; i < board->count; ++i) {
            const Rival rival = boardRival(ctx.config, i);
            if (players.count(rival.uid))
                continue;
            const uint64_t h = stableHash(rival.uid, seed);
            rows.push_back({rival.uid, rivalScore(*board, h), rivalInfo(ctx, rival, h), kRivalUpdated});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.updated != b.updated)
            return a.updated < b.updated;
        return a.uid < b.uid;
    });
    return rows;
}

std::string tagOf(const Form& form) {
    return form.text("tag", kMaxTagBytes);
}

void writeRow(json::Out& out, int64_t rank, const std::string& uid, int64_t score, const std::string& uinfo) {
    out.w().StartObject();
    out.member("r", rank);
    out.member("u", uid);
    out.member("s", score);
    out.member("i", uinfo); // a text holding the JSON, as the game's row reader wants
    out.w().EndObject();
}

std::string registeredInfo(const Context& ctx, const std::string& uid) {
    Statement user(ctx.db, "SELECT uinfo FROM users WHERE uid = ?1");
    return user.bind(uid).step() ? user.text(0) : "{}";
}

std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t bar = std::min(text.find('|', from), text.size());
        if (bar > from)
            ids.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    if (ids.size() > kMaxFriends)
        throw BadRequest("too many uids");
    return ids;
}

} // namespace

// A score replaces the stored one only when it is higher, or when the post asks to cover it; the profile is always
// taken, so a new name or avatar shows even without a better score.
Reply postScore(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string tag = tagOf(form);
    const int64_t score = form.integer("score", 0, kMaxScore);
    const std::string uinfo = form.jsonObject("uinfo", kMaxInfoBytes);
    const std::string period = form.jsonObject("type", kMaxTagBytes);
    const bool cover = form.has("iscover") && form.integer("iscover", 0, 1) == 1;

    Statement old(ctx.db, "SELECT score FROM scores WHERE tag = ?1 AND period = ?2 AND uid = ?3");
    const bool held = old.bind(tag, period, uid).step();
    if (held && !cover && score <= old.integer(0)) {
        Statement(ctx.db, "UPDATE scores SET uinfo = ?4 WHERE tag = ?1 AND period = ?2 AND uid = ?3")
            .bind(tag, period, uid, uinfo)
            .run();
        json::Out out;
        out.startStatus(kStatusNothingDone, kScoreNotHigher);
        out.w().EndObject();
        return {200, out.str()};
    }
    Statement(ctx.db, "INSERT INTO scores(tag, period, uid, score, uinfo, updated) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                      "ON CONFLICT(tag, period, uid) DO UPDATE SET score = ?4, uinfo = ?5, updated = ?6")
        .bind(tag, period, uid, score, uinfo, ctx.now)
        .run();
    return {200, json::ok()};
}

// The requester's own row comes first ("r" is the place, or -1 when off the board), then places start+1 to end with
// "r" counted from 1 within the page: the game appends a row when its "r" plus start equals the rows it holds.
Reply boardPage(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string tag = tagOf(form);
    const std::string period = form.jsonObject("type", kMaxTagBytes);
    const int64_t start = form.integer("start", 0, kMaxPlace);
    const int64_t end = form.integer("end", start, kMaxPlace);

    const auto rows = loadBoard(ctx, tag, period);
    json::Out out;
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartArray();
    if (!rows.empty()) {
        const auto own = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.uid == uid; });
        if (own != rows.end())
            writeRow(out, own - rows.begin() + 1, uid, own->score, own->uinfo);
        else
            writeRow(out, -1, uid, 0, registeredInfo(ctx, uid));
        const int64_t last = std::min<int64_t>(end, static_cast<int64_t>(rows.size()));
        for (int64_t place = start + 1; place <= last; ++place) {
            const Row& r = rows[static_cast<size_t>(place - 1)];
            writeRow(out, place - start, r.uid, r.score, r.uinfo);
        }
    }
    out.w().EndArray();
    out.w().EndObject();
    return {200, out.str()};
}

Reply boardCount(const Context& ctx, const Form& form) {
    const auto rows = loadBoard(ctx, tagOf(form), form.jsonObject("type", kMaxTagBytes));
    json::Out out;
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartObject();
    out.member("count", static_cast<int64_t>(rows.size()));
    out.w().EndObject();
    out.w().EndObject();
    return {200, out.str()};
}

Reply deleteScore(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string tag = tagOf(form);
    const std::string period = form.jsonObject("type", kMaxTagBytes);
    Statement(ctx.db, "DELETE FROM scores WHERE tag = ?1 AND period = ?2 AND uid = ?3").bind(tag, period, uid).run();
    const bool deleted = ctx.db.changes() > 0;
    json::Out out;
    out.startStatus(deleted ? kStatusOk : kStatusNothingDone, deleted ? "deleted" : "no row to delete");
    out.w().EndObject();
    return {200, out.str()};
}

// The friends among the board's rows, in board order, each with its place and its profile as an object.
Reply friendsBoard(const Context& ctx, const Form& form) {
    const auto ids = splitIds(form.text("uids", kMaxSaveBytes));
    const std::string tag = tagOf(form);
    const std::string period = form.jsonObject("type", kMaxTagBytes);
    const std::set<std::string> wanted(ids.begin(), ids.end());
    const auto rows = loadBoard(ctx, tag, period);
    json::Out out;
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartArray();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!wanted.count(rows[i].uid))
            continue;
        out.w().StartObject();
        out.member("uid", rows[i].uid);
        out.member("boardrank", static_cast<int64_t>(i + 1));
        out.member("score", rows[i].score);
        out.raw("uinfo", rows[i].uinfo);
        out.w().EndObject();
    }
    out.w().EndArray();
    out.w().EndObject();
    return {200, out.str()};
}

// Best score per level and player.
Reply postLevelScore(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string tag = tagOf(form);
    const int64_t level = form.integer("levelid", 0, kMaxLevelId);
    const int64_t score = form.integer("score", 0, INT32_MAX);
    Statement(ctx.db, "INSERT INTO level_scores(tag, level, uid, score) VALUES(?1, ?2, ?3, ?4) "
                      "ON CONFLICT(tag, level, uid) DO UPDATE SET score = max(score, ?4)")
        .bind(tag, level, uid, score)
        .run();
    return {200, json::ok()};
}

Reply levelScores(const Context& ctx, const Form& form) {
    const auto ids = splitIds(form.text("uids", kMaxSaveBytes));
    const std::string tag = tagOf(form);
    const int64_t level = form.integer("levelid", 0, kMaxLevelId);
    std::multimap<int64_t, std::string, std::greater<>> best;
    for (const auto& uid : std::set<std::string>(ids.begin(), ids.end())) {
        Statement s(ctx.db, "SELECT score FROM level_scores WHERE tag = ?1 AND level = ?2 AND uid = ?3");
        if (s.bind(tag, level, uid).step())
            best.emplace(s.integer(0), uid);
    }
    json::Out out;
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartArray();
    int64_t rank = 0;
    for (const auto& [score, uid] : best) {
        out.w().StartObject();
        out.member("uid", uid);
        out.member("boardrank", ++rank);
        out.member("score", score);
        out.w().EndObject();
    }
    out.w().EndArray();
    out.w().EndObject();
    return {200, out.str()};
}

} // namespace qbserver::handlers
