/*
 * Creates the database tables and holds helpers the handlers share: writing goods into a reply,
 * and the hash and number sequence behind the league's rivals. stableHash() turns a text into a
 * starting state and nextRandom() advances it, so the same text leads to the same draws.
 */
#include "platform/server/Store.h"

namespace qbserver {

namespace {
constexpr int kSchemaVersion = 1;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
} // namespace

void createSchema(Database& db) {
    Statement version(db, "PRAGMA user_version");
    version.step();
    // A new SQLite file reports version 0. The version is raised in the same transaction as the
    // tables, so a failure part-way leaves 0 and the next start tries again.
    if (version.integer(0) >= kSchemaVersion)
        return;
    Transaction t(db);
    db.exec(R"(
        CREATE TABLE IF NOT EXISTS users(uid TEXT PRIMARY KEY, uinfo TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS cloud(uid TEXT PRIMARY KEY, udata TEXT NOT NULL, updated INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS scores(tag TEXT NOT NULL, period TEXT NOT NULL, uid TEXT NOT NULL,
            score INTEGER NOT NULL, uinfo TEXT NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY(tag, period, uid));
        CREATE TABLE IF NOT EXISTS level_scores(tag TEXT NOT NULL, level INTEGER NOT NULL, uid TEXT NOT NULL,
            score INTEGER NOT NULL, PRIMARY KEY(tag, level, uid));
        CREATE TABLE IF NOT EXISTS redeemed(code TEXT PRIMARY KEY, uid TEXT NOT NULL, at INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS league(uid TEXT PRIMARY KEY, level INTEGER NOT NULL, round INTEGER NOT NULL,
            start INTEGER NOT NULL, length INTEGER NOT NULL, count INTEGER NOT NULL, uinfo TEXT NOT NULL);
    )");
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    t.commit();
}

void writeGoods(json::Out& out, const std::vector<Goods>& goods) {
    out.w().StartArray();
    for (const auto& g : goods) {
        out.w().StartObject();
        out.member("goods_id", std::to_string(g.item));
        out.member("goods_num", std::to_string(g.count));
        out.w().EndObject();
    }
    out.w().EndArray();
}

// The league stores no rivals and draws them again for each reply, so changing this arithmetic or
// nextRandom() would change groups in the middle of a round.
uint64_t stableHash(std::string_view text, uint64_t seed) {
    uint64_t h = kFnvOffset ^ seed;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between machines.
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    // FNV alone mixes the last bytes poorly; one round of a finaliser spreads them over all bits.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

uint64_t nextRandom(uint64_t& state) {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace qbserver
