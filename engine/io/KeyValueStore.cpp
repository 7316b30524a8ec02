/*
 * Keeps settings as text in the map `values_` and passes each change on to one database table.
 * `load` fills the map from the table, so the database must be open by then; the getters read only
 * the map. Typed setters turn their value into text and go through `setStringForKey`, which
 * updates the map before it hands over the statement. Typed getters parse the text on each call
 * and return the caller's default when the key is missing or the text does not parse. The map is
 * read and changed without a lock.
 */
#include "engine/core/Log.h"
#include "engine/io/Store.h"

#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace eng {

namespace {

const std::string kCreate =
    fmt::format("CREATE TABLE IF NOT EXISTS {}(key TEXT PRIMARY KEY, value TEXT);", KeyValueStore::kTableName);
const std::string kSelect = fmt::format("SELECT key, value FROM {};", KeyValueStore::kTableName);
const std::string kUpsert =
    fmt::format("INSERT OR REPLACE INTO {}(key, value) VALUES(?, ?);", KeyValueStore::kTableName);
const std::string kDelete = fmt::format("DELETE FROM {} WHERE key = ?;", KeyValueStore::kTableName);
constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";
// Room for the longest fixed-point text of a double (309 digits before the point and 17 after, with sign).
constexpr std::size_t kNumberTextSize = 400;

// Where a number's text begins: blanks and a plus sign are passed over, as a stream read would.
const char* numberStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    // `from_chars` takes a minus sign itself, but neither a plus sign nor leading blanks.
    if (p != end && *p == '+')
        ++p;
    return p;
}

template <class T>
std::optional<T> readNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(numberStart(text), end, value);
    // Only the start has to be a number: "12abc" gives 12, and "3.7" read as an int gives 3. Empty
    // text, text that starts with no number and a value outside the range of `T` give nothing.
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

// The shortest digits that read back as the same value, without an exponent.
template <class T>
std::string decimalText(T value) {
    char text[kNumberTextSize];
    // The type of `value` decides the digits: the float 0.1 gives "0.1", whereas widened to double
    // first it would give "0.10000000149011612".
    auto [ptr, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc())
        return fmt::format("{}", value);
    return std::string(text, ptr);
}

// SQLite types belong to values rather than columns, so a row may hold something other than text.
// Numbers become the text a setter would store, NULL becomes empty text, and a blob's bytes are
// taken unchanged.
std::string asText(const SqlValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return decimalText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<uint8_t>& v) const { return std::string(v.begin(), v.end()); }
    };
    return std::visit(Visitor{}, value);
}

} // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::load() {
    auto& db = Database::getInstance();
    // Cleared before the check, so after a failed load the getters return their defaults rather
    // than old values.
    values_.clear();
    if (!db.isOpen()) {
        log::error("the settings cannot be loaded: the database is not open");
        return;
    }
    // The table has to exist before the select; a new database has none.
    db.executeNow(kCreate);
    for (auto& row : db.query(kSelect))
        if (row.size() == 2)
            values_[asText(row[0])] = asText(row[1]);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->second == kTrue)
        return true;
    if (it->second == kFalse)
        return false;
    // Other text is read as a whole number: "2" is true, "0" is false, "0.5" is false because
    // reading stops at the point, and "yes" gives the default.
    auto number = readNumber<int64_t>(it->second);
    return number ? *number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Text too large for the type counts as unreadable: "3000000000" gives the default where int
    // has 32 bits, while `getInt64ForKey` returns the number.
    return readNumber<int>(it->second).value_or(defaultValue);
}

int64_t KeyValueStore::getInt64ForKey(const std::string& key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    return readNumber<int64_t>(it->second).value_or(defaultValue);
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    return readNumber<float>(it->second).value_or(defaultValue);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    return readNumber<double>(it->second).value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? kTrue : kFalse);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void KeyValueStore::setInt64ForKey(const std::string& key, int64_t value) {
    setStringForKey(key, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    setStringForKey(key, decimalText(value));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    setStringForKey(key, decimalText(value));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    // One lookup either inserts the key or finds the old value. Storing the value already held
    // sends nothing to the database, so setting 5 twice makes one upsert.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value)
            return;
        it->second = value;
    }
    Database::getInstance().execute(kUpsert, {key, value});
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    // A key that is not in the map causes no statement, so a stored key can be deleted only after
    // `load` has brought it in.
    if (values_.erase(key) != 0)
        Database::getInstance().execute(kDelete, {key});
}

} // namespace eng
