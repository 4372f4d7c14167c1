#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "base/Log.h"
#include "platform/DeviceInfo.h"

namespace pl {

namespace fs = std::filesystem;

namespace {

// How long a call waits for another process that holds the store's lock.
constexpr int kBusyTimeoutMs = 2000;
// Stamped in user_version so a later table shape can tell old files apart.
constexpr int kSchemaVersion = 1;
constexpr const char* kCorruptInfix = ".corrupt-";
// strftime pattern of the moved-aside file's timestamp (UTC).
constexpr const char* kTimestampFormat = "%Y%m%d-%H%M%S";
constexpr size_t kTimestampBufferSize = 32;
// Side files SQLite keeps next to a database. SQLite usually folds or drops them when it closes
// the bad file; any log or journal still there holds pages of that file, so it moves with it
// rather than meet the fresh store. The shared-memory index is only a cache and is removed.
constexpr std::array<const char*, 2> kPagedSideSuffixes{"-wal", "-journal"};
constexpr const char* kShmSuffix = "-shm";

// The value column has no declared type on purpose: no type affinity, so SQLite keeps exactly the
// type each setter bound (a declared type would turn the text "12" into the integer 12).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// What a store file turned out to be when opened.
enum class OpenOutcome { Ok, Invalid, Failed };

// Extended result codes carry the primary code in their low byte.
constexpr int kPrimaryResultMask = 0xff;

bool IsInvalidFile(int rc) {
    const int primary = rc & kPrimaryResultMask;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// sqlite3_bind_text reads a null pointer as SQL NULL, and an empty string_view may carry one.
const char* TextData(std::string_view s) { return s.data() ? s.data() : ""; }

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, kTimestampBufferSize> buf{};
    std::strftime(buf.data(), buf.size(), kTimestampFormat, &tm);
    return buf.data();
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

// A name beside original that no file uses yet: "<name>.corrupt-<timestamp>[-<n>]".
fs::path CorruptName(const fs::path& original) {
    const fs::path base = WithSuffix(original, std::string(kCorruptInfix) + UtcTimestamp());
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n) candidate = WithSuffix(base, "-" + std::to_string(n));
    return candidate;
}

// Lets the cache be searched by string_view without building a string per read.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A value in the file of a type no setter writes (real, blob), kept only to report it.
struct ForeignValue {
    int sqlType = SQLITE_NULL;
};

using StoredValue = std::variant<int64_t, std::string, ForeignValue>;

const char* SqlTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

}  // namespace

// One open connection, its prepared writes and the cache every read is served from.
struct PreferenceStore::Db {
    sqlite3* conn = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> cache;

    ~Db() {
        for (sqlite3_stmt* s : {upsert, remove, removeAll}) sqlite3_finalize(s);
        // v2 defers the close if anything is still live instead of failing.
        sqlite3_close_v2(conn);
    }

    std::string LastMessage() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }

    // Opens path, checks it is a usable store and loads it. message says why when the outcome
    // is not Ok.
    OpenOutcome Open(const fs::path& path, std::string& message) {
        const int rc = sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            message = "cannot open: " + LastMessage();
            return OpenOutcome::Failed;
        }
        sqlite3_extended_result_codes(conn, 1);
        sqlite3_busy_timeout(conn, kBusyTimeoutMs);

        // The journal mode is the first thing that reads the file, so garbage shows up here.
        std::string mode;
        if (auto o = Pragma("PRAGMA journal_mode = WAL", mode, message); o != OpenOutcome::Ok) return o;
        if (mode != "wal") {
            // WAL needs shared memory the file system may not offer; a rollback journal with
            // synchronous=FULL is just as durable, only slower.
            log::Info("prefs: {}: write-ahead log unavailable, using a {} journal", path.string(), mode);
        }
        std::string ignored;
        if (auto o = Pragma("PRAGMA synchronous = FULL", ignored, message); o != OpenOutcome::Ok) return o;

        std::string check;
        if (auto o = Pragma("PRAGMA quick_check", check, message); o != OpenOutcome::Ok) return o;
        if (check != "ok") {
            message = "integrity check failed: " + check;
            return OpenOutcome::Invalid;
        }

        if (auto o = Exec(kCreateTable, message); o != OpenOutcome::Ok) return o;
        std::string version;
        if (auto o = Pragma("PRAGMA user_version", version, message); o != OpenOutcome::Ok) return o;
        if (version == "0") {
            const std::string stamp = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
            if (auto o = Exec(stamp.c_str(), message); o != OpenOutcome::Ok) return o;
        }

        // A prefs table of another shape (a foreign database) fails to prepare these.
        for (auto [sql, stmt] : {std::pair{kUpsertSql, &upsert}, std::pair{kDeleteSql, &remove},
                                 std::pair{kDeleteAllSql, &removeAll}}) {
            if (sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
                message = "table prefs has an unexpected shape: " + LastMessage();
                return OpenOutcome::Invalid;
            }
        }
        return Load(message);
    }

    // Reads every row into the cache.
    OpenOutcome Load(std::string& message) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(conn, kSelectAllSql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            const int type = sqlite3_column_type(stmt, 1);
            if (type == SQLITE_INTEGER) {
                cache.emplace(std::move(key), sqlite3_column_int64(stmt, 1));
            } else if (type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                cache.emplace(std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
            } else {
                cache.emplace(std::move(key), ForeignValue{type});
            }
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return Outcome(rc, kSelectAllSql, message);
    }

    // Runs sql and keeps the first column of its first row in result.
    OpenOutcome Pragma(const char* sql, std::string& result, std::string& message) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                if (result.empty()) {
                    const auto* t = sqlite3_column_text(stmt, 0);
                    result = t ? reinterpret_cast<const char*>(t) : "";
                }
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return Outcome(rc, sql, message);
    }

    OpenOutcome Exec(const char* sql, std::string& message) {
        return Outcome(sqlite3_exec(conn, sql, nullptr, nullptr, nullptr), sql, message);
    }

    OpenOutcome Outcome(int rc, const char* sql, std::string& message) const {
        if (rc == SQLITE_OK) return OpenOutcome::Ok;
        message = std::string(sql) + ": " + LastMessage();
        return IsInvalidFile(rc) ? OpenOutcome::Invalid : OpenOutcome::Failed;
    }

    const StoredValue* Find(std::string_view key) const {
        auto it = cache.find(key);
        return it == cache.end() ? nullptr : &it->second;
    }

    // Steps a bound write statement; returns the error text, empty on success.
    std::string Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        std::string error = rc == SQLITE_DONE ? "" : LastMessage();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return error;
    }

    // The cache changes only once the file has, so it never shows a value that was not stored.
    std::string Put(std::string_view key, StoredValue value) {
        sqlite3_bind_text(upsert, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int64_t>(&value)) {
            sqlite3_bind_int64(upsert, 2, *i);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        std::string error = Step(upsert);
        if (!error.empty()) return error;
        if (auto it = cache.find(key); it != cache.end()) it->second = std::move(value);
        else cache.emplace(std::string(key), std::move(value));
        return {};
    }

    std::string Delete(std::string_view key) {
        sqlite3_bind_text(remove, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string error = Step(remove);
        if (error.empty()) {
            if (auto it = cache.find(key); it != cache.end()) cache.erase(it);
        }
        return error;
    }

    std::string DeleteAll() {
        std::string error = Step(removeAll);
        if (error.empty()) cache.clear();
        return error;
    }
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& dir) { Open(dir); }

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(const fs::path& dir) {
    Close();
    error_.clear();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail("prefs: cannot create the data directory " + dir.string() + ": " + ec.message());
    const fs::path path = dir / kFileName;

    auto db = std::make_unique<Db>();
    std::string why;
    OpenOutcome outcome = db->Open(path, why);
    if (outcome == OpenOutcome::Invalid) {
        db.reset();  // the file must be closed before it can be moved
        const fs::path aside = CorruptName(path);
        fs::rename(path, aside, ec);
        if (ec) {
            return Fail("prefs: " + path.string() + " is not a valid store (" + why +
                        ") and cannot be moved aside: " + ec.message());
        }
        for (const char* suffix : kPagedSideSuffixes) {
            const fs::path side = WithSuffix(path, suffix);
            if (fs::exists(side, ec)) fs::rename(side, WithSuffix(aside, suffix), ec);
        }
        fs::remove(WithSuffix(path, kShmSuffix), ec);
        log::Warn("prefs: {} is not a valid store ({}); moved it to {} and started a fresh store", path.string(), why,
                  aside.string());
        db = std::make_unique<Db>();
        outcome = db->Open(path, why);
    }
    if (outcome != OpenOutcome::Ok) return Fail("prefs: " + path.string() + ": " + why);
    db_ = std::move(db);
    path_ = path;
    return true;
}

bool PreferenceStore::OpenDefault() {
    auto dir = DeviceInfo::ResolveDataDirectory(DeviceInfo::ProcessEnv());
    if (!dir) return Fail("prefs: no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    return Open(*dir);
}

void PreferenceStore::Close() {
    db_.reset();
    path_.clear();
}

bool PreferenceStore::IsOpen() const { return db_ != nullptr; }

const fs::path& PreferenceStore::FilePath() const { return path_; }

const std::string& PreferenceStore::Error() const { return error_; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const StoredValue* v = db_ ? db_->Find(key) : nullptr;
    if (!v || std::holds_alternative<std::string>(*v)) return defaultValue;
    if (const auto* f = std::get_if<ForeignValue>(v)) {
        log::Warn("prefs: {}: key \"{}\" holds a {} value, which no setter writes; using the default", path_.string(),
                  key, SqlTypeName(f->sqlType));
        return defaultValue;
    }
    const int64_t i = std::get<int64_t>(*v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        log::Warn("prefs: {}: key \"{}\" holds {}, outside the int range; using the default", path_.string(), key, i);
        return defaultValue;
    }
    return static_cast<int>(i);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!db_) return Fail("prefs: SetInt(\"" + std::string(key) + "\") on a store that is not open");
    return Finish("SetInt", key, db_->Put(key, int64_t{value}));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* v = db_ ? db_->Find(key) : nullptr;
    if (!v || std::holds_alternative<int64_t>(*v)) return std::string(defaultValue);
    if (const auto* f = std::get_if<ForeignValue>(v)) {
        log::Warn("prefs: {}: key \"{}\" holds a {} value, which no setter writes; using the default", path_.string(),
                  key, SqlTypeName(f->sqlType));
        return std::string(defaultValue);
    }
    return std::get<std::string>(*v);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!db_) return Fail("prefs: SetString(\"" + std::string(key) + "\") on a store that is not open");
    return Finish("SetString", key, db_->Put(key, std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const { return db_ && db_->Find(key); }

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!db_) return Fail("prefs: DeleteKey(\"" + std::string(key) + "\") on a store that is not open");
    return Finish("DeleteKey", key, db_->Delete(key));
}

bool PreferenceStore::DeleteAll() {
    if (!db_) return Fail("prefs: DeleteAll on a store that is not open");
    return Finish("DeleteAll", "", db_->DeleteAll());
}

void PreferenceStore::Save() {}

bool PreferenceStore::Fail(std::string message) {
    log::Error("{}", message);
    error_ = std::move(message);
    return false;
}

bool PreferenceStore::Finish(std::string_view op, std::string_view key, const std::string& error) {
    if (error.empty()) {
        error_.clear();
        return true;
    }
    return Fail("prefs: " + path_.string() + ": " + std::string(op) + "(\"" + std::string(key) +
                "\") failed: " + error);
}

}  // namespace pl
