#include "engine/io/SqlConnection.h"
#include "engine/io/Store.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace eng {

namespace {

using SteadyClock = std::chrono::steady_clock;

// After a failed commit the writer waits this long before it tries again, so a full disk is not hammered every tick.
constexpr auto kRetryDelay = std::chrono::milliseconds(500);
// A failing commit is reported on its first failure and then once in this many tries.
constexpr int kReportEveryFailures = 20;
// A statement that fails on its own is tried with this many commits before it is given up.
constexpr int kMaxStatementTries = 5;
constexpr const char* kAsideInfix = ".damaged-";
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm"};

struct Statement {
    std::string sql;
    std::vector<SqlValue> params;
    int tries = 0;
};
using Batch = std::vector<Statement>;

void append(Batch& to, Batch&& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string utcStamp() {
    std::tm t = clock::utcTime(clock::nowSeconds());
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

} // namespace

struct Database::Impl {
    SqlConnection conn;
    // Held for every use of the connection. The writer takes its work only while holding it, so a reader holding it
    // finds every write not yet committed in `kept` and `handed`.
    std::mutex connMutex;

    std::string path, asidePath;
    bool open = false;
    bool reset = false;
    bool warnedClosed = false;

    // The tick being built; main thread only.
    Batch current;

    mutable std::mutex mutex; // guards everything below
    std::condition_variable wake, idle;
    Batch handed; // ticks handed over, oldest first
    Batch kept;   // older than `handed`: left by the last attempt
    std::size_t inFlight = 0;
    bool busy = false;
    bool backingOff = false; // the last attempt failed as a whole; wait until retryAt
    SteadyClock::time_point retryAt;
    bool flushRequested = false;
    bool stopping = false;
    int failStreak = 0;

    std::atomic<bool> failWrites{false};
    std::thread writer;

    bool openFile(std::string& why, bool& damaged);
    bool moveAside();
    void writerLoop();
    // Commits `work` as one transaction; returns what is left to try again, and whether the whole of it failed.
    Batch attempt(Batch&& work, bool& wholeFailed);
    // Has the writer try at once what it holds, and waits until it is done.
    void tryNow();
};

bool Database::Impl::openFile(std::string& why, bool& damaged) {
    damaged = false;
    auto r = conn.open(path);
    // Reading the mode reads the header: a file that is not a database fails here.
    std::vector<std::string> mode, check;
    if (r.ok())
        r = conn.textColumn("PRAGMA journal_mode=WAL;", mode);
    if (r.ok() && (mode.empty() || mode.front() != "wal"))
        r = {1, "the journal cannot be switched to WAL"};
    if (r.ok())
        r = conn.exec("PRAGMA synchronous=FULL;");
    if (r.ok())
        r = conn.textColumn("PRAGMA quick_check;", check);
    if (r.ok() && (check.size() != 1 || check.front() != "ok")) {
        damaged = true;
        why = "the check found: " + (check.empty() ? std::string("nothing") : check.front());
        conn.close();
        return false;
    }
    if (!r.ok()) {
        damaged = SqlConnection::meansDamaged(r.code);
        why = r.message;
        conn.close();
        return false;
    }
    return true;
}

bool Database::Impl::moveAside() {
    std::string base = path + kAsideInfix + utcStamp();
    std::string aside = base;
    for (int n = 1; exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log::error("cannot move the damaged database {} aside", path);
        return false;
    }
    // The journal files belong to the damaged file; they go with it so the fresh one does not read them.
    for (const char* suffix : kSidecarSuffixes) {
        std::string side = path + suffix;
        if (exists(side) && std::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
            log::error("cannot move {} aside", side);
            return false;
        }
    }
    asidePath = aside;
    return true;
}

Batch Database::Impl::attempt(Batch&& work, bool& wholeFailed) {
    wholeFailed = false;
    if (work.empty())
        return {};
    auto failWhole = [&](const std::string& why) {
        if (conn.inTransaction())
            conn.exec("ROLLBACK;");
        wholeFailed = true;
        if (failStreak % kReportEveryFailures == 0)
            log::error("the saved state could not be written ({} writes kept, try {}): {}", work.size(), failStreak + 1,
                       why);
        ++failStreak;
        return std::move(work);
    };

    auto r = conn.exec("BEGIN IMMEDIATE;");
    if (!r.ok())
        return failWhole(r.message);
    Batch failed;
    for (auto& s : work) {
        r = conn.run(s.sql, s.params);
        if (r.ok())
            continue;
        if (SqlConnection::failsTheTransaction(r.code) || !conn.inTransaction())
            return failWhole(r.message);
        if (++s.tries < kMaxStatementTries) {
            log::error("a write failed and is kept: {}", r.message);
            failed.push_back(s);
        } else {
            log::error("a write failed {} times and is given up: {}", s.tries, r.message);
        }
    }
    if (failWrites.load())
        return failWhole("writes are made to fail for a test");
    r = conn.exec("COMMIT;");
    if (!r.ok())
        return failWhole(r.message);
    if (failStreak > 0)
        log::info("the saved state is written again after {} failed tries", failStreak);
    failStreak = 0;
    return failed;
}

void Database::Impl::writerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        for (;;) {
            bool due = !backingOff || SteadyClock::now() >= retryAt;
            bool hasWork = !handed.empty() || (backingOff && !kept.empty());
            if (stopping || flushRequested || (hasWork && due))
                break;
            if (backingOff)
                wake.wait_until(lock, retryAt);
            else
                wake.wait(lock);
        }
        bool last = stopping;
        if (last && handed.empty() && kept.empty())
            break;
        busy = true;
        lock.unlock();

        std::lock_guard connLock(connMutex);
        lock.lock();
        Batch work = std::move(kept);
        kept.clear();
        append(work, std::move(handed));
        handed.clear();
        flushRequested = false;
        inFlight = work.size();
        lock.unlock();

        bool wholeFailed = false;
        Batch left = attempt(std::move(work), wholeFailed);

        lock.lock();
        kept = std::move(left);
        inFlight = 0;
        busy = false;
        backingOff = wholeFailed;
        if (wholeFailed)
            retryAt = SteadyClock::now() + kRetryDelay;
        idle.notify_all();
        if (last)
            break;
    }
}

void Database::Impl::tryNow() {
    std::unique_lock lock(mutex);
    if (!writer.joinable())
        return;
    if (!kept.empty() || !handed.empty()) {
        flushRequested = true;
        wake.notify_one();
    }
    idle.wait(lock, [&] { return !busy && !flushRequested && (handed.empty() || backingOff); });
}

Database& Database::getInstance() {
    // Never destroyed: at the exit the logger may already be gone. The platform closes it; a process that ends
    // without that loses at most the writes not yet committed, and never half a tick.
    static Database* database = new Database;
    return *database;
}

void Database::attachToDirector() {
    static bool attached = false;
    if (attached)
        return;
    attached = true;
    Director::getInstance().addTickEndHook([] { Database::getInstance().commitTick(); });
}

Database::Database() : impl_(new Impl) {}

Database::~Database() {
    close();
    delete impl_;
}

bool Database::open(const std::string& path) {
    close();
    auto& d = *impl_;
    d.path = path;
    d.reset = false;
    d.asidePath.clear();
    d.warnedClosed = false;
    bool existed = exists(path);
    std::string why;
    bool damaged = false;
    if (!d.openFile(why, damaged)) {
        if (!existed || !damaged) {
            log::error("cannot open the database {}: {}", path, why);
            return false;
        }
        log::error("the database {} cannot be read ({}); it is moved aside and a new one is made", path, why);
        if (!d.moveAside())
            return false;
        d.reset = true;
        if (!d.openFile(why, damaged)) {
            log::error("cannot make a new database {}: {}", path, why);
            return false;
        }
        log::warn("the damaged database is kept as {}", d.asidePath);
    }
    d.open = true;
    d.stopping = false;
    d.backingOff = false;
    d.failStreak = 0;
    d.writer = std::thread([&d] { d.writerLoop(); });
    return true;
}

bool Database::isOpen() const {
    return impl_->open;
}

void Database::close() {
    auto& d = *impl_;
    if (!d.open)
        return;
    commitTick();
    {
        std::lock_guard lock(d.mutex);
        d.stopping = true;
        d.wake.notify_one();
    }
    d.writer.join();
    std::size_t lost = d.kept.size() + d.handed.size();
    if (lost > 0)
        log::error("{} writes could not be saved before the database was closed", lost);
    d.kept.clear();
    d.handed.clear();
    std::lock_guard connLock(d.connMutex);
    d.conn.close();
    d.open = false;
}

bool Database::wasReset() const {
    return impl_->reset;
}

const std::string& Database::movedAsidePath() const {
    return impl_->asidePath;
}

const std::string& Database::path() const {
    return impl_->path;
}

bool Database::executeNow(const std::string& sql) {
    auto& d = *impl_;
    if (!d.open)
        return false;
    std::lock_guard connLock(d.connMutex);
    auto r = d.conn.exec(sql);
    if (!r.ok())
        log::error("a database statement failed: {}", r.message);
    return r.ok();
}

std::vector<SqlRow> Database::query(const std::string& sql, const std::vector<SqlValue>& params) {
    auto& d = *impl_;
    std::vector<SqlRow> rows;
    if (!d.open)
        return rows;
    std::lock_guard connLock(d.connMutex);
    Batch overlay;
    {
        std::lock_guard lock(d.mutex);
        overlay = d.kept;
        overlay.insert(overlay.end(), d.handed.begin(), d.handed.end());
    }
    overlay.insert(overlay.end(), d.current.begin(), d.current.end());
    bool overlaid = !overlay.empty() && d.conn.exec("BEGIN;").ok();
    if (overlaid)
        for (const auto& s : overlay)
            d.conn.run(s.sql, s.params);
    auto r = d.conn.run(sql, params, &rows);
    if (overlaid)
        d.conn.exec("ROLLBACK;");
    if (!r.ok())
        log::error("a database read failed: {}", r.message);
    return rows;
}

void Database::execute(const std::string& sql, std::vector<SqlValue> params) {
    auto& d = *impl_;
    if (!d.open) {
        if (!d.warnedClosed)
            log::error("a write came while the database is not open and is lost: {}", sql);
        d.warnedClosed = true;
        return;
    }
    d.current.push_back({sql, std::move(params)});
}

void Database::commitTick() {
    auto& d = *impl_;
    if (d.current.empty())
        return;
    std::lock_guard lock(d.mutex);
    append(d.handed, std::move(d.current));
    d.current.clear();
    d.wake.notify_one();
}

bool Database::waitForWrites() {
    auto& d = *impl_;
    d.tryNow();
    std::lock_guard lock(d.mutex);
    return d.kept.empty() && d.handed.empty();
}

std::size_t Database::pendingWrites() const {
    auto& d = *impl_;
    std::lock_guard lock(d.mutex);
    return d.current.size() + d.handed.size() + d.kept.size() + d.inFlight;
}

void Database::setFailWritesForTesting(bool fail) {
    impl_->failWrites.store(fail);
}

} // namespace eng
