#pragma once
// One table of the game's database seen as a map from two unsigned keys to a text: behaviour counters by trait and
// day, mails, missions, user tags.
//
// The whole table is loaded when the storage is made; reads come from memory. Changes are remembered as pending
// operations, the last one for a key pair winning, and `save()` writes them all. Table layout:
//     <name>(key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1))
// with keys and values stored as their decimal text.
//
// What a save promises. `save()` hands the pending operations, in key order, to the tick's one transaction, so they
// reach the disk together with every other write of the tick or not at all. From there the engine's database keeps
// them: a commit that fails (BEGIN, a statement that takes the transaction down, or COMMIT) is rolled back and kept
// whole for the next try, and a statement that fails on its own is logged and kept for the next commit. Before
// handing them over, `save()` makes sure the table exists (making it again if that failed before), so the one
// failure of a single statement that is ours to prevent cannot happen. While the database is not open, `save()`
// logs and keeps every operation pending, to be written by a later `save()`.

#include "Classes/zormCore/component/storage/SQLite.h"
#include "Classes/zormCore/component/tools/Tools.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace zq {

class KVStorage2D {
public:
    using Row = std::map<uint32_t, std::string>;

    struct OptBlockKey {
        uint32_t key0 = 0, key1 = 0;
        auto operator<=>(const OptBlockKey&) const = default;
    };
    enum class Operation { InsertOrReplace = 0, Delete = 1 };
    struct OptBlock {
        Operation operation = Operation::InsertOrReplace;
        std::string value;
    };

    KVStorage2D(std::shared_ptr<SQLite> database, const std::string& name);
    explicit KVStorage2D(const std::string& name);

    // Reloads the table, replacing what memory held.
    void load();

    void set(uint32_t key0, uint32_t key1, const std::string& text);
    void set(uint32_t key0, uint32_t key1, int32_t value) { set(key0, key1, std::to_string(value)); }
    void set(uint32_t key0, uint32_t key1, uint32_t value) { set(key0, key1, std::to_string(value)); }
    void set(uint32_t key0, uint32_t key1, float value) { set(key0, key1, Tools::toString(value)); }
    void set(uint32_t key0, uint32_t key1, bool value) { set(key0, key1, std::string(value ? "1" : "0")); }
    // Other values in their stream text; an enumeration as its number.
    template <class T>
    void set(uint32_t key0, uint32_t key1, const T& value) {
        if constexpr (std::is_enum_v<T>)
            set(key0, key1, Tools::toString(static_cast<std::underlying_type_t<T>>(value)));
        else
            set(key0, key1, Tools::toString(value));
    }

    // True with the value when present; false with the output untouched.
    bool get(uint32_t key0, uint32_t key1, std::string& out) const;
    bool get(uint32_t key0, uint32_t key1, int32_t& out) const;
    bool get(uint32_t key0, uint32_t key1, uint32_t& out) const;
    bool get(uint32_t key0, uint32_t key1, float& out) const;
    // The low byte of the integer: "0" is false, "1" true.
    bool get(uint32_t key0, uint32_t key1, bool& out) const;

    // False when key0 is absent; otherwise erases the pair and records its delete.
    bool remove(uint32_t key0, uint32_t key1);
    void remove(uint32_t key0);
    void removeAll();
    // Forgets memory and pending operations; the table is not touched.
    void reset();
    // Deletes every row of the table, in the tick's transaction and in order with the writes before it; memory is
    // not touched.
    void tableClear();
    void save();

    Row::const_iterator begin(uint32_t key0) const;
    Row::const_iterator end(uint32_t key0) const;
    Row::iterator begin(uint32_t key0);
    Row::iterator end(uint32_t key0);

    const std::string& getName() const { return name_; }
    std::size_t pendingCount() const { return pending_.size(); }
    const std::map<uint32_t, Row>& data() const { return data_; }

private:
    bool ensureTable();

    std::string name_;
    std::shared_ptr<SQLite> database_;
    std::map<uint32_t, Row> data_;
    std::map<OptBlockKey, OptBlock> pending_;
    bool tableMade_ = false;
    // Iteration over a key0 that is absent.
    Row none_;
};

} // namespace zq
