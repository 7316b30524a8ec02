/*
 * Forwards each call to the engine's single database and turns result cells into text for the row
 * callback. The handle has no state of its own, so opening or closing through one object shows in
 * all of them. SQLInstance shares one such handle and opens the database when it finds it closed.
 */
#include "Classes/zormCore/component/storage/SQLite.h"

#include "engine/io/FileUtils.h"

namespace zq {

namespace {
eng::Database& db() {
    return eng::Database::getInstance();
}
} // namespace

bool SQLite::open(const std::string& path, const std::string&) {
    // When the database is already open the path is ignored and the call succeeds.
    return db().isOpen() || db().open(path);
}

bool SQLite::isOpen() const {
    return db().isOpen();
}

std::string SQLite::textOf(const eng::SqlValue& value) {
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<uint8_t>& v) const { return std::string(v.begin(), v.end()); }
    };
    // A null becomes an empty string, 42 becomes "42", 0.5 becomes "0.500000", and a blob gives
    // its bytes unchanged.
    return std::visit(Text{}, value);
}

bool SQLite::execute(const std::string& sql, const RowCallback& rowCallback, const std::vector<eng::SqlValue>& params) {
    if (!isOpen())
        return false;
    auto rows = db().query(sql, params);
    if (!rowCallback)
        return true;
    for (const auto& row : rows) {
        int columns = static_cast<int>(row.size());
        for (int i = 0; i < columns; ++i) {
            std::string text = textOf(row[static_cast<std::size_t>(i)]);
            // The pointer is valid only during the call, and the length matters because a blob may
            // contain zero bytes.
            rowCallback(columns, i, text.c_str(), static_cast<int>(text.size()));
        }
    }
    return true;
}

bool SQLite::executeNow(const std::string& sql) {
    return db().executeNow(sql);
}

void SQLite::queue(const std::string& sql, std::vector<eng::SqlValue> params) {
    db().execute(sql, std::move(params));
}

bool SQLite::tableExist(const std::string& name) {
    bool found = false;
    execute("SELECT name FROM sqlite_master WHERE type='table' AND name='" + name + "'",
            [&](int, int, const char*, int) { found = true; });
    return found;
}

void SQLite::close() {
    db().close();
}

std::shared_ptr<SQLite> SQLInstance::getDatabase() {
    if (!database_)
        database_ = std::make_shared<SQLite>();
    // Tested on each request, so a closed database is opened again. The handle is returned even if
    // opening fails, which is why callers check isOpen().
    if (!database_->isOpen())
        database_->open(eng::files::getWritablePath() + eng::Database::kFileName);
    return database_;
}

} // namespace zq
