/*
 * Stores analytics events in SQLite, one row per event in one table and its parameters as numbered
 * rows in a second, and reads them back joined. Open creates the file and its tables for writing,
 * while OpenForReading accepts only a file that already has the events table. Both close the
 * previous log first and set db_ only after every step has worked, so a non-null db_ is what
 * Append and ReadAll take as ready. Failures go through Fail, which keeps the message for Error()
 * and logs it.
 */
#include "services/EventLog.h"

#include <sqlite3.h>

#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "base/Log.h"

namespace plumbline {

namespace {

// Analytics rows are not worth a disk flush each: the write-ahead log keeps the file sound on a
// crash and may lose only the last events, and an append stays cheap on the main thread.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL, service TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS event_params("
    " event_id INTEGER NOT NULL REFERENCES events(id),"
    " position INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(event_id, position));";
constexpr const char* kInsertEvent = "INSERT INTO events(time, service, kind, name) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kInsertParam = "INSERT INTO event_params(event_id, position, key, value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kSelectEvents = "SELECT id, time, service, kind, name FROM events ORDER BY id";
constexpr const char* kSelectParams = "SELECT event_id, key, value FROM event_params ORDER BY event_id, position";
// Waits this long for another process holding the file (the report command beside a running game).
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMillisPerSecond = 1000;

// UTC time with the milliseconds cut from the full count since the epoch: a count ending in 45007
// leaves 7 after the remainder by 1000 and prints as ".007Z". The zero padding keeps every
// fraction at three digits.
std::string NowText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % kMillisPerSecond;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(system_clock::to_time_t(now)), ms);
}

// The length is passed because a string_view need not end in a null. SQLITE_TRANSIENT makes SQLite
// take its own copy, which Append needs: the text from NowText() is a temporary that is gone
// before the statement is stepped.
void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQLite returns a null pointer for a NULL column, and building a std::string from that would be
// undefined, so it becomes empty text.
std::string Column(sqlite3_stmt* s, int index) {
    const unsigned char* t = sqlite3_column_text(s, index);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* s = nullptr;
    // A failed prepare leaves s null, which the bool conversion reports; finalizing null does
    // nothing, so the destructor needs no check.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

}  // namespace

// Returns the first match when a key occurs more than once. A key stored with empty text gives the
// same result as an absent one; HasParam tells them apart.
std::string LoggedEvent::Param(std::string_view key) const {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

bool LoggedEvent::HasParam(std::string_view key) const {
    for (const auto& p : params)
        if (p.first == key) return true;
    return false;
}

struct EventLog::Db {
    sqlite3* handle = nullptr;
    // SQLite usually hands out a handle even when opening fails, and that handle must be closed
    // too. Owning it here covers each early return in Open and OpenForReading; closing null does
    // nothing.
    ~Db() { sqlite3_close(handle); }
};

EventLog::EventLog() = default;
// Defined here rather than in the header because destroying db_ needs the complete Db type.
EventLog::~EventLog() { Close(); }

// Returns false so that a caller can record the error and leave in one statement.
bool EventLog::Fail(std::string message) {
    error_ = std::move(message);
    pl::log::Error("event log: {}", error_);
    return false;
}

bool EventLog::Open(const std::filesystem::path& dir) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return Fail("cannot create '" + dir.string() + "': " + ec.message());
    path_ = dir / kFileName;
    auto db = std::make_unique<Db>();
    if (sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail("cannot open '" + path_.string() + "': " + sqlite3_errmsg(db->handle));
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    char* err = nullptr;
    // Running the schema also tests the file: one that is not a database fails here. On an
    // existing log the IF NOT EXISTS clauses leave the stored rows alone.
    if (sqlite3_exec(db->handle, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before the free, since SQLite allocated the message and it must go back through
        // sqlite3_free.
        std::string why = err ? err : "unknown error";
        sqlite3_free(err);
        return Fail("'" + path_.string() + "' is not an event log: " + why);
    }
    db_ = std::move(db);
    error_.clear();
    // Lets Append warn again if the log is later closed.
    warnedClosed_ = false;
    return true;
}

bool EventLog::OpenForReading(const std::filesystem::path& file) {
    Close();
    path_ = file;
    auto db = std::make_unique<Db>();
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return Fail("cannot open '" + file.string() + "': " + sqlite3_errmsg(db->handle));
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // Preparing the query makes SQLite read the schema, so a file without a matching events table
    // is refused here without any row being read.
    Statement probe(db->handle, kSelectEvents);
    if (!probe) return Fail("'" + file.string() + "' is not an event log: " + sqlite3_errmsg(db->handle));
    db_ = std::move(db);
    error_.clear();
    return true;
}

void EventLog::Close() { db_.reset(); }

bool EventLog::IsOpen() const { return db_ != nullptr; }

bool EventLog::Append(std::string_view service, std::string_view kind, std::string_view name,
                      const EventParams& params) {
    if (!db_) {
        if (!warnedClosed_) pl::log::Warn("event log: not open; analytics events are not recorded");
        warnedClosed_ = true;
        return false;
    }
    sqlite3* db = db_->handle;
    // IMMEDIATE takes the write lock at once, so waiting for another process, up to
    // kBusyTimeoutMs, happens here and not halfway through the inserts. The event and its
    // parameters are then stored together or not at all.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(std::string("cannot begin a write: ") + sqlite3_errmsg(db));
    bool ok = false;
    {
        Statement ins(db, kInsertEvent);
        if (ins) {
            Bind(ins.s, 1, NowText());
            Bind(ins.s, 2, service);
            Bind(ins.s, 3, kind);
            Bind(ins.s, 4, name);
            ok = sqlite3_step(ins.s) == SQLITE_DONE;
        }
        // Must be read before the parameter inserts, because each of those changes the
        // connection's last row id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        Statement par(db, kInsertParam);
        ok = ok && par;
        for (size_t i = 0; ok && i < params.size(); ++i) {
            // A stepped statement has to be reset before it can be bound again; on the first pass
            // this has no effect.
            sqlite3_reset(par.s);
            sqlite3_bind_int64(par.s, 1, id);
            // The index keeps the caller's order and completes the primary key, so two parameters
            // with the same key can both be stored, as positions 0 and 1.
            sqlite3_bind_int(par.s, 2, static_cast<int>(i));
            Bind(par.s, 3, params[i].first);
            Bind(par.s, 4, params[i].second);
            ok = sqlite3_step(par.s) == SQLITE_DONE;
        }
    }
    if (!ok) {
        std::string why = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail("cannot record event '" + std::string(name) + "': " + why);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the rollback, which is another call on the connection and can replace its
        // message.
        std::string why = sqlite3_errmsg(db);
        // A commit that fails because the file is busy leaves the transaction open, and the next
        // BEGIN would then fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail("cannot commit event '" + std::string(name) + "': " + why);
    }
    return true;
}

// Gives an empty list when the log is closed or the events cannot be queried, and events without
// parameters when only the second query fails.
std::vector<LoggedEvent> EventLog::ReadAll() const {
    std::vector<LoggedEvent> events;
    if (!db_) return events;
    Statement sel(db_->handle, kSelectEvents);
    if (!sel) return events;
    while (sqlite3_step(sel.s) == SQLITE_ROW)
        events.push_back({sqlite3_column_int64(sel.s, 0), Column(sel.s, 1), Column(sel.s, 2), Column(sel.s, 3),
                          Column(sel.s, 4), {}});
    Statement par(db_->handle, kSelectParams);
    if (!par) return events;
    // Both queries are ordered by id, so one forward walk pairs them.
    size_t at = 0;
    while (sqlite3_step(par.s) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(par.s, 0);
        while (at < events.size() && events[at].id < id) ++at;
        // With events 1, 2, 3 and parameter rows for 1, 1, 3, the index stays on event 1 twice,
        // then passes 2, which keeps an empty list, and stops at 3. Rows whose event is not in the
        // list, such as one another process added between the two queries, are dropped.
        if (at < events.size() && events[at].id == id) events[at].params.emplace_back(Column(par.s, 1), Column(par.s, 2));
    }
    return events;
}

}  // namespace plumbline
