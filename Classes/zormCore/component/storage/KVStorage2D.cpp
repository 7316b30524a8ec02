/*
 * Keeps a table's rows in a nested map and a second map of unsaved operations beside it. Setters
 * and removals change both at once, getters look only at the first, and save() turns the second
 * into queued statements. Construction makes the table and then reads it, so lookups work from the
 * start if the database is open. Numbers and flags pass through the text form, which is the one
 * form held in memory.
 */
#include "Classes/zormCore/component/storage/KVStorage2D.h"

#include "engine/core/Log.h"

namespace zq {

namespace {
constexpr int kKey0Column = 0, kKey1Column = 1, kValueColumn = 2, kColumns = 3;
constexpr uint32_t kLowByte = 0xff;

// Keys and values are bound as the bytes of their text, so key 12 becomes the two bytes '1' and
// '2'. SQLite never treats a blob as equal to text or a number, so a key bound in another form
// would miss the rows written here.
eng::SqlValue blobOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

KVStorage2D::KVStorage2D(std::shared_ptr<SQLite> database, const std::string& name)
    : name_(name), database_(std::move(database)) {
    // The table has to exist before load() selects from it.
    ensureTable();
    load();
}

KVStorage2D::KVStorage2D(const std::string& name) : KVStorage2D(SQLInstance::getInstance().getDatabase(), name) {}

bool KVStorage2D::ensureTable() {
    // Success is remembered, so the statement is not run again; a failure or a closed database
    // leaves the flag false and the next call tries once more.
    if (!tableMade_ && database_ && database_->isOpen())
        tableMade_ = database_->executeNow("CREATE TABLE IF NOT EXISTS " + name_ +
                                           "( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));");
    return tableMade_;
}

void KVStorage2D::load() {
    data_.clear();
    if (!database_)
        return;
    uint32_t key0 = 0, key1 = 0;
    // The callback gets one column at a time, so the two keys wait in the outer variables until
    // the value arrives. For a row 7, 3, "x" the first two calls set the keys and the third stores
    // data_[7][3] = "x". The column order of the SELECT must therefore match the column constants.
    database_->execute("SELECT key0, key1, value FROM " + name_ + ";",
                       [&](int columns, int column, const char* text, int length) {
                           if (columns != kColumns)
                               return;
                           std::string value(text, static_cast<std::size_t>(length));
                           if (column == kKey0Column)
                               key0 = Tools::toUInt(value);
                           else if (column == kKey1Column)
                               key1 = Tools::toUInt(value);
                           else if (column == kValueColumn)
                               data_[key0][key1] = std::move(value);
                       });
}

void KVStorage2D::set(uint32_t key0, uint32_t key1, const std::string& text) {
    auto& row = data_[key0];
    auto it = row.find(key1);
    // An unchanged value records nothing, so it causes no write at the next save.
    if (it != row.end() && it->second == text)
        return;
    row[key1] = text;
    // A later operation on the same pair replaces this one: a set followed by a remove before the
    // save leaves only the delete.
    pending_[{key0, key1}] = {Operation::InsertOrReplace, text};
}

bool KVStorage2D::get(uint32_t key0, uint32_t key1, std::string& out) const {
    auto row = data_.find(key0);
    if (row == data_.end())
        return false;
    auto it = row->second.find(key1);
    if (it == row->second.end())
        return false;
    out = it->second;
    return true;
}

bool KVStorage2D::get(uint32_t key0, uint32_t key1, int32_t& out) const {
    std::string text;
    if (!get(key0, key1, text))
        return false;
    out = Tools::toInt(text);
    return true;
}

bool KVStorage2D::get(uint32_t key0, uint32_t key1, uint32_t& out) const {
    std::string text;
    if (!get(key0, key1, text))
        return false;
    out = Tools::toUInt(text);
    return true;
}

bool KVStorage2D::get(uint32_t key0, uint32_t key1, float& out) const {
    std::string text;
    if (!get(key0, key1, text))
        return false;
    out = Tools::toFloat(text);
    return true;
}

bool KVStorage2D::get(uint32_t key0, uint32_t key1, bool& out) const {
    std::string text;
    if (!get(key0, key1, text))
        return false;
    // Only the lowest eight bits count: "256" reads as false, "-1" as true.
    out = (static_cast<uint32_t>(Tools::toInt(text)) & kLowByte) != 0;
    return true;
}

bool KVStorage2D::remove(uint32_t key0, uint32_t key1) {
    auto row = data_.find(key0);
    if (row == data_.end())
        return false;
    // The row stays in the map even when this empties it, so a further call with the same key0
    // still returns true and records a delete, whether or not key1 was there.
    row->second.erase(key1);
    pending_[{key0, key1}] = {Operation::Delete, {}};
    return true;
}

void KVStorage2D::remove(uint32_t key0) {
    auto row = data_.find(key0);
    if (row == data_.end())
        return;
    // The deletes are recorded before the row is erased, since the row is what lists the second
    // keys.
    for (const auto& [key1, value] : row->second)
        pending_[{key0, key1}] = {Operation::Delete, {}};
    data_.erase(row);
}

void KVStorage2D::removeAll() {
    // One delete is recorded for each pair held in memory, and nothing reaches the table until
    // save().
    for (const auto& [key0, row] : data_)
        for (const auto& [key1, value] : row)
            pending_[{key0, key1}] = {Operation::Delete, {}};
    data_.clear();
}

void KVStorage2D::reset() {
    data_.clear();
    pending_.clear();
}

void KVStorage2D::tableClear() {
    // Pending operations are left alone, so a later save() writes them into the emptied table.
    if (database_ && ensureTable())
        database_->queue("delete from " + name_ + ";", {});
}

void KVStorage2D::save() {
    if (pending_.empty())
        return;
    if (!database_ || !database_->isOpen()) {
        eng::log::error("{}: the database is not open; {} changes are kept for the next save", name_, pending_.size());
        return;
    }
    if (!ensureTable()) {
        eng::log::error("{}: the table cannot be made; {} changes are kept for the next save", name_, pending_.size());
        return;
    }
    // The primary key on both columns is what makes this replace an existing pair instead of
    // adding a second row.
    const std::string insert = "INSERT OR REPLACE INTO " + name_ + "(key0, key1, value) VALUES(:1, :2, :3);";
    const std::string erase = "Delete From " + name_ + " where key0 = :1 and key1 = :2;";
    for (const auto& [key, block] : pending_) {
        auto key0 = blobOf(std::to_string(key.key0));
        auto key1 = blobOf(std::to_string(key.key1));
        if (block.operation == Operation::InsertOrReplace)
            database_->queue(insert, {std::move(key0), std::move(key1), blobOf(block.value)});
        else
            database_->queue(erase, {std::move(key0), std::move(key1)});
    }
    // Reached only after every operation has been queued; the early returns above leave the map as
    // it was.
    pending_.clear();
}

// For an absent key0 both begin and end come from the same empty map. Iterators of different maps
// may not be compared, so the two must keep the same fallback for such a loop to run zero times.
KVStorage2D::Row::const_iterator KVStorage2D::begin(uint32_t key0) const {
    auto row = data_.find(key0);
    return row == data_.end() ? none_.begin() : row->second.begin();
}

KVStorage2D::Row::const_iterator KVStorage2D::end(uint32_t key0) const {
    auto row = data_.find(key0);
    return row == data_.end() ? none_.end() : row->second.end();
}

// Values changed through these iterators alter memory only; a change that should be saved has to
// go through set().
KVStorage2D::Row::iterator KVStorage2D::begin(uint32_t key0) {
    auto row = data_.find(key0);
    return row == data_.end() ? none_.begin() : row->second.begin();
}

KVStorage2D::Row::iterator KVStorage2D::end(uint32_t key0) {
    auto row = data_.find(key0);
    return row == data_.end() ? none_.end() : row->second.end();
}

} // namespace zq
