/*
 * Puts the key/value store through its public calls, then confirms the results by separate routes:
 * a reopened store, a raw SQLite connection, the files left in the directory and the captured log
 * text. Each fixture test has its own scratch directory, so one test can wreck the store file
 * without disturbing another. Tests about damaged or foreign files plant them before constructing
 * the store, since opening is when they are dealt with. Log captures and the sync counter also
 * have to exist before the store they observe.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <vector>

#include "TestSupport.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Where the store is expected to keep its data, worked out without asking a store object, so
    // tests can plant, read or edit the file directly.
    fs::path File() const { return dir.path() / PreferenceStore::kFileName; }

    // Every "<name>.corrupt-*" file beside the store, sorted.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        const std::string prefix = std::string(PreferenceStore::kFileName) + ".corrupt-";
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // rfind with position 0 is a starts-with test. Names containing "-wal" are skipped so
            // that a log moved along with its store does not count as a second store.
            if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos) found.push_back(e.path());
        }
        // Directory iteration has no defined order; sorting makes indexes into the result
        // repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Runs sql on the store file through a second connection, as a hand edit would.
    void RawExec(const std::string& sql) const {
        sqlite3* db = nullptr;
        // ASSERT in a helper returns from the helper only, so the calling test goes on even if
        // this open fails.
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        // EXPECT rather than ASSERT, so a failed statement still reaches the lines that free the
        // message and close the connection. sqlite3_free accepts the null left by a successful
        // run.
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // A fixture member outlives the locals of the test body, so stores declared in a test are
    // closed before their directory is removed.
    ScratchDir dir;
};

TEST_F(PreferenceStoreTest, RoundTripsBothTypesAcrossReopen) {
    // The two extremes and the negative value would expose narrowing or a lost sign anywhere on
    // the way to the file and back.
    const std::pair<const char*, int> ints[] = {
        {"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"coins", 50}};
    // The "nul" entry passes its length of 3 explicitly; built from a plain C string it would end
    // after "a" and test nothing about embedded zero bytes.
    const std::pair<const char*, std::string> strings[] = {
        {"empty", ""},
        {"flag", "True"},
        {"record", "1/0/3/12"},
        {"digits", "12"},  // must stay text, not become the integer 12
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    {
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.IsOpen()) << store.Error();
        EXPECT_EQ(store.FilePath(), File());
        for (auto [k, v] : ints) EXPECT_TRUE(store.SetInt(k, v));
        for (const auto& [k, v] : strings) EXPECT_TRUE(store.SetString(k, v));
        for (auto [k, v] : ints) EXPECT_EQ(store.GetInt(k), v) << k;
        for (const auto& [k, v] : strings) EXPECT_EQ(store.GetString(k), v) << k;
        store.Save();
    }
    // Default construction followed by Open covers the second way to open a store; the block above
    // used the constructor that takes a directory.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.path()));
    // The fallback 7 is not among the stored ints, so a lost key cannot pass. With a fallback of
    // 0, losing "zero" would go unnoticed; "default" does the same job for the empty string below.
    for (auto [k, v] : ints) EXPECT_EQ(reopened.GetInt(k, 7), v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(reopened.GetString(k, "default"), v) << k;
    // The text "12" read as an int gives the fallback 7, not 12: a value of the other type is
    // treated as absent, even after a reopen.
    EXPECT_EQ(reopened.GetInt("digits", 7), 7);
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PreferenceStoreTest, EachKeyHoldsTheTypeLastSet) {
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetString("k", "12");
    EXPECT_TRUE(store.HasKey("k"));
    // The key exists but holds text, so HasKey is true while GetInt still returns its fallback.
    EXPECT_EQ(store.GetInt("k", -5), -5);
    EXPECT_EQ(store.GetString("k"), "12");

    // Setting the other type replaces the old value instead of keeping one of each: afterwards the
    // text "12" is no longer readable.
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", -5), 3);
    EXPECT_EQ(store.GetString("k", "none"), "none");

    store.SetInt("k", 4);  // overwriting keeps one row per key
    store.SetString("k", "back");
    EXPECT_EQ(store.GetString("k"), "back");
    EXPECT_EQ(store.GetInt("k", -5), -5);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    PreferenceStore store(dir.path());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);

    EXPECT_TRUE(store.DeleteKey("b"));
    // Deleting a key that was never set counts as success; false is kept for a delete that could
    // not be carried out.
    EXPECT_TRUE(store.DeleteKey("never-set"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("b", "gone"), "gone");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("c"), 3);
    {
        // The file says the same: a second store opened on it, as the next launch would.
        PreferenceStore next(dir.path());
        EXPECT_FALSE(next.HasKey("b")) << "the deleted key is gone from the file";
        EXPECT_EQ(next.GetInt("a"), 1);
    }

    // Runs after the second store has gone out of scope, so no other connection is open on the
    // file.
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 9);  // still usable afterwards
    EXPECT_EQ(store.GetInt("a"), 9);

    // Opened while the first store is still open, so this sees what has reached the file, not what
    // the first object remembers.
    PreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("a"), 9);
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesStayDistinct) {
    // Keys that would break or alias under spliced SQL, pattern matching or trimming.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "HouseLock ", "HouseLock", "%", "_", "",
        "关卡进度", "皮肤_1", "GameMainData_Kelvarn",
    };
    {
        PreferenceStore store(dir.path());
        for (size_t i = 0; i < keys.size(); ++i) {
            // Every key gets its own index as its value, so two keys that alias show up as a wrong
            // number. If "HouseLock " were trimmed, the write for index 4 would replace index 3
            // and the later read of index 3 would find 4.
            ASSERT_TRUE(store.SetString(keys[i], "值 '" + std::to_string(i) + "\""));
            ASSERT_TRUE(store.SetInt(keys[i] + "#n", static_cast<int>(i)));
        }
    }
    PreferenceStore store(dir.path());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetString(keys[i]), "值 '" + std::to_string(i) + "\"") << "key [" << keys[i] << "]";
        // The fallback is -1 because index 0 is a real stored value.
        EXPECT_EQ(store.GetInt(keys[i] + "#n", -1), static_cast<int>(i)) << "key [" << keys[i] << "]";
    }
    // Removing the key with the trailing space must leave its twin without one in place.
    store.DeleteKey("HouseLock ");
    EXPECT_FALSE(store.HasKey("HouseLock "));
    EXPECT_TRUE(store.HasKey("HouseLock"));
}

TEST_F(PreferenceStoreTest, InvalidFileIsMovedAsideAndAFreshStoreStarts) {
    // A real store with enough rows to span several pages, for the truncation cases.
    std::string validStore;
    {
        ScratchDir other;
        PreferenceStore seed(other.path());
        // 400 values of 64 bytes are 25600 bytes before any keys or page overhead, comfortably
        // over the 16384 asserted below.
        for (int i = 0; i < 400; ++i) seed.SetString("key" + std::to_string(i), std::string(64, 'v'));
        seed.Close();  // the last close folds the write-ahead log into the file
        validStore = ReadFile(other.path() / PreferenceStore::kFileName);
        ASSERT_GT(validStore.size(), 16384u);
    }
    // The cases fail at different depths. SQLite's header is 100 bytes, so the 40-byte cut breaks
    // the header itself, while the half-length file keeps a whole header and lacks later pages.
    // Page sizes are powers of two from 512 up, so removing 1500 bytes leaves the last page
    // incomplete.
    const std::pair<const char*, std::string> fixtures[] = {
        {"garbage bytes", std::string(3000, '\x5a')},
        {"text file", "GameMainData_Kelvarn=1/50/1\n"},
        {"header cut short", validStore.substr(0, 40)},
        {"truncated to half", validStore.substr(0, validStore.size() / 2)},
        {"truncated mid-page", validStore.substr(0, validStore.size() - 1500)},
    };
    for (const auto& [label, bytes] : fixtures) {
        SCOPED_TRACE(label);
        ScratchDir d;
        const fs::path file = d.path() / PreferenceStore::kFileName;
        WriteFile(file, bytes);
        // The += works on a temporary copy of the path, so file itself keeps naming the store.
        WriteFile(fs::path(file) += "-wal", "stale log");

        LogCapture log;
        PreferenceStore store(d.path());
        ASSERT_TRUE(store.IsOpen()) << store.Error();
        EXPECT_NE(log.Text().find("not a valid store"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(file.string()), std::string::npos) << log.Text();

        std::vector<fs::path> aside;
        // MovedAside looks in the fixture's directory, and this case uses its own, hence the
        // separate scan.
        for (const auto& e : fs::directory_iterator(d.path())) {
            const std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos)
                aside.push_back(e.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        // The rejected file is kept byte for byte, so its contents can still be recovered by hand.
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        // A stale log beside the bad file must not be read into the fresh store.
        EXPECT_NE(ReadFile(fs::path(file) += "-wal"), "stale log");

        // "key1" was in the seed store, so finding it here would mean rows from a truncated copy
        // had leaked into the fresh one.
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_TRUE(store.SetInt("fresh", 1));
        store.Close();
        PreferenceStore again(d.path());
        EXPECT_EQ(again.GetInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, SecondInvalidFileGetsItsOwnAsideName) {
    for (int round = 0; round < 2; ++round) {
        // The round number makes the two junk files differ. In the second round this overwrites
        // the healthy store that the first round left behind.
        WriteFile(File(), "junk " + std::to_string(round) + std::string(200, '!'));
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.IsOpen());
    }
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 2u);
    // Differing contents show that the second move did not replace the first file or copy it.
    EXPECT_NE(ReadFile(aside[0]), ReadFile(aside[1]));
}

TEST_F(PreferenceStoreTest, ForeignTableShapeIsMovedAside) {
    // This makes a perfectly valid SQLite file whose prefs table has other columns, so a check for
    // file corruption alone would accept it.
    RawExec("CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('x', 1.5);");
    PreferenceStore store(dir.path());
    ASSERT_TRUE(store.IsOpen()) << store.Error();
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_TRUE(store.SetString("x", "ok"));
    EXPECT_EQ(store.GetString("x"), "ok");
}

TEST_F(PreferenceStoreTest, StoredValuesNoSetterWritesFallBackWithAWarning) {
    { PreferenceStore create(dir.path()); }
    // The store was opened and closed first so that its table exists. 9000000000 is an integer to
    // SQLite but exceeds INT_MAX, 2147483647, so it cannot be returned as an int.
    RawExec("INSERT INTO prefs VALUES ('real', 2.5), ('blob', x'00ff'), ('huge', 9000000000), ('small', 7);");
    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetString("blob", "d"), "d");
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    // An ordinary row beside the bad ones still reads normally: the fallback applies per value,
    // not to the whole file.
    EXPECT_EQ(store.GetInt("small", -1), 7);
    const std::string text = log.Text();
    for (const char* key : {"\"real\" holds a real", "\"blob\" holds a blob", "\"huge\" holds 9000000000"})
        EXPECT_NE(text.find(key), std::string::npos) << text;
    EXPECT_NE(text.find(File().string()), std::string::npos) << text;
}

// While it lives, every SQLite file opened through the default VFS counts the syncs asked of it:
// a wrapper around the platform's VFS that forwards everything else.
class SyncCounter {
public:
    // Starts from a copy of the default VFS, so every entry not replaced here keeps the platform's
    // behaviour. The final argument of the register call makes the wrapper the new default, which
    // is how a store that names no VFS ends up using it.
    SyncCounter() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "pl-sync-counter";
        // SQLite allocates szOsFile bytes for each open file, so this reserves room for the
        // wrapper's struct with the platform's own file object directly behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections opened through the wrapper must be closed by now, as their files still point to
    // this object.
    ~SyncCounter() { sqlite3_vfs_unregister(&vfs_); }
    int syncs = 0;

private:
    // base has to stay the first member, because SQLite's sqlite3_file pointer is cast straight to
    // this struct.
    struct File {
        sqlite3_file base;
        SyncCounter* counter;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->counter = self;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // Passes base_ rather than the wrapper, so the platform's open sees its own VFS and not
        // the replaced pAppData.
        const int rc = self->base_->xOpen(self->base_, name, f->real, flags, outFlags);
        // SQLite calls xClose only when pMethods is set, so a failed open that left the inner one
        // null must leave this one null too.
        file->pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Sync(sqlite3_file* f, int flags) {
        ++reinterpret_cast<File*>(f)->counter->syncs;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    // Entries are positional and must follow the order of sqlite3_io_methods. Version 3 covers the
    // shared-memory calls that write-ahead logging uses and the fetch calls after them.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xWrite(Real(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
        [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
        [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int i, int n, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, n, e, p); },
        [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
    };

    sqlite3_vfs* base_ = nullptr;
    // SQLite keeps a pointer to this struct while it is registered, so it must not move.
    sqlite3_vfs vfs_{};
};

// Write-ahead logging, and every setter's commit synced to the disk before it returns: without
// the sync a power cut could lose a value the game was told was stored.
TEST_F(PreferenceStoreTest, UsesAWriteAheadLogSyncedByEverySetter) {
    {
        // Declared before the store so that it is destroyed after it, once the store's files are
        // closed.
        SyncCounter counter;
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.IsOpen()) << store.Error();
        // The unary plus turns each lambda into a plain function pointer, giving the list one
        // element type.
        for (auto set : {+[](PreferenceStore& s) { return s.SetInt("coins", 50); },
                         +[](PreferenceStore& s) { return s.SetString("record", "1/0/3"); },
                         +[](PreferenceStore& s) { return s.DeleteKey("coins"); }}) {
            // Reset each time so that syncs from opening the store or from the previous setter
            // cannot satisfy the check.
            counter.syncs = 0;
            EXPECT_TRUE(set(store));
            EXPECT_GE(counter.syncs, 1) << "each write is synced when it returns";
        }
    }
    // The wrapper is gone by now. WAL mode is recorded in the database file, so an unrelated
    // connection reports it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, FailedWriteLeavesTheOldValueAndSaysWhy) {
    PreferenceStore store(dir.path());
    ASSERT_TRUE(store.SetInt("coins", 50));
    // Another connection holds the write lock past the store's busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing a row.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // Nothing reads this capture; it keeps log output from the two expected failures out of
        // the test run.
        LogCapture log;
        EXPECT_FALSE(store.SetInt("coins", 60));
        EXPECT_FALSE(store.DeleteKey("coins"));
    }
    // Both writes failed, and the error names the later one.
    EXPECT_NE(store.Error().find("DeleteKey(\"coins\")"), std::string::npos) << store.Error();
    // In WAL mode a writer does not block readers, so the old value stays readable while the lock
    // is held.
    EXPECT_EQ(store.GetInt("coins"), 50);
    EXPECT_TRUE(store.HasKey("coins"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.SetInt("coins", 60));
    // A successful write clears the earlier error.
    EXPECT_TRUE(store.Error().empty());
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("coins"), 60);
}

TEST_F(PreferenceStoreTest, UnusableDirectoryFailsClearly) {
    WriteFile(dir.path() / "not-a-dir", "x");
    // The parent is a regular file, so no directory can be created below it, whatever the user's
    // permissions.
    const fs::path bad = dir.path() / "not-a-dir" / "sub";
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(bad));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.Error().find(bad.string()), std::string::npos) << store.Error();
    // A closed store answers defaults and refuses writes instead of crashing.
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_FALSE(store.SetInt("k", 1));
    EXPECT_NE(store.Error().find("not open"), std::string::npos);
}

}  // namespace
}  // namespace pl
