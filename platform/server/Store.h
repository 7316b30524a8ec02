#pragma once
// What every request handler works with: the database, the content, the server clock's time of this request and the
// address the client reached us by. Handlers run one at a time inside a transaction; one that throws writes nothing.

#include "platform/server/Config.h"
#include "platform/server/Database.h"
#include "platform/server/Form.h"
#include "platform/server/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qbserver {

struct Context {
    Database& db;
    const Config& config;
    int64_t now;        // Unix seconds on the server clock
    std::string origin; // "http://HOST:PORT", for the addresses of pictures
};

struct Reply {
    int status = 200;
    std::string body;
    std::string type = "application/json";
};

using Handler = Reply (*)(const Context&, const Form&);

// Creates the tables of a new data folder; an existing one is left as it is.
void createSchema(Database& db);

// A stable 64-bit hash, so that made-up rivals look the same on every run and every machine.
uint64_t stableHash(std::string_view text, uint64_t seed = 0);
// The next number of a small deterministic sequence.
uint64_t nextRandom(uint64_t& state);

// Goods as the game reads them everywhere: [{"goods_id":"0","goods_num":"100"}], both texts.
void writeGoods(json::Out& out, const std::vector<Goods>& goods);

// The status codes of the game's replies.
inline constexpr int kStatusOk = 1;
inline constexpr int kStatusFailed = 0;
inline constexpr int kStatusNothingDone = 2;

} // namespace qbserver
