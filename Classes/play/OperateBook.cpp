/*
 * Turns the record of a played level into JSON and back, and adds operations to it as they happen.
 * The append overloads all go through stamp, which sets type, prop and time, and then fill in only
 * the list they need. Reading and writing go field by field under the same short keys, and the
 * book hands its nested targets and operations to the same helpers as its plain numbers.
 */
#include "Classes/play/OperateBook.h"

#include "engine/core/Clock.h"

namespace game {

namespace {

using rapidjson::Utils::read;
using rapidjson::Utils::write;

// Readers and writers share these names, so renaming one leaves that field unread in records
// already stored.
constexpr auto kType = "tp", kProp = "pp", kTime = "tm", kCells = "cds", kPieces = "pps";
constexpr auto kTargetKind = "t", kTargetCount = "c";
constexpr auto kVersionKey = "v", kLevel = "l", kSeed = "s", kMoves = "m", kError = "e", kTargets = "tgs",
               kOperations = "ops";

// The enum's reader takes any integer; the record's type must fit 32 bits like every other integer field.
void readType(const rapidjson::Value& value, Operate::Type& type) {
    int32_t raw = 0;
    if (read(value, kType, raw))
        type = static_cast<Operate::Type>(raw);
}

} // namespace

uint64_t Date::now() {
    return static_cast<uint64_t>(eng::clock::nowMillis());
}

bool Operate::read(const rapidjson::Value& value) {
    // For example, [[3,4,0],[3,5,0]] read into a new Operate gives type Cells with two cells,
    // while prop stays -1 and time stays 0.
    if (value.IsArray()) {
        // The bare form: the cells of a swap.
        type = Type::Cells;
        return rapidjson::Utils::read(value, cells);
    }
    if (!value.IsObject())
        return false;
    readType(value, type);
    // The qualified name is needed: inside the class, plain read would find this member function
    // and hide the helper. The results are ignored, so an empty object still counts as read and
    // keeps the defaults.
    rapidjson::Utils::read(value, kProp, prop);
    rapidjson::Utils::read(value, kTime, time);
    rapidjson::Utils::read(value, kCells, cells);
    rapidjson::Utils::read(value, kPieces, pieces);
    return true;
}

bool Operate::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, kType, static_cast<int32_t>(type), allocator);
    rapidjson::Utils::write(value, kProp, prop, allocator);
    rapidjson::Utils::write(value, kTime, time, allocator);
    rapidjson::Utils::write(value, kCells, cells, allocator);
    rapidjson::Utils::write(value, kPieces, pieces, allocator);
    return true;
}

bool OperateBook::Target::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, kTargetKind, kind);
    rapidjson::Utils::read(value, kTargetCount, count);
    return true;
}

bool OperateBook::Target::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, kTargetKind, kind, allocator);
    rapidjson::Utils::write(value, kTargetCount, count, allocator);
    return true;
}

// The reference points into the operations vector and holds only until the next operation is
// added, so callers fill it at once.
Operate& OperateBook::stamp(Operate::Type type, int32_t prop) {
    Operate& op = operations.emplace_back();
    op.type = type;
    op.prop = prop;
    // Whole seconds fit the 32-bit field where milliseconds would not: 1700000000123 is stored as
    // 1700000000.
    op.time = static_cast<uint32_t>(Date::now() / 1000);
    return op;
}

void OperateBook::append(const std::vector<Location>& cells) {
    stamp(Operate::Type::Cells, Operate::kNoProp).cells = cells;
}

void OperateBook::append(GamePropsType kind) {
    stamp(Operate::Type::Prop, kind);
}

void OperateBook::append(GamePropsType kind, const std::vector<Location>& cells) {
    stamp(Operate::Type::Prop, kind).cells = cells;
}

// Shares type Prop with the boosters; prop -1 and the filled pieces list tell it apart.
void OperateBook::append(const std::vector<CandyAndTargetID>& pieceKinds) {
    stamp(Operate::Type::Prop, Operate::kNoProp).pieces = pieceKinds;
}

// The version also drops to 0, so began sets it again after clearing.
void OperateBook::clear() {
    *this = OperateBook();
}

// Nothing is reset first, so the recorder reads into a fresh book and takes it over only on
// success.
bool OperateBook::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, kVersionKey, version);
    rapidjson::Utils::read(value, kLevel, level);
    rapidjson::Utils::read(value, kSeed, seed);
    rapidjson::Utils::read(value, kMoves, moves);
    rapidjson::Utils::read(value, kError, error);
    rapidjson::Utils::read(value, kTargets, targets);
    rapidjson::Utils::read(value, kOperations, operations);
    return true;
}

bool OperateBook::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, kVersionKey, version, allocator);
    rapidjson::Utils::write(value, kLevel, level, allocator);
    rapidjson::Utils::write(value, kSeed, seed, allocator);
    rapidjson::Utils::write(value, kMoves, moves, allocator);
    rapidjson::Utils::write(value, kError, error, allocator);
    rapidjson::Utils::write(value, kTargets, targets, allocator);
    rapidjson::Utils::write(value, kOperations, operations, allocator);
    return true;
}

} // namespace game
