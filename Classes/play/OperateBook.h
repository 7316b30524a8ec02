#pragma once
// The record of one level's play: the level, the seed of its random generator and its move limit, then every
// operation the player made in order (each accepted swap, each booster used on the board, the pieces placed at the
// start). It reads and writes itself as one JSON object; a cell is written as the array [x, y, board].
//
// Reading is lenient, because the file may come from an older build or a crash: a member of the wrong kind leaves
// its field as it was, a null list element is appended with its defaults, and an operation given as a bare array
// of cells is a swap. The first list element of any other kind ends that list, keeping what came before.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Location.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/JsonUtils.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace game {

// Wall-clock time for records and the special pieces' timing.
struct Date {
    // Milliseconds since 1970-01-01 UTC, on the game's one clock.
    static uint64_t now();
};

class Operate : public rapidjson::Utils::Serialize {
public:
    enum class Type : int32_t { None = 0, Cells = 1, Prop = 2 };
    // The prop of an operation that names no booster.
    static constexpr int32_t kNoProp = -1;

    Type type = Type::None;
    int32_t prop = kNoProp;
    uint32_t time = 0;
    std::vector<Location> cells;
    std::vector<CandyAndTargetID> pieces;

    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
};

class OperateBook : public rapidjson::Utils::Serialize {
public:
    // Every record the recorder starts carries this version.
    static constexpr int32_t kVersion = 4;

    struct Target : rapidjson::Utils::Serialize {
        CandyAndTargetID kind = 0;
        int32_t count = 0;
        bool read(const rapidjson::Value& value) override;
        bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
    };

    int32_t version = 0;
    int32_t level = 0;
    int32_t seed = 0;
    int32_t moves = 0;
    // Empty, or the name of the signal whose handler wrote the record.
    std::string error;
    // Never filled by the recorder; read and written so that a record keeps what it was given.
    std::vector<Target> targets;
    std::vector<Operate> operations;

    // A swap: the cells in order, the touched piece first.
    void append(const std::vector<Location>& cells);
    void append(std::initializer_list<Location> cells) { append(std::vector<Location>(cells)); }
    // A booster without cells (the reshuffle).
    void append(GamePropsType kind);
    // A booster on cells (the hammers on one, the exchange on two).
    void append(GamePropsType kind, const std::vector<Location>& cells);
    // Pieces placed on the board at the level's start.
    void append(const std::vector<CandyAndTargetID>& pieceKinds);
    void clear();

    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;

private:
    Operate& stamp(Operate::Type type, int32_t prop);
};

} // namespace game
